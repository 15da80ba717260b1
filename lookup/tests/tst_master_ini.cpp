/*
 * Tests reading one value out of an INI file by section and key, from the raw bytes up to the
 * value a host program is given. Tables of byte strings and expected answers go first to the
 * parser alone, whole and then in small pieces, and the later tests write files to disk and read
 * them by path. A temporary folder is shared by the tests: most rewrite the same small file in it
 * before reading, while one large file is built once and reused. Text, integer and typed readings
 * are compared with their defaults, and the last layer adds a store consulted ahead of the file.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "master_ini.h"
#include "ordinary_user.h"
#include "test_files.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace dravin;

// Lets a table column hold an optional string, so that a row can tell an absent key (no value)
// from a key that is there with nothing after its equals sign.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The text in UTF-16 with its byte-order mark, as Windows editors save it.
QByteArray utf16(const QString &texte, bool grosBoutiste)
{
    // The mark fixes the byte order for all that follows: FE FF for high byte first, FF FE for low
    // byte first.
    QByteArray octets = grosBoutiste ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : texte) {
        // Works on 16-bit units, not characters: € (U+20AC) gives 20 AC in big-endian order and AC
        // 20 in little-endian, and a character outside the basic plane goes out as its two
        // surrogates in turn.
        const char haut = char(c.unicode() >> 8), bas = char(c.unicode() & 0xff);
        octets.append(grosBoutiste ? haut : bas).append(grosBoutiste ? bas : haut);
    }
    return octets;
}

// The peak resident memory of this process in bytes, and its reset to the
// current amount (Linux); -1 when they cannot be had.
qint64 pointeMemoire()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The line looks like "VmHWM:   12345 kB": the six characters of the label are dropped, the
    // blanks trimmed, the number taken up to the next space and multiplied by 1024, since the
    // kernel counts in kB.
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

bool remettrePointe()
{
    // Writing 5 to this file makes the kernel bring the peak down to the present resident size.
    // The flush is part of the test because QFile buffers the write, and a refusal by the kernel
    // shows only when the byte is really sent.
    QFile f(u"/proc/self/clear_refs"_s);
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1 && f.flush();
}

} // namespace

class TstMasterIni : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so a file made for one row is still there for the next.
    QTemporaryDir m_dossier;

    // Every call replaces the same master.ini, so a test must read before it writes again. The
    // file is closed when f goes out of scope, which puts the contents on disk before the path is
    // used. A failed write ends the whole run, as the results after it would mean nothing.
    QString ecrireFichier(const QByteArray &contenu)
    {
        QString chemin = m_dossier.filePath(u"master.ini"_s);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size())
            qFatal("cannot write the fixture");
        return chemin;
    }

private Q_SLOTS:
    void value_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<std::optional<QString>>("attendu");
        const std::optional<QString> absente;
        // Gives the value the exact type of the column: Qt Test stops with an error when a row
        // streams a QString into a column declared as an optional.
        const auto v = [](const QString &s) { return std::optional<QString>(s); };

        QTest::newRow("plain") << QByteArray("[TOOLS]\nCOMMANDE1=calc.exe\n") << u"TOOLS"_s << u"COMMANDE1"_s
                               << v(u"calc.exe"_s);
        QTest::newRow("names_ignore_case")
            << QByteArray("[tools]\ncommande1=calc.exe\n") << u"TOOLS"_s << u"Commande1"_s << v(u"calc.exe"_s);
        // C9 and E9 are É and é in Windows-1252, so ignoring case has to work on decoded
        // characters and not just on the letters A to Z.
        QTest::newRow("accented_names_ignore_case")
            << QByteArray("[\xc9T\xc9]\nCL\xc9=1\n") << u"été"_s << u"clé"_s << v(u"1"_s);
        QTest::newRow("value_keeps_its_case") << QByteArray("[T]\nK=DrAvIn\n") << u"t"_s << u"k"_s << v(u"DrAvIn"_s);
        QTest::newRow("blanks_trimmed") << QByteArray("  [ TOOLS ]  \n\t COMMANDE1 \t=  calc exe \t \n") << u"TOOLS"_s
                                        << u"COMMANDE1"_s << v(u"calc exe"_s);
        QTest::newRow("first_key_wins") << QByteArray("[T]\nK=un\nK=deux\n") << u"T"_s << u"K"_s << v(u"un"_s);
        // The expected value is an empty string and not an absent one: the first K settles the
        // search even with nothing in it, and "deux" is not reached.
        QTest::newRow("first_empty_key_wins") << QByteArray("[T]\nK=\nK=deux\n") << u"T"_s << u"K"_s << v(QString());
        // The search stays within the first section of that name. It has no K, so the answer is
        // absent although a later [t] has one.
        QTest::newRow("first_section_wins")
            << QByteArray("[T]\nA=1\n[U]\nK=u\n[t]\nK=2\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("key_of_another_section") << QByteArray("[U]\nK=u\n[T]\nA=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("key_before_any_section") << QByteArray("K=0\n[T]\nA=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("absent_section") << QByteArray("[U]\nK=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("empty_file") << QByteArray() << u"T"_s << u"K"_s << absente;
        QTest::newRow("double_quotes_removed")
            << QByteArray("[T]\nK=  \" a b \"  \n") << u"T"_s << u"K"_s << v(u" a b "_s);
        QTest::newRow("single_quotes_removed") << QByteArray("[T]\nK='x'\n") << u"T"_s << u"K"_s << v(u"x"_s);
        // Only the outermost pair goes: ""x"" becomes "x", with its inner quotes intact.
        QTest::newRow("only_one_pair_removed") << QByteArray("[T]\nK=\"\"x\"\"\n") << u"T"_s << u"K"_s << v(u"\"x\""_s);
        QTest::newRow("mixed_quotes_kept") << QByteArray("[T]\nK=\"x'\n") << u"T"_s << u"K"_s << v(u"\"x'"_s);
        // A single quote cannot serve as both the opening and the closing one, so it stays as the
        // value.
        QTest::newRow("lone_quote_kept") << QByteArray("[T]\nK=\"\n") << u"T"_s << u"K"_s << v(u"\""_s);
        QTest::newRow("comment_line_ignored")
            << QByteArray("[T]\n;K=commentaire\nK=vrai\n") << u"T"_s << u"K"_s << v(u"vrai"_s);
        QTest::newRow("commented_section_ignored")
            << QByteArray(";[T]\nK=1\n[T]\nK=2\n") << u"T"_s << u"K"_s << v(u"2"_s);
        QTest::newRow("second_equals_sign_kept") << QByteArray("[T]\nK=a=b\n") << u"T"_s << u"K"_s << v(u"a=b"_s);
        QTest::newRow("line_without_equals") << QByteArray("[T]\nK\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        QTest::newRow("cr_lf") << QByteArray("[T]\r\nK=v\r\nL=w\r\n") << u"T"_s << u"K"_s << v(u"v"_s);
        QTest::newRow("cr_alone") << QByteArray("[T]\rK=v\r") << u"T"_s << u"K"_s << v(u"v"_s);
        QTest::newRow("no_final_line_end") << QByteArray("[T]\nK=fin") << u"T"_s << u"K"_s << v(u"fin"_s);
        // Without its closing bracket "[U" does not end the section [T], and K=1 still belongs to
        // it.
        QTest::newRow("unclosed_bracket_is_no_section")
            << QByteArray("[T]\n[U\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        QTest::newRow("unclosed_bracket_at_end") << QByteArray("[T") << u"T"_s << u"K"_s << absente;
        QTest::newRow("text_after_the_bracket") << QByteArray("[T] ; outils\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        // The length is passed because the array holds a NUL, where the plain constructor would
        // stop: 4 bytes for the section line, 4 for "K=ab", the NUL, then "cd" and the line end
        // make 12.
        QTest::newRow("nul_ends_the_value") << QByteArray("[T]\nK=ab\0cd\n", 12) << u"T"_s << u"K"_s << v(u"ab"_s);
        QTest::newRow("end_of_file_mark_is_a_blank") << QByteArray("[T]\nK=v\x1a\n") << u"T"_s << u"K"_s << v(u"v"_s);
        // 81 has no character assigned in Windows-1252 and must come through as U+0081 rather than
        // be dropped or replaced.
        QTest::newRow("windows_1252") << QByteArray("[T]\nK=\xe9t\xe9 \x80 \x9c \x81\n") << u"T"_s << u"K"_s
                                      << v(u"été € œ \u0081"_s);
        QTest::newRow("utf8_with_bom") << QByteArray("\xef\xbb\xbf[T]\nK=\xc3\xa9t\xc3\xa9 \xe2\x82\xac\n") << u"T"_s
                                       << u"K"_s << v(u"été €"_s);
        // Without a mark nothing is guessed: the two bytes C3 A9, é in UTF-8, come out as the two
        // characters Ã and ©.
        QTest::newRow("utf8_without_bom_read_as_1252")
            << QByteArray("[T]\nK=\xc3\xa9\n") << u"T"_s << u"K"_s << v(u"Ã©"_s);
        QTest::newRow("utf16le_with_bom") << utf16(u"[TOOLS]\r\nCOMMANDE1=dravin été € 𝄞\r\n"_s, false) << u"TOOLS"_s
                                          << u"COMMANDE1"_s << v(u"dravin été € 𝄞"_s);
        QTest::newRow("utf16be_with_bom") << utf16(u"[TOOLS]\r\nCOMMANDE1=dravin été € 𝄞\r\n"_s, true) << u"TOOLS"_s
                                          << u"COMMANDE1"_s << v(u"dravin été € 𝄞"_s);
        QTest::newRow("utf16_accented_names_ignore_case")
            << utf16(u"[Été]\nClé=1\n"_s, false) << u"éTÉ"_s << u"CLÉ"_s << v(u"1"_s);
        QTest::newRow("utf16_blanks_quotes_and_comments")
            << utf16(u";[T]\n[U]\nK=u\n  [ T ]  \n;K=0\n\t K \t= ' a b '\t\n"_s, true) << u"T"_s << u"K"_s
            << v(u" a b "_s);
        QTest::newRow("utf16_nul_ends_the_value")
            << utf16(u"[T]\nK=ab"_s + QChar(0) + u"cd\n"_s, false) << u"T"_s << u"K"_s << v(u"ab"_s);
        QTest::newRow("utf16_first_section_wins")
            << utf16(u"[T]\nA=1\n[t]\nK=2\n"_s, false) << u"T"_s << u"K"_s << absente;
        // Taking off the two bytes of the mark leaves a zero byte after each letter. Read as
        // single bytes, the first line is no longer "[T]", so the section is not found.
        QTest::newRow("utf16_without_bom_read_as_1252")
            << utf16(u"[T]\nK=v\n"_s, false).sliced(2) << u"T"_s << u"K"_s << absente;
        QTest::newRow("utf16_bom_alone") << QByteArray("\xff\xfe") << u"T"_s << u"K"_s << absente;
    }
    void value()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(std::optional<QString>, attendu);
        QCOMPARE(valeurIni(contenu, section, cle), attendu);
    }

    // The same answers with the file given in pieces, cut anywhere: between
    // the bytes of a byte-order mark, of a UTF-16 unit or pair, of a CR LF.
    void value_in_pieces_data() { value_data(); }
    // Feeds the parser as a file reader would: pieces until it has its answer or the bytes run
    // out, then the end of input. The rows are those of the whole reading, so both ways must
    // agree.
    void value_in_pieces()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(std::optional<QString>, attendu);
        for (const qsizetype taille : {1, 2, 3, 5, 8}) {
            LectureIni lecture(section, cle);
            // The last piece is cut to what remains: 20 bytes in pieces of 3 make six full ones
            // and one of 2. Empty contents give no piece at all, and the answer then rests on
            // terminer() alone.
            for (qsizetype i = 0; i < contenu.size() && !lecture.fini(); i += taille)
                lecture.ajouter(QByteArrayView(contenu).sliced(i, std::min(taille, contenu.size() - i)));
            // A last line without a line end, as in "K=fin", is complete only once the end of
            // input is announced. The call is also made when the answer came early, and must then
            // leave it unchanged.
            lecture.terminer();
            QVERIFY(lecture.fini());
            QCOMPARE(lecture.valeur(), attendu);
        }
    }

    // The host's file in each form it may have on disk.
    void file_forms_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        // CHEMIN1 ends with a backslash just before its line end, which must not join the next
        // line to it: the test reads both "outils\" and the COMMANDE2 that follows.
        const QString texte = u"; Réglages de Talvanie\r\n[TOOLS]\r\nNOMBRE=2\r\nCOMMANDE1=Éditeur.exe\r\n"
                              "CHEMIN1=outils\\\r\nCOMMANDE2=calc.exe\r\n"_s;
        QByteArray ansi;
        // Only É and é lie beyond ASCII in this text. Another such character may need its own
        // case, since char() keeps the low 8 bits: € (U+20AC) would become AC.
        for (const QChar c : texte)
            ansi.append(c == u'É' ? '\xc9' : c == u'é' ? '\xe9' : char(c.unicode()));
        QTest::newRow("windows_1252") << ansi;
        QTest::newRow("utf8_with_bom") << QByteArray("\xef\xbb\xbf" + texte.toUtf8());
        QTest::newRow("utf16le_with_bom") << utf16(texte, false);
        QTest::newRow("utf16be_with_bom") << utf16(texte, true);
    }
    void file_forms()
    {
        QFETCH(QByteArray, contenu);
        const QString chemin = ecrireFichier(contenu);
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin), u"Éditeur.exe"_s);
        QCOMPARE(sreadini(u"TOOLS"_s, u"CHEMIN1"_s, chemin), u"outils\\"_s);
        QCOMPARE(ireadini(u"TOOLS"_s, u"NOMBRE"_s, chemin, 7), 2);
        // The default 7 differs from the 2 stored under NOMBRE, so a default returned by mistake
        // cannot pass for a value read, nor the reverse.
        QCOMPARE(ireadini(u"TOOLS"_s, u"COMMANDE3"_s, chemin, 7), 7);
        // A slot the host uses is not free.
        MagasinMemoire magasin;
        QCOMPARE(valeurHote(magasin, chemin, u"TOOLS"_s, u"COMMANDE2"_s)->valeur, u"calc.exe"_s);
    }

    // A file far larger than the memory its reading may take (16 MB): read
    // at every call all the same, a piece at a time.
    void big_file_in_bounded_memory_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("key_after_48_mb") << u"COMMANDE1"_s << u"dravin"_s;
        // The opening quote can be dropped only once its partner is met 20 MB further on, since an
        // unmatched quote is kept. The reader must therefore know how the value ends without
        // holding all of it.
        QTest::newRow("quoted_value_of_20_mb_cut_to_999_characters") << u"LONGUE"_s << QString(999, u'é');
        // [TOOLS] is the last section, so looking for a key it lacks means reading the file to its
        // end.
        QTest::newRow("absent_key") << u"ABSENTE"_s << QString();
    }
    void big_file_in_bounded_memory()
    {
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        const QString chemin = m_dossier.filePath(u"grand.ini"_s);
        // Built by the first row that runs and reused by the others, as writing it is the slow
        // part.
        if (!QFileInfo::exists(chemin)) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray section;
            for (int k = 0; k < 40; ++k)
                section += "CLE" + QByteArray::number(k) + "=valeur du r\xe9glage, c:\\talvanie\\fichier.dat\r\n";
            // Each pass adds a section with a name of its own and 40 keys, until 48 MB are
            // written. [TOOLS] comes after them, and COMMANDE1 after the long value too, some 68
            // MB into the file.
            for (int n = 0; f.size() < 48 * 1024 * 1024; ++n)
                QVERIFY(f.write("[DOSSIER" + QByteArray::number(n) + "]\r\n" + section) > 0);
            QVERIFY(f.write("[TOOLS]\r\nLONGUE=\"") > 0);
            const QByteArray accents(1024 * 1024, '\xe9');
            for (int i = 0; i < 20; ++i)
                QVERIFY(f.write(accents) == accents.size());
            QVERIFY(f.write("\"\r\nCOMMANDE1=dravin\r\n") > 0);
        }
        // The reset comes after the file is built, so that memory used for writing it does not
        // hide what the reading takes.
        const bool mesure = remettrePointe();
        const qint64 avant = pointeMemoire();
        QCOMPARE(sreadini(u"TOOLS"_s, cle, chemin), attendu);
        // The value has already been compared at this point: where no memory figure can be had,
        // only the limit goes unchecked.
        if (!mesure || avant < 0)
            QSKIP("no peak memory figure on this system");
        // The peak is used rather than the present size, because memory taken and given back
        // during the call would not show in the latter.
        const qint64 pris = pointeMemoire() - avant;
        QVERIFY2(pris < 16 * 1024 * 1024, qPrintable(u"%1 bytes taken"_s.arg(pris)));
    }

    void every_1252_byte()
    {
        // Every byte has its character, and the upper half outside 0x80-0x9F is Latin-1.
        QByteArray tous;
        for (int b = 0; b < 256; ++b)
            tous.append(char(b));
        const QString t = depuis1252(tous);
        QCOMPARE(t.size(), 256);
        for (int b = 0; b < 256; ++b) {
            // From 80 to 9F Windows-1252 departs from Latin-1, so byte and code differ there; two
            // letters of that range are checked by name below.
            if (b < 0x80 || b >= 0xA0)
                QCOMPARE(t.at(b).unicode(), char16_t(b));
        }
        QCOMPARE(t.at(0x8A), u'Š');
        QCOMPARE(t.at(0x9F), u'Ÿ');
    }

    // The rows stand on both sides of the limit of 999 characters: 999 passes whole, and 1000
    // loses its last one.
    void sreadini_length_data()
    {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("attendu");
        QTest::newRow("998") << 998 << 998;
        QTest::newRow("999") << 999 << 999;
        QTest::newRow("1000") << 1000 << 999;
        QTest::newRow("1200") << 1200 << 999;
    }
    void sreadini_length()
    {
        QFETCH(int, longueur);
        QFETCH(int, attendu);
        QByteArray valeur;
        // The letters run through the alphabet so that a cut in the wrong place shows: the 999th
        // character is 'k' (998 % 26 is 10), where a single repeated letter would reveal only a
        // wrong length.
        for (int i = 0; i < longueur; ++i)
            valeur.append(char('a' + i % 26));
        const QString chemin = ecrireFichier("[TOOLS]\nCOMMANDE1=" + valeur + "\n");
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin), QString::fromLatin1(valeur.first(attendu)));
    }

    void sreadini_without_file_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::newRow("absent_file") << m_dossier.filePath(u"absent.ini"_s);
        QTest::newRow("folder") << m_dossier.path();
        QTest::newRow("empty_path") << QString();
        // This device opens and yields zero bytes without end, so a reader that went on to the end
        // of it would not return.
        QTest::newRow("a_device") << u"/dev/zero"_s;
    }
    void sreadini_without_file()
    {
        QFETCH(QString, chemin);
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin), QString());
        QCOMPARE(ireadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin, 7), 7);
    }

    void profile_integer_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<qint32>("attendu");
        QTest::newRow("decimal") << u"12"_s << 12;
        QTest::newRow("leading_digits") << u"12abc"_s << 12;
        QTest::newRow("no_digit") << u"abc"_s << 0;
        QTest::newRow("plus") << u"+5"_s << 5;
        QTest::newRow("minus") << u"-5"_s << -5;
        QTest::newRow("sign_alone") << u"-"_s << 0;
        QTest::newRow("two_signs") << u"--5"_s << 0;
        // A tab, a control character and a space are all passed over before the number.
        QTest::newRow("leading_controls_skipped") << u"\t\u0001 42"_s << 42;
        QTest::newRow("hex") << u"0x1F"_s << 31;
        QTest::newRow("negative_hex") << u"-0xff"_s << -255;
        // Only the lower-case x makes a prefix. Here the decimal reading takes the 0 and stops at
        // the X.
        QTest::newRow("upper_X_is_no_prefix") << u"0X1F"_s << 0;
        QTest::newRow("octal") << u"0o17"_s << 15;
        QTest::newRow("binary") << u"0b101"_s << 5;
        QTest::newRow("prefix_without_digits") << u"0x"_s << 0;
        QTest::newRow("leading_zero_decimal") << u"012"_s << 12;
        QTest::newRow("decimal_comma_stops") << u"1,5"_s << 1;
        QTest::newRow("max") << u"2147483647"_s << 2147483647;
        // The total is kept modulo 2^32 and read as signed, so one more than the maximum gives the
        // minimum. That is written as -2147483647 - 1 because 2147483648 does not fit an int.
        QTest::newRow("max_plus_1_wraps") << u"2147483648"_s << qint32(-2147483647 - 1);
        QTest::newRow("2^32_minus_1_wraps") << u"4294967295"_s << -1;
        QTest::newRow("2^32_plus_1_wraps") << u"4294967297"_s << 1;
        // Thirty digits, of which 29 count: the 28 zeros and the 1 are taken, the 2 is left out,
        // and the result is 1 instead of 12.
        QTest::newRow("digit_30_ignored") << (QString(28, u'0') + u"12"_s) << 1;
        // U+FF11 is a digit to Unicode, and a general test such as QChar::isDigit would accept it;
        // only 0 to 9 may count.
        QTest::newRow("fullwidth_digit_is_no_digit") << u"\uFF11"_s << 0;
    }
    void profile_integer()
    {
        QFETCH(QString, valeur);
        QFETCH(qint32, attendu);
        QCOMPARE(entierProfil(valeur), attendu);
    }

    void ireadini_from_file_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<qint32>("attendu");
        QTest::newRow("present") << QByteArray("[T]\nN=12\n") << 12;
        QTest::newRow("quoted") << QByteArray("[T]\nN=\"12\"\n") << 12;
        // An empty value counts as none and gives the default 5, whereas text without digits is a
        // value and gives 0.
        QTest::newRow("empty_gives_default") << QByteArray("[T]\nN=\n") << 5;
        QTest::newRow("absent_gives_default") << QByteArray("[T]\nM=1\n") << 5;
        QTest::newRow("text_gives_0") << QByteArray("[T]\nN=abc\n") << 0;
    }
    void ireadini_from_file()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(qint32, attendu);
        QCOMPARE(ireadini(u"T"_s, u"N"_s, ecrireFichier(contenu), 5), attendu);
    }

    // The default decides the type of the answer: one that reads as a 32-bit number makes the
    // result an integer, and any other leaves it text. The key's own contents do not change this,
    // so "abc" with a default of "5" gives the integer 0.
    void liremaster_branches_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("defaut");
        QTest::addColumn<QVariant>("attendu"); // QString or qint32
        QTest::newRow("text_default_key_absent") << QByteArray("[T]\n") << QString() << QVariant(QString());
        QTest::newRow("text_default_key_present") << QByteArray("[T]\nK=calc\n") << QString() << QVariant(u"calc"_s);
        QTest::newRow("text_default_key_empty") << QByteArray("[T]\nK=\n") << u"rien"_s << QVariant(u"rien"_s);
        QTest::newRow("numeric_text_default_5_absent") << QByteArray("[T]\n") << u"5"_s << QVariant(qint32(5));
        QTest::newRow("numeric_text_default_present_12") << QByteArray("[T]\nK=12\n") << u"5"_s << QVariant(qint32(12));
        QTest::newRow("numeric_text_default_not_a_number")
            << QByteArray("[T]\nK=abc\n") << u"5"_s << QVariant(qint32(0));
        // The blanks around it are ignored and the comma is the decimal sign. The half goes to the
        // even neighbour, so 2,5 gives 2 and not 3.
        QTest::newRow("french_decimal_default_rounds_to_even")
            << QByteArray("[T]\n") << u" 2,5 "_s << QVariant(qint32(2));
        QTest::newRow("negative_default") << QByteArray("[T]\n") << u"-3"_s << QVariant(qint32(-3));
        QTest::newRow("point_is_no_french_decimal") << QByteArray("[T]\n") << u"2.5"_s << QVariant(u"2.5"_s);
        // Narrower than what the postal-code box takes for a number.
        QTest::newRow("exponent_default_stays_text") << QByteArray("[T]\n") << u"1e3"_s << QVariant(u"1e3"_s);
        QTest::newRow("group_separator_default_stays_text")
            << QByteArray("[T]\n") << u"1 000"_s << QVariant(u"1 000"_s);
        QTest::newRow("default_beyond_32_bits_stays_text")
            << QByteArray("[T]\n") << u"99999999999"_s << QVariant(u"99999999999"_s);
    }
    void liremaster_branches()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, defaut);
        QFETCH(QVariant, attendu);
        const ValeurMaster v = liremaster(u"T"_s, u"K"_s, defaut, ecrireFichier(contenu));
        // The type held is checked before the value is taken out: an answer of the wrong type then
        // fails the test plainly, where std::get would throw.
        if (attendu.typeId() == QMetaType::Int) {
            QVERIFY(std::holds_alternative<qint32>(v));
            QCOMPARE(std::get<qint32>(v), attendu.toInt());
        } else {
            QVERIFY(std::holds_alternative<QString>(v));
            QCOMPARE(std::get<QString>(v), attendu.toString());
        }
    }

    void liremaster_numeric_default()
    {
        const QString chemin = ecrireFichier("[T]\nK=12\n");
        QCOMPARE(liremaster(u"T"_s, u"K"_s, 5, chemin), 12);
        QCOMPARE(liremaster(u"T"_s, u"absente"_s, 5, chemin), 5);
    }

    void host_value_data()
    {
        QTest::addColumn<std::optional<QString>>("magasin"); // the store's COMMANDE3, if it holds one
        QTest::addColumn<QByteArray>("master");
        QTest::addColumn<QString>("attendu");
        const std::optional<QString> absente;
        QTest::newRow("store_hides_master.ini")
            << std::optional(u"CALC.EXE"_s) << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << u"CALC.EXE"_s;
        QTest::newRow("master.ini_when_the_store_lacks_it")
            << absente << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << u"autre.exe"_s;
        QTest::newRow("neither") << absente << QByteArray("[TOOLS]\n") << QString();
        // An empty value in the store is still a value: it hides the file's "autre.exe", unlike
        // the row above where the store holds nothing.
        QTest::newRow("empty_store_value_hides_master.ini")
            << std::optional(QString()) << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << QString();
    }
    void host_value()
    {
        QFETCH(std::optional<QString>, magasin);
        QFETCH(QByteArray, master);
        QFETCH(QString, attendu);
        MagasinMemoire m;
        if (magasin)
            QVERIFY(m.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE3"_s, *magasin));
        const auto lu = valeurHote(m, ecrireFichier(master), u"TOOLS"_s, u"COMMANDE3"_s);
        // The result may be an error in place of a value, so it is checked before being
        // dereferenced.
        QVERIFY(lu);
        QCOMPARE(lu->valeur, attendu);
    }

    // A "master.ini" that is there and cannot be read is no empty file: the
    // host value says so, naming the file, where the profile functions give
    // their default as Windows' own do.
    void host_value_of_an_unreadable_file_data()
    {
        QTest::addColumn<QString>("chemin"); // {D}: the test's folder
        QTest::addColumn<bool>("interdit");  // its reading not permitted
        QTest::addColumn<QString>("raison"); // empty: no error, the store's value
        QTest::newRow("absent") << u"{D}/absent.ini"_s << false << QString();
        QTest::newRow("empty_path") << QString() << false << QString();
        QTest::newRow("a_folder") << u"{D}"_s << false << u"un dossier porte ce nom"_s;
#ifdef Q_OS_UNIX
        QTest::newRow("a_device") << u"/dev/zero"_s << false << u"ce n'est pas un fichier ordinaire"_s;
        QTest::newRow("reading_not_permitted")
            << u"{D}/master.ini"_s << true << u"la lecture du fichier n'est pas permise"_s;
#endif
#ifdef Q_OS_LINUX
        // This file opens without trouble, but reading at its start fails because no memory is
        // mapped at address 0. It reaches the error of the read itself, where the other rows are
        // refused sooner.
        QTest::newRow("a_read_that_fails") << u"/proc/self/mem"_s << false << u"le support est illisible"_s;
#endif
    }
    void host_value_of_an_unreadable_file()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, interdit);
        QFETCH(QString, raison);
        // Filled only for the row that withdraws the right to read, since root reads a file
        // whatever its permissions. Being declared before the folder it is destroyed after it, so
        // the folder is both made and removed while it is in force.
        std::optional<CommeUtilisateur> utilisateur;
        if (interdit && !utilisateur.emplace().ok())
            QSKIP("no ordinary user to run as");
        QTemporaryDir d;
        // The folder does not exist yet when the table is filled, hence the placeholder; paths
        // without it stay as they are.
        chemin.replace(u"{D}"_s, d.path());
        if (interdit) {
            QVERIFY(ecrireTout(chemin, "[TOOLS]\nCOMMANDE3=autre.exe\n"));
            QVERIFY(QFile::setPermissions(chemin, QFile::WriteOwner));
        }
        MagasinMemoire m;
        QVERIFY(m.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE4"_s, u"CALC.EXE"_s));
        const auto lu = valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE3"_s);
        // Unreadable for the one key as for any other, the store's as well.
        const auto tenue = valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE4"_s);
        if (raison.isEmpty()) {
            QVERIFY(lu && tenue);
            QCOMPARE(lu->valeur, QString());
            QCOMPARE(tenue->valeur, u"CALC.EXE"_s);
        } else {
            QVERIFY(!lu && !tenue);
            // Both arguments go in by one call to arg(), so a percent sign in the path is not
            // taken for a place to fill. The guillemets carry no-break spaces, which the
            // comparison requires exactly.
            const QString attendu = u"Le fichier \u00AB\u00A0%1\u00A0\u00BB existe mais ne peut pas être lu : %2. "
                                    "Fermez le programme qui le tient ouvert, ou rétablissez sa lecture, puis relancez "
                                    "Codes postaux."_s.arg(QDir::toNativeSeparators(chemin), raison);
            QCOMPARE(lu.erreur().message, attendu);
            QCOMPARE(tenue.erreur().message, attendu);
        }
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE3"_s, chemin), QString());
        QCOMPARE(ireadini(u"TOOLS"_s, u"COMMANDE3"_s, chemin, 7), 7);
    }

    void host_value_reads_master_ini_every_time()
    {
        MagasinMemoire m;
        const QString chemin = ecrireFichier("[TOOLS]\nCOMMANDE1=un\n");
        QCOMPARE(valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE1"_s)->valeur, u"un"_s);
        // Same path, new contents: an answer kept from the first call would still be "un".
        ecrireFichier("[TOOLS]\nCOMMANDE1=deux\n");
        QCOMPARE(valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE1"_s)->valeur, u"deux"_s);
    }

    void hostile_files_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("attendu");
        QByteArray binaire;
        quint32 x = 12345;
        for (int i = 0; i < 1 << 20; ++i) {
            // A fixed seed gives the same megabyte at every run, so a failure can be reproduced.
            // The arithmetic wraps at 32 bits, and the top byte is taken because the low bits of
            // such a generator repeat after short cycles.
            x = x * 1664525u + 1013904223u;
            binaire.append(char(x >> 24));
        }
        QTest::newRow("binary_bytes") << binaire << QString();
        // The line end put first closes whatever line the random bytes leave open, so that [T]
        // begins a line.
        QTest::newRow("binary_then_the_key") << (binaire + "\n[T]\nK=v\n") << u"v"_s;
        const QByteArray longue(10 * 1024 * 1024, 'x');
        QTest::newRow("10_mb_line") << longue << QString();
        QTest::newRow("10_mb_value") << ("[T]\nK=" + longue) << QString(999, u'x');
        QTest::newRow("10_mb_section_name") << ("[" + longue + "]\nK=1\n[T]\nK=2") << u"2"_s;
        QTest::newRow("10_mb_unclosed_bracket") << ("[T]\n[" + longue + "\nK=3") << u"3"_s;
        QTest::newRow("10_mb_key_name") << ("[T]\n" + longue + "=1\nK=4") << u"4"_s;
        QTest::newRow("a_million_line_ends") << (QByteArray(1'000'000, '\n') + "[T]\r\nK=5") << u"5"_s;
        // Only the first [T] counts, and the next one closes it at once. K=6 stands in the last of
        // the million and must not be found.
        QTest::newRow("a_million_sections") << (QByteArray("[T]\n").repeated(1'000'000) + "K=6") << QString();
        QTest::newRow("only_nuls") << QByteArray(100'000, '\0') << QString();
        QTest::newRow("bom_alone") << QByteArray("\xef\xbb\xbf") << QString();
        // FF and FE cannot occur in UTF-8, and C3 lacks its second byte. Each becomes one U+FFFD,
        // and the line end after C3 still ends the value instead of being swallowed as that
        // missing byte.
        QTest::newRow("bad_utf8_after_bom")
            << QByteArray("\xef\xbb\xbf[T]\nK=\xff\xfe\xc3\n") << u"\uFFFD\uFFFD\uFFFD"_s;
    }
    void hostile_files()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, attendu);
        QCOMPARE(sreadini(u"T"_s, u"K"_s, ecrireFichier(contenu)), attendu);
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class, with its Q_OBJECT, is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstMasterIni)
#include "tst_master_ini.moc"
