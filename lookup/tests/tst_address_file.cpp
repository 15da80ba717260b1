#include "address_file.h"
#include "byte_source.h"

#include <QTest>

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
    return texte + (ligne.fin == "\r\n" ? u"<CRLF>"_s : ligne.fin == "\n" ? u"<LF>"_s : QString());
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
        QTest::newRow("carriage_return_alone_stays_in_the_field") << "a\rb;c\n"_ba << QStringList{u"a\rb|c<LF>"_s};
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

    void utf16_refused()
    {
        LecteurCsv lecteur(sourceDe("\xFF\xFE"
                                    "C\0P\0"_ba));
        const auto r = lecteur.commencer(std::nullopt, std::nullopt);
        QVERIFY(!r);
        QVERIFY(r.erreur().message.contains(u"UTF-16"_s));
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
