#include "address_file.h"
#include "byte_source.h"

#include <QStringEncoder>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

// A row as the tests write it: its fields (or "!" for an unreadable row,
// "…" for a piece of a long one), "|" between, then its line end.
QString decrire(const LigneCsv &ligne)
{
    QString texte;
    if (ligne.illisible) {
        texte = ligne.suite ? u"…"_s : u"!"_s;
    } else {
        std::string valeur;
        for (qsizetype i = 0; i < ligne.nombreChamps(); ++i) {
            ligne.champ(i, valeur);
            texte += (i ? u"|"_s : QString()) + QString::fromUtf8(valeur.data(), qsizetype(valeur.size()));
        }
    }
    return texte
        + (ligne.fin == "\r\n"     ? u"<CRLF>"_s
               : ligne.fin == "\n" ? u"<LF>"_s
               : ligne.fin == "\r" ? u"<CR>"_s
                                   : QString());
}

struct Lecture {
    QStringList lignes;
    QByteArray octets; // every row's bytes and line end, one after the other
};

Lecture lireTout(const QByteArray &entree, qint64 pas, std::optional<char> separateur = std::nullopt)
{
    Lecture l;
    LecteurCsv lecteur(sourceDe(entree, pas));
    if (!lecteur.commencer(separateur, std::nullopt))
        return l;
    LigneCsv ligne;
    for (;;) {
        const auto lue = lecteur.lire(ligne);
        if (!lue || !*lue)
            break;
        l.lignes << decrire(ligne);
        l.octets += ligne.corps.toByteArray() + ligne.fin.toByteArray();
    }
    return l;
}

} // namespace

// The reader of address files: rows, fields, quoting, line ends, encodings.
class TstAddressFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QStringList>("lignes");

        QTest::newRow("lf") << "a;b\n1;2\n"_ba << QStringList{u"a|b<LF>"_s, u"1|2<LF>"_s};
        QTest::newRow("crlf") << "a;b\r\n1;2\r\n"_ba << QStringList{u"a|b<CRLF>"_s, u"1|2<CRLF>"_s};
        QTest::newRow("no_line_end_at_the_end") << "a;b\n1;2"_ba << QStringList{u"a|b<LF>"_s, u"1|2"_s};
        QTest::newRow("empty_fields") << "a;;\n"_ba << QStringList{u"a||<LF>"_s};
        QTest::newRow("empty_line") << "a\n\n\r\nb\n"_ba << QStringList{u"a<LF>"_s, u"<LF>"_s, u"<CRLF>"_s, u"b<LF>"_s};
        QTest::newRow("quoted_separator_and_quotes")
            << "\"x;y\";\"il dit \"\"oui\"\"\";\"\"\n"_ba << QStringList{u"x;y|il dit \"oui\"|<LF>"_s};
        QTest::newRow("quoted_line_breaks")
            << "\"deux\r\nlignes\";b\r\nc;d\r\n"_ba << QStringList{u"deux\r\nlignes|b<CRLF>"_s, u"c|d<CRLF>"_s};
        QTest::newRow("quote_inside_unquoted_field")
            << "12 rue \"du\" port;b\n"_ba << QStringList{u"12 rue \"du\" port|b<LF>"_s};
        QTest::newRow("text_after_closing_quote") << "\"a\"b;c\nd;e\n"_ba << QStringList{u"!<LF>"_s, u"d|e<LF>"_s};
        QTest::newRow("quote_never_closed")
            << "a;\"b\nc;d\ne;f\n"_ba << QStringList{u"!<LF>"_s, u"c|d<LF>"_s, u"e|f<LF>"_s};
        QTest::newRow("quote_never_closed_on_the_last_line") << "a;b\nc;\"d"_ba << QStringList{u"a|b<LF>"_s, u"!"_s};
        QTest::newRow("carriage_return_alone_ends_a_line")
            << "a;b\r1;2\r\r3;4"_ba << QStringList{u"a|b<CR>"_s, u"1|2<CR>"_s, u"<CR>"_s, u"3|4"_s};
        QTest::newRow("carriage_return_alone_among_crlf") << "a\rb;c\r\n"_ba << QStringList{u"a<CR>"_s, u"b|c<CRLF>"_s};
        QTest::newRow("quoted_line_break_carriage_return") << "a;\"b\rc\";d\r"_ba << QStringList{u"a|b\rc|d<CR>"_s};
        // A stray quote: the lines after it are whole rows, read as such.
        QTest::newRow("stray_quotes_before_whole_rows")
            << "a;b;c\n1;\"x;3\n4;5;6\n7;\"y;9\n10;11;12\n\"13\";14;15\n"_ba
            << QStringList{u"a|b|c<LF>"_s, u"!<LF>"_s,        u"4|5|6<LF>"_s,
                           u"!<LF>"_s,     u"10|11|12<LF>"_s, u"13|14|15<LF>"_s};
        QTest::newRow("stray_quote_over_too_many_lines")
            << QByteArray("a;b\n1;\"x\n" + QByteArray("y\n").repeated(40) + "z;2\n")
            << (QStringList{u"a|b<LF>"_s, u"!<LF>"_s} + QStringList(40, u"y<LF>"_s) + QStringList{u"z|2<LF>"_s});
        QTest::newRow("cell_of_lines_shorter_than_a_row")
            << "a;b;c\n\"x\ny;z\nw\";2;3\n"_ba << QStringList{u"a|b|c<LF>"_s, u"x\ny;z\nw|2|3<LF>"_s};
        QTest::newRow("nul_bytes") << "a\0b;c\n"_ba << QStringList{QString::fromUtf8("a\0b|c<LF>", 9)};
    }

    void rows()
    {
        QFETCH(QByteArray, entree);
        QFETCH(QStringList, lignes);
        // All at once, and a byte at a time: the buffer's edges fall everywhere.
        for (const qint64 pas : {qint64(0), qint64(1), qint64(3)}) {
            const Lecture l = lireTout(entree, pas, ';');
            QCOMPARE(l.lignes, lignes);
            QCOMPARE(l.octets, entree); // nothing lost, nothing added
        }
    }

    void long_line()
    {
        // A line longer than a row is read whole comes in pieces, then the
        // next rows as ever.
        QByteArray entree = "a;b\n";
        entree += QByteArray(tailleMaxLigne + 100, 'x') + "\r\nc;d\r\n";
        const Lecture l = lireTout(entree, 0, ';');
        QVERIFY(l.lignes.size() >= 3);
        QCOMPARE(l.lignes.first(), u"a|b<LF>"_s);
        QCOMPARE(l.lignes.last(), u"c|d<CRLF>"_s);
        QCOMPARE(l.lignes[l.lignes.size() - 2], u"!<CRLF>"_s);
        QVERIFY(std::all_of(l.lignes.cbegin() + 1, l.lignes.cend() - 2, [](const QString &s) { return s == u"…"_s; }));
        QCOMPARE(l.octets, entree);

        // A quote opened and never closed within the limit: its line alone.
        QByteArray ouvert = "a;\"b\n";
        while (ouvert.size() < tailleMaxLigne + 1000)
            ouvert += "c;d\n";
        const Lecture o = lireTout(ouvert, 0, ';');
        QCOMPARE(o.lignes.first(), u"!<LF>"_s);
        QCOMPARE(o.lignes.last(), u"c|d<LF>"_s);
        QCOMPARE(o.octets, ouvert);
    }

    void separator_data()
    {
        QTest::addColumn<QByteArray>("entete");
        QTest::addColumn<char>("separateur");
        QTest::newRow("semicolon") << "Nom;Code postal;Ville\n1,2;3;4\n"_ba << ';';
        QTest::newRow("comma") << "Nom,Code postal,Ville\n"_ba << ',';
        QTest::newRow("tab") << "Nom\tCode postal\tVille\n"_ba << '\t';
        QTest::newRow("quoted_commas_ignored") << "\"a,b,c\";\"d,e\";f\n"_ba << ';';
        QTest::newRow("none") << "Ville\n"_ba << ';';
    }

    void separator()
    {
        QFETCH(QByteArray, entete);
        QFETCH(char, separateur);
        LecteurCsv lecteur(sourceDe(entete));
        QVERIFY(lecteur.commencer(std::nullopt, std::nullopt).ok());
        QCOMPARE(lecteur.separateur(), separateur);
    }

    void encoding_data()
    {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<bool>("windows1252");
        QTest::addColumn<bool>("marque");
        QTest::newRow("ascii") << "CP;Ville\n"_ba << false << false;
        QTest::newRow("utf8") << "CP;Localité\n"_ba << false << false;
        QTest::newRow("utf8_bom") << "\xEF\xBB\xBF"
                                     "CP;Ville\n"_ba
                                  << false << true;
        QTest::newRow("windows1252") << "CP;Localit\xE9\n"_ba << true << false;
        QTest::newRow("windows1252_oe") << "02600;C\x9Cuvres\n"_ba << true << false;
        QTest::newRow("overlong_utf8") << "\xC0\xAF\n"_ba << true << false;
        // One byte of Windows-1252 among characters of UTF-8: UTF-8.
        QTest::newRow("utf8_with_one_windows1252_byte")
            << "CP;Localité\n01000;Bourg\xE9\n02000;Évreux\n"_ba << false << false;
    }

    void encoding()
    {
        QFETCH(QByteArray, entree);
        QFETCH(bool, windows1252);
        QFETCH(bool, marque);
        LecteurCsv lecteur(sourceDe(entree));
        QVERIFY(lecteur.commencer(std::nullopt, std::nullopt).ok());
        QCOMPARE(lecteur.encodage() == Encodage::Windows1252, windows1252);
        QCOMPARE(lecteur.marqueOrdre(), marque);
    }

    void utf8_cut_at_the_end_of_the_sample()
    {
        // The first bytes end inside a character: still UTF-8.
        QCOMPARE(encodageProbable("Localit\xC3"), Encodage::Utf8);
        QCOMPARE(encodageProbable("Localit\xC3x"), Encodage::Windows1252);
        QVERIFY(!estUtf8("Localit\xC3"));
    }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("windows1252");
        QTest::addColumn<QString>("texte");
        QTest::newRow("utf8") << "Évreux"_ba << false << u"Évreux"_s;
        QTest::newRow("windows1252") << "\xC9vreux C\x9Cuvres \x80 \x92"_ba << true << u"Évreux Cœuvres € ’"_s;
        QTest::newRow("invalid_utf8_reads_as_windows1252") << "\xC9vreux"_ba << false << u"Évreux"_s;
    }

    void texts()
    {
        QFETCH(QByteArray, octets);
        QFETCH(bool, windows1252);
        QFETCH(QString, texte);
        const Encodage e = windows1252 ? Encodage::Windows1252 : Encodage::Utf8;
        QCOMPARE(decoder(octets, e), texte);
        if (estUtf8(octets) || windows1252)
            QCOMPARE(encoder(texte, e), octets);
    }

    void windows1252_lacks_a_character()
    {
        QCOMPARE(encoder(u"Łódź 日"_s, Encodage::Windows1252),
                 "?\xF3"
                 "d? ?"_ba);
    }

    void fields_written_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<QByteArray>("champ");
        QTest::newRow("plain") << "21000 DIJON"_ba
                               << "21000 DIJON"_ba;
        QTest::newRow("separator") << "a;b"_ba
                                   << "\"a;b\""_ba;
        QTest::newRow("quote") << "a\"b"_ba
                               << "\"a\"\"b\""_ba;
        QTest::newRow("line_break") << "a\nb"_ba
                                    << "\"a\nb\""_ba;
        QTest::newRow("comma_with_semicolons") << "a,b"_ba
                                               << "a,b"_ba;
    }

    void fields_written()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(QByteArray, champ);
        QCOMPARE(champCsv(valeur, ';'), champ);
    }

    void wide_unicode_refused_data()
    {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QString>("encodage");
        const QString texte = u"Nom;Code postal;Ville\nDurand;21000;Dijon\n"_s;
        const std::pair<const char *, QStringConverter::Encoding> formes[] = {
            {"utf16le", QStringConverter::Utf16LE},
            {"utf16be", QStringConverter::Utf16BE},
            {"utf32le", QStringConverter::Utf32LE},
            {"utf32be", QStringConverter::Utf32BE},
        };
        for (const auto &[nom, encodage] : formes) {
            for (const bool marque : {true, false}) {
                QStringEncoder e(encodage, marque ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
                QTest::addRow("%s_%s", nom, marque ? "with_bom" : "without_bom")
                    << QByteArray(e.encode(texte))
                    << (QByteArrayView(nom).startsWith("utf16") ? u"UTF-16"_s : u"UTF-32"_s);
            }
        }
    }
    void wide_unicode_refused()
    {
        QFETCH(QByteArray, entree);
        QFETCH(QString, encodage);
        for (const auto impose : {std::optional<Encodage>(), std::optional<Encodage>(Encodage::Utf8)}) {
            LecteurCsv lecteur(sourceDe(entree));
            const auto r = lecteur.commencer(';', impose);
            QVERIFY(!r);
            QVERIFY2(r.erreur().message.contains(u"en "_s + encodage + u','), qPrintable(r.erreur().message));
        }
    }

    // A file that mixes encodings: each row read in its own, the file's
    // encoding the one most of its first bytes are in.
    void row_encodings_data()
    {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<std::optional<Encodage>>("impose");
        QTest::addColumn<bool>("fichier1252");
        QTest::addColumn<QString>(
            "lignes"); // each row: U (UTF-8), W (Windows-1252), w (Windows-1252, fields valid UTF-8 as UTF-8)
        const std::optional<Encodage> aucun;
        QTest::newRow("utf8_with_one_windows1252_row")
            << "CP;Ville\n1;Évreux\n2;\xC9vreux;Évreux\n3;Dijon\n4;Écouis\n"_ba << aucun << false << u"UUwUU"_s;
        QTest::newRow("windows1252_with_one_utf8_row") << "CP;Ville\n1;\xC9vreux\n2;Évreux\n3;Dijon\n4;\xC9"
                                                          "couis\n"_ba
                                                       << aucun << true << u"WwUWw"_s;
        QTest::newRow("encoding_given") << "CP;Ville\n1;\xC9vreux\n2;Évreux\n"_ba
                                        << std::optional(Encodage::Windows1252) << true << u"WWW"_s;
    }
    void row_encodings()
    {
        QFETCH(QByteArray, entree);
        QFETCH(std::optional<Encodage>, impose);
        QFETCH(bool, fichier1252);
        QFETCH(QString, lignes);
        LecteurCsv lecteur(sourceDe(entree));
        QVERIFY(lecteur.commencer(';', impose));
        QCOMPARE(lecteur.encodage() == Encodage::Windows1252, fichier1252);
        QString vues;
        LigneCsv ligne;
        for (auto lue = lecteur.lire(ligne); lue && *lue; lue = lecteur.lire(ligne)) {
            vues += ligne.encodage == Encodage::Utf8 ? u'U' : ligne.parChamp ? u'w' : u'W';
            // A field valid UTF-8 of a Windows-1252 row read as UTF-8.
            if (ligne.parChamp)
                QCOMPARE(ligne.encodageDe("Évreux"), Encodage::Utf8);
        }
        QCOMPARE(vues, lignes);
    }

    void read_error()
    {
        int appels = 0;
        LecteurCsv lecteur([&appels](char *tampon, qint64) -> qint64 {
            if (appels++ > 0)
                return -1;
            const QByteArrayView ligne = "a;b\n";
            std::copy(ligne.cbegin(), ligne.cend(), tampon);
            return ligne.size();
        });
        const auto r = lecteur.commencer(std::nullopt, std::nullopt);
        QVERIFY(!r);
        QVERIFY(r.erreur().message.contains(u"lu jusqu'au bout"_s));
    }
};

QTEST_GUILESS_MAIN(TstAddressFile)
#include "tst_address_file.moc"
