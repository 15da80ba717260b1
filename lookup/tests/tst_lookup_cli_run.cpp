// dravin-cli's command without its process: arguments in, exit code and
// bytes out, on the fixture base.
#include "base_fixture.h"
#include "command.h"
#include "damaged_base.h"
#include "test_results.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TstLookupCliRun : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier; // the program's folder, with the fixture base in it
    QString base;

    dravin::Sortie executer(QStringList arguments) const
    {
        arguments.replaceInStrings(u"BASE"_s, base);
        arguments.replaceInStrings(u"FOLDER"_s, dossier.path());
        return dravin::executer(arguments, dossier.path());
    }

    static QString usage(const QString &message)
    {
        return u"dravin-cli : "_s + message + u"\nEssayez « dravin-cli --help ».\n"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        base = ecrireFixture(dossier);
        // A base made before its sources were listed, and one of a single
        // source.
        QVERIFY(dravin::ecrireBase(dossier.filePath(u"sans-sources.mdb"_s), communesFixture(), departementsFixture()));
        QVERIFY(dravin::ecrireBase(dossier.filePath(u"une-source.mdb"_s), communesFixture(), departementsFixture(),
                                   {sourcesFixture().front()}));
    }

    void run_data()
    {
        QTest::addColumn<QStringList>("arguments"); // BASE: the fixture; FOLDER: the program's folder
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie"); // stdout, as UTF-8
        QTest::addColumn<QString>("erreur"); // stderr, as UTF-8

        QTest::newRow("code") << QStringList{u"--base"_s, u"BASE"_s, u"--code"_s, u"750"_s} << 0
                              << u"75001 PARIS 1ER ARRONDISSEMENT\n75016 PARIS 16E ARRONDISSEMENT\n2 communes\n"_s
                              << QString();
        QTest::newRow("code_equals_form") << QStringList{u"--base=BASE"_s, u"--code=014"_s} << 0
                                          << u"01400 L'ABERGEMENT-CLÉMENCIAT\n1 commune\n"_s << QString();
        QTest::newRow("base_beside_the_program") << QStringList{u"--code"_s, u"75001"_s} << 0
                                                 << u"75001 PARIS 1ER ARRONDISSEMENT\n1 commune\n"_s << QString();
        QTest::newRow("nothing_found") << QStringList{u"--code"_s, u"99"_s} << 0 << u"0 commune\n"_s << QString();
        QTest::newRow("code_with_a_letter") << QStringList{u"--code"_s, u"75A"_s} << 0 << u"0 commune\n"_s << QString();
        QTest::newRow("empty_prefix_searches_nothing") << QStringList{u"--code="_s} << 0 << QString() << QString();
        QTest::newRow("commune_in_search_order")
            << QStringList{u"--commune"_s, u"e"_s} << 0
            << u"95440 ECOUEN\n27440 ÉCOUIS\n76790 ÉTRETAT\n27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n6 communes\n"_s
            << QString();
        QTest::newRow("commune_sorted")
            << QStringList{u"--triee"_s, u"--commune"_s, u"e"_s} << 0
            << u"27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n27440 ÉCOUIS\n76790 ÉTRETAT\n95440 ECOUEN\n6 communes\n"_s
            << QString();
        QTest::newRow("sorted_after_the_request")
            << QStringList{u"--commune"_s, u"e"_s, u"--triee"_s} << 0
            << u"27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n27440 ÉCOUIS\n76790 ÉTRETAT\n95440 ECOUEN\n6 communes\n"_s
            << QString();
        QTest::newRow("commune_with_an_accent")
            << QStringList{u"--commune"_s, u"é"_s} << 0
            << u"95440 ECOUEN\n27440 ÉCOUIS\n76790 ÉTRETAT\n27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n6 communes\n"_s
            << QString();
        QTest::newRow("department_of_a_line") << QStringList{u"--departement"_s, u"97400 SAINT-DENIS"_s} << 0
                                              << u"974\nLA RÉUNION\n(SAINT-DENIS)\n"_s << QString();
        QTest::newRow("commune_without_accents")
            << QStringList{u"--commune"_s, u"st etienne"_s} << 0 << u"42000 SAINT-ÉTIENNE\n1 commune\n"_s << QString();
        // The line's own department, not that of its code's first characters.
        QTest::newRow("department_of_a_line_of_a_neighbour")
            << QStringList{u"--departement"_s, u"94390 PARAY-VIEILLE-POSTE"_s} << 0
            << u"91\nESSONNE\n(ÉVRY-COURCOURONNES)\n"_s << QString();
        QTest::newRow("department_of_a_former_commune")
            << QStringList{u"--departement"_s, u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s} << 0
            << u"52\nHAUTE-MARNE\n(CHAUMONT)\n"_s << QString();
        QTest::newRow("department_of_a_code")
            << QStringList{u"--departement=13001"_s} << 0 << u"13\nBOUCHES-DU-RHÔNE\n(MARSEILLE)\n"_s << QString();
        QTest::newRow("corsica") << QStringList{u"--departement"_s, u"20200"_s} << 0
                                 << u"2A ou 2B\nCORSE\n(AJACCIO ou BASTIA)\n"_s << QString();
        // The nearest names, nearest first, each with its lines; the name
        // itself, when there is one, at distance 0.
        QTest::newRow("nearest_names") << QStringList{u"--proches"_s, u"ecoues"_s} << 0
                                       << u"95440 ECOUEN\n27440 ÉCOUIS\n2 noms proches\n"_s << QString();
        QTest::newRow("nearest_names_of_a_name_found")
            << QStringList{u"--proches=evreux"_s} << 0 << u"27000 EVREUX\n27000 ÉVREUX\n1 nom proche\n"_s << QString();
        QTest::newRow("nearest_names_without_the_article")
            << QStringList{u"--proches"_s, u"isle adam"_s} << 0 << u"95290 L'ISLE-ADAM\n1 nom proche\n"_s << QString();
        QTest::newRow("no_name_near") << QStringList{u"--proches"_s, u"xyzxyz"_s} << 0 << u"0 nom proche\n"_s
                                      << QString();
        QTest::newRow("empty_name_nears_nothing") << QStringList{u"--proches="_s} << 0 << QString() << QString();
        // --commune is left as it was: no nearest names when nothing is found.
        QTest::newRow("commune_not_found_offers_nothing")
            << QStringList{u"--commune"_s, u"ecoues"_s} << 0 << u"0 commune\n"_s << QString();
        // The program's version, then what the base says of its data.
        QTest::newRow("version") << QStringList{u"--version"_s} << 0
                                 << u"dravin-cli 1.0.3\n"_s + texteDonneesFixture + u'\n' << QString();
        QTest::newRow("version_of_a_base_of_one_source")
            << QStringList{u"--version"_s, u"--base=FOLDER/une-source.mdb"_s} << 0
            << u"dravin-cli 1.0.3\nDonnées : code officiel géographique de l'INSEE et base officielle des codes"
               " postaux de La Poste, millésime 2026 (@etalab/decoupage-administratif 6.0.0, Licence Ouverte 2.0)\n"_s
            << QString();
        QTest::newRow("version_of_a_base_listing_no_source")
            << QStringList{u"--base"_s, u"FOLDER/sans-sources.mdb"_s, u"--version"_s} << 0
            << u"dravin-cli 1.0.3\nDonnées : sources et millésime inconnus, la base ne les nomme pas.\n"_s << QString();
        QTest::newRow("version_without_a_base")
            << QStringList{u"--version"_s, u"--base"_s, u"/nulle/part.mdb"_s} << 1 << QString()
            << u"dravin-cli : Le fichier de la base «\u00A0/nulle/part.mdb\u00A0» est introuvable.\n"_s;

        QTest::newRow("department_with_no_row") << QStringList{u"--departement"_s, u"99000 X"_s} << 1 << QString()
                                                << u"dravin-cli : département inconnu pour « 99000 X ».\n"_s;
        QTest::newRow("unknown_department_number") << QStringList{u"--departement"_s, u"99"_s} << 1 << QString()
                                                   << u"dravin-cli : département inconnu pour « 99 ».\n"_s;
        QTest::newRow("missing_base")
            << QStringList{u"--base"_s, u"/nulle/part.mdb"_s, u"--code"_s, u"75"_s} << 1 << QString()
            << u"dravin-cli : Le fichier de la base «\u00A0/nulle/part.mdb\u00A0» est introuvable.\n"_s;
        QTest::newRow("base_is_a_folder")
            << QStringList{u"--base"_s, u"FOLDER"_s, u"--commune"_s, u"P"_s} << 1 << QString()
            << u"dravin-cli : «\u00A0FOLDER\u00A0» est un dossier, pas le fichier de la base.\n"_s;

        QTest::newRow("no_request")
            << QStringList{u"--base"_s, u"BASE"_s} << 2 << QString()
            << usage(u"donnez une et une seule des options --code, --commune, --proches et --departement"_s);
        QTest::newRow("two_requests")
            << QStringList{u"--code"_s, u"75"_s, u"--commune"_s, u"P"_s} << 2 << QString()
            << usage(u"donnez une et une seule des options --code, --commune, --proches et --departement"_s);
        QTest::newRow("value_missing") << QStringList{u"--code"_s} << 2 << QString()
                                       << usage(u"l'option --code attend une valeur"_s);
        // An empty variable in a script ("--commune $NOM --triee") leaves the
        // option without a value; the next option is never taken for it.
        QTest::newRow("value_missing_before_an_option") << QStringList{u"--commune"_s, u"--triee"_s} << 2 << QString()
                                                        << usage(u"l'option --commune attend une valeur"_s);
        QTest::newRow("unknown_argument") << QStringList{u"--code"_s, u"75"_s, u"--vite"_s} << 2 << QString()
                                          << usage(u"argument inconnu « --vite »"_s);
        QTest::newRow("unknown_argument_before_help")
            << QStringList{u"--vite"_s, u"--help"_s} << 2 << QString() << usage(u"argument inconnu « --vite »"_s);
        QTest::newRow("option_given_twice") << QStringList{u"--code"_s, u"75"_s, u"--code=76"_s} << 2 << QString()
                                            << usage(u"l'option --code est donnée deux fois"_s);
        QTest::newRow("version_takes_no_value")
            << QStringList{u"--version=1"_s} << 2 << QString() << usage(u"l'option --version ne prend pas de valeur"_s);
        QTest::newRow("sorted_takes_no_value") << QStringList{u"--triee=oui"_s, u"--code"_s, u"75"_s} << 2 << QString()
                                               << usage(u"l'option --triee ne prend pas de valeur"_s);
        QTest::newRow("nearest_and_commune")
            << QStringList{u"--proches"_s, u"evrex"_s, u"--commune"_s, u"P"_s} << 2 << QString()
            << usage(u"donnez une et une seule des options --code, --commune, --proches et --departement"_s);
        QTest::newRow("sorted_nearest") << QStringList{u"--triee"_s, u"--proches"_s, u"evrex"_s} << 2 << QString()
                                        << usage(u"l'option --triee ne va pas avec --proches"_s);
        QTest::newRow("sorted_department") << QStringList{u"--triee"_s, u"--departement"_s, u"75001"_s} << 2
                                           << QString() << usage(u"l'option --triee ne va pas avec --departement"_s);
    }

    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        // The messages name files in the platform's form, and have no other '/'.
        erreur = QDir::toNativeSeparators(erreur.replace(u"FOLDER"_s, dossier.path()));
        const dravin::Sortie s = executer(arguments);
        QCOMPARE(s.code, code);
        QCOMPARE(s.sortie, sortie.toUtf8());
        QCOMPARE(s.erreur, erreur.toUtf8());
    }

    // The help, whatever request comes with it, and nothing else.
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("long_option") << QStringList{u"--help"_s};
        QTest::newRow("short_option") << QStringList{u"-h"_s};
        QTest::newRow("after_a_request") << QStringList{u"--code"_s, u"75"_s, u"--help"_s};
    }

    void help()
    {
        QFETCH(QStringList, arguments);
        const dravin::Sortie s = executer(arguments);
        QCOMPARE(s.code, 0);
        QVERIFY(s.sortie.startsWith("Usage : dravin-cli [--base FICHIER] [--triee] --code PREFIXE\n"));
        QVERIFY(s.sortie.endsWith("Codes de sortie : 0 réussite (même sans commune ni nom proche trouvé),\n"
                                  "1 base illisible, département inconnu ou résultats impossibles à écrire,\n"
                                  "2 mauvais usage.\n"));
        QVERIFY(!s.sortie.contains('\r'));
        QCOMPARE(s.erreur, QByteArray());
    }

    // The departments' table and index spoilt after the base was written: the
    // base opens and searches, but a department cannot be read, and says so.
    void damaged_departments_table()
    {
        const QString chemin = dossier.filePath(u"abîmée.mdb"_s);
        QFile::remove(chemin);
        QVERIFY(QFile::copy(base, chemin));
        QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner));
        const auto abimee = abimerDepartements(chemin);
        QVERIFY2(abimee, qPrintable(messageErreur(abimee)));

        const dravin::Sortie s = executer({u"--base"_s, chemin, u"--departement"_s, u"75001"_s});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.sortie, QByteArray());
        QCOMPARE(s.erreur,
                 u"dravin-cli : La base «\u00A0%1\u00A0» ne peut pas être lue : le fichier est endommagé.\n"_s
                     .arg(QDir::toNativeSeparators(chemin))
                     .toUtf8());
        QCOMPARE(executer({u"--base"_s, chemin, u"--code"_s, u"751"_s}).sortie,
                 "75116 PARIS 16E ARRONDISSEMENT\n1 commune\n");
    }

    // The nearest names read every line: a damaged line anywhere is told,
    // and no name is offered from the lines read before it.
    void nearest_names_in_a_damaged_base()
    {
        const QString chemin = dossier.filePath(u"ligne abîmée.mdb"_s);
        QFile::remove(chemin);
        QVERIFY(QFile::copy(base, chemin));
        QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner));
        abimerLigne(chemin, u"98800 NOUMÉA"_s);

        const dravin::Sortie s = executer({u"--base"_s, chemin, u"--proches"_s, u"evrex"_s});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.sortie, QByteArray());
        QCOMPARE(s.erreur,
                 u"dravin-cli : La base «\u00A0%1\u00A0» ne peut pas être lue : le fichier est endommagé.\n"_s
                     .arg(QDir::toNativeSeparators(chemin))
                     .toUtf8());
    }
};

QTEST_GUILESS_MAIN(TstLookupCliRun)
#include "tst_lookup_cli_run.moc"
