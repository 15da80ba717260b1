#include "base_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// dravin-cli run as the user runs it.
class TstLookupCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    QString base;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        base = ecrireFixture(dossier);
    }

    void run_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "BASE" stands for the fixture
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur"); // in stderr
        QTest::addColumn<bool>("debut");     // `sortie` is only how stdout begins

        const QString b = u"BASE"_s;
        QTest::newRow("code") << QStringList{u"--base"_s, b, u"--code"_s, u"750"_s} << 0
                              << u"75001 PARIS 1ER ARRONDISSEMENT\n75016 PARIS 16E ARRONDISSEMENT\n2 communes\n"_s
                              << QString() << false;
        QTest::newRow("code_equals_form") << QStringList{u"--base="_s + b, u"--code=014"_s} << 0
                                          << u"01400 L'ABERGEMENT-CLÉMENCIAT\n1 commune\n"_s << QString() << false;
        QTest::newRow("nothing_found") << QStringList{u"--base"_s, b, u"--code"_s, u"99"_s} << 0 << u"0 commune\n"_s
                                       << QString() << false;
        QTest::newRow("commune_in_search_order")
            << QStringList{u"--base"_s, b, u"--commune"_s, u"e"_s} << 0
            << u"95440 ECOUEN\n27440 ÉCOUIS\n76790 ÉTRETAT\n27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n6 communes\n"_s
            << QString() << false;
        QTest::newRow("commune_sorted")
            << QStringList{u"--triee"_s, u"--base"_s, b, u"--commune"_s, u"e"_s} << 0
            << u"27000 EVREUX\n27000 ÉVREUX\n27120 ÉZY\n27440 ÉCOUIS\n76790 ÉTRETAT\n95440 ECOUEN\n6 communes\n"_s
            << QString() << false;
        QTest::newRow("department") << QStringList{u"--base"_s, b, u"--departement"_s, u"97400 SAINT-DENIS"_s} << 0
                                    << u"974\nLA RÉUNION\n(SAINT-DENIS)\n"_s << QString() << false;
        QTest::newRow("corsica") << QStringList{u"--base"_s, b, u"--departement"_s, u"20200"_s} << 0
                                 << u"2A ou 2B\nCORSE\n(AJACCIO ou BASTIA)\n"_s << QString() << false;
        QTest::newRow("department_with_no_row") << QStringList{u"--base"_s, b, u"--departement"_s, u"99000 X"_s} << 1
                                                << QString() << u"département inconnu"_s << false;
        QTest::newRow("missing_base") << QStringList{u"--base"_s, u"/nulle/part.mdb"_s, u"--code"_s, u"75"_s} << 1
                                      << QString() << u"introuvable"_s << false;
        QTest::newRow("no_request") << QStringList{u"--base"_s, b} << 2 << QString() << u"une et une seule"_s << false;
        QTest::newRow("two_requests") << QStringList{u"--code"_s, u"75"_s, u"--commune"_s, u"P"_s} << 2 << QString()
                                      << u"une et une seule"_s << false;
        QTest::newRow("value_missing") << QStringList{u"--code"_s} << 2 << QString() << u"attend une valeur"_s << false;
        QTest::newRow("unknown_argument") << QStringList{u"--code"_s, u"75"_s, u"--vite"_s} << 2 << QString()
                                          << u"argument inconnu « --vite »"_s << false;
        QTest::newRow("sorted_department")
            << QStringList{u"--triee"_s, u"--departement"_s, u"75001"_s} << 2 << QString() << u"ne va pas"_s << false;
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"Usage : dravin-cli"_s << QString() << true;
    }

    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QFETCH(bool, debut);
        arguments.replaceInStrings(u"BASE"_s, base);
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_CLI), arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString sortieLue = QString::fromUtf8(p.readAllStandardOutput());
        const QString erreurLue = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), code);
        if (debut)
            QVERIFY(sortieLue.startsWith(sortie));
        else
            QCOMPARE(sortieLue, sortie);
        QVERIFY2(erreurLue.contains(erreur), qPrintable(erreurLue));
        if (code == 2 || (code == 1 && !erreur.isEmpty()))
            QVERIFY(erreurLue.startsWith(u"dravin-cli : "_s));
    }

    // Results that cannot be written (here onto a full disk) end with a
    // message and a failure status, never as if they were written.
    void output_that_cannot_be_written_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("search") << QStringList{u"--code"_s, u"750"_s} << 1;
        QTest::newRow("department") << QStringList{u"--departement"_s, u"75001"_s} << 1;
        QTest::newRow("help") << QStringList{u"--help"_s} << 1;
        QTest::newRow("usage_error_keeps_its_status") << QStringList{u"--vite"_s} << 2;
    }
    void output_that_cannot_be_written()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        if (!QFile::exists(u"/dev/full"_s))
            QSKIP("no /dev/full here");
        QProcess p;
        p.setStandardOutputFile(u"/dev/full"_s);
        p.start(QString::fromUtf8(DRAVIN_CLI), QStringList{u"--base"_s, base} + arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        const QString erreur = QString::fromUtf8(p.readAllStandardError());
        if (code == 1)
            QCOMPARE(erreur,
                     u"dravin-cli : les résultats n'ont pas pu être écrits sur la sortie standard "
                     "(support plein ou en erreur).\n"_s);
    }

    // With no --base, the base beside the program.
    void default_base()
    {
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_CLI), {u"--code"_s, u"75001"_s});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), u"75001 PARIS 1ER ARRONDISSEMENT\n1 commune\n"_s);
    }

    // Without --base, the base beside the program's own file, wherever it
    // is started from: through a link, the base of the file's folder, not of
    // the link's (which holds the fixture); a copy, that of its own folder.
    void default_base_beside_the_program_file_data()
    {
        QTest::addColumn<bool>("lien");
#ifndef Q_OS_WIN
        QTest::newRow("link_elsewhere") << true;
#endif
        QTest::newRow("copy_elsewhere") << false;
    }
    void default_base_beside_the_program_file()
    {
        QFETCH(bool, lien);
        QTemporaryDir ailleurs;
        QVERIFY(ailleurs.isValid());
        QVERIFY(QFile::copy(base, ailleurs.filePath(u"dravin.mdb"_s)));
        const QString programme = ailleurs.filePath(QFileInfo(QString::fromUtf8(DRAVIN_CLI)).fileName());
        QVERIFY(lien ? QFile::link(QString::fromUtf8(DRAVIN_CLI), programme)
                     : QFile::copy(QString::fromUtf8(DRAVIN_CLI), programme));
        QProcess p;
        p.setWorkingDirectory(ailleurs.path());
        p.start(programme, {u"--code"_s, u"7501"_s});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray sortie = p.readAllStandardOutput();
        if (lien)
            QVERIFY2(sortie.startsWith("75010 PARIS 10E ARRONDISSEMENT\n"), sortie.constData());
        else
            QCOMPARE(sortie, "75016 PARIS 16E ARRONDISSEMENT\n1 commune\n"_ba);
    }

    // --verifier: a file through standard input and output or named, the
    // bytes as they are (CR LF stays CR LF on Windows too), the summary on
    // standard error, the exit statuses.
    void verify_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "BASE": the fixture; "FIXTURE/": its address files
        QTest::addColumn<QByteArray>("entree");     // standard input
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QString>("erreur"); // in stderr

        const QString b = u"BASE"_s;
        const QByteArray crlf = "\xEF\xBB\xBFNom;Code postal;Commune\r\nDupont;01000;Bourg-en-Bresse\r\n"
                                "Durand;52220;Montier en Der\r\n";
        const QByteArray crlfVerifie = "\xEF\xBB\xBFNom;Code postal;Commune;statut;proposition\r\n"
                                       "Dupont;01000;Bourg-en-Bresse;correct;\r\n"
                                       "Durand;52220;Montier en Der;ancienne commune;52220 LA PORTE DU DER\r\n";
        QTest::newRow("standard_input")
            << QStringList{u"--base"_s, b, u"--verifier"_s} << crlf << 0 << crlfVerifie
            << u"Lignes lues : 2\n  correct : 1\n  code sans zéro : 0\n  cedex : 0\n  ancienne commune : 1\n"_s;
        QTest::newRow("dash") << QStringList{u"--verifier"_s, u"-"_s, u"--base"_s, b} << crlf << 0 << crlfVerifie
                              << u"ligne illisible : 0\n"_s;
        QTest::newRow("named_file") << QStringList{u"--base"_s, b, u"--verifier=FIXTURE/tab_windows1252.csv"_s}
                                    << QByteArray() << 0
                                    << "Nom\tCode_Postal\tLocalit\xE9\tstatut\tproposition\r\n"
                                       "Dupont\t27000\t\xC9vreux\tcorrect\t\r\n"
                                       "Martin\t02600\tC\x9Cuvres-et-Valsery\tcorrect\t\r\n"
                                       "Durand\t27000\tEvreuz\tcommune hors code\t27000 EVREUX\r\n"_ba
                                    << u"Lignes lues : 3\n"_s;
        QTest::newRow("columns_given") << QStringList{u"--base"_s, b, u"--verifier"_s, u"--colonnes"_s, u"2,1"_s}
                                       << "Ville,CP\nDIJON,21000\n"_ba << 0
                                       << "Ville,CP,statut,proposition\nDIJON,21000,correct,\n"_ba << QString();
        QTest::newRow("separator_forced")
            << QStringList{u"--base"_s, b, u"--verifier"_s, u"--separateur"_s, u";"_s}
            << "CP;Ville;a,b,c,d\n21000;DIJON;1,2,3,4\n"_ba << 0
            << "CP;Ville;a,b,c,d;statut;proposition\n21000;DIJON;1,2,3,4;correct;\n"_ba << QString();
        QTest::newRow("no_columns") << QStringList{u"--base"_s, b, u"--verifier"_s} << "Nom;Adresse\nA;B\n"_ba << 1
                                    << QByteArray() << u"--colonnes"_s;
        QTest::newRow("missing_file") << QStringList{u"--base"_s, b, u"--verifier"_s, u"/nulle/part.csv"_s}
                                      << QByteArray() << 1 << QByteArray() << u"est introuvable"_s;
        QTest::newRow("missing_base") << QStringList{u"--base"_s, u"/nulle/part.mdb"_s, u"--verifier"_s} << crlf << 1
                                      << QByteArray() << u"introuvable"_s;
        QTest::newRow("bad_separator") << QStringList{u"--verifier"_s, u"--separateur"_s, u"|"_s} << crlf << 2
                                       << QByteArray() << u"séparateur inconnu"_s;
        QTest::newRow("bad_encoding") << QStringList{u"--verifier"_s, u"--encodage"_s, u"latin9"_s} << crlf << 2
                                      << QByteArray() << u"encodage inconnu"_s;
        QTest::newRow("bad_columns") << QStringList{u"--verifier"_s, u"--colonnes"_s, u"0,1"_s} << crlf << 2
                                     << QByteArray() << u"colonnes invalides"_s;
        QTest::newRow("no_header_without_columns")
            << QStringList{u"--verifier"_s, u"--sans-entete"_s} << crlf << 2 << QByteArray() << u"demande --colonnes"_s;
        QTest::newRow("option_twice") << QStringList{u"--verifier"_s, u"--sortie"_s, u"a"_s, u"--sortie"_s, u"b"_s}
                                      << crlf << 2 << QByteArray() << u"donnée deux fois"_s;
        QTest::newRow("search_option_with_verify") << QStringList{u"--verifier"_s, u"--code"_s, u"75"_s} << crlf << 2
                                                   << QByteArray() << u"argument inconnu « --code »"_s;
    }

    void verify()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, entree);
        QFETCH(int, code);
        QFETCH(QByteArray, sortie);
        QFETCH(QString, erreur);
        arguments.replaceInStrings(u"BASE"_s, base);
        arguments.replaceInStrings(u"FIXTURE/"_s, QString::fromUtf8(ADDRESS_FILES) + u'/');
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_CLI), arguments);
        QVERIFY(p.waitForStarted(30000));
        p.write(entree);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString erreurLue = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == code, qPrintable(erreurLue));
        QCOMPARE(p.readAllStandardOutput(), sortie);
        QVERIFY2(erreurLue.contains(erreur), qPrintable(erreurLue));
        if (code != 0)
            QVERIFY(erreurLue.startsWith(u"dravin-cli : "_s));
    }

    // --sortie: the file is written whole, or left as it was; the input is
    // never written.
    void verify_to_a_file()
    {
        const QString entree = dossier.filePath(u"clients.csv"_s), sortie = dossier.filePath(u"verifies.csv"_s);
        const QByteArray octets = "CP;Ville\n21000;DIJON\n99999;DIJON\n";
        {
            QFile f(entree);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        const auto lancer = [&](const QStringList &arguments) {
            QProcess p;
            p.start(QString::fromUtf8(DRAVIN_CLI), QStringList{u"--base"_s, base} + arguments);
            p.waitForFinished(30000);
            return p.exitCode();
        };
        QCOMPARE(lancer({u"--verifier"_s, entree, u"--sortie"_s, sortie}), 0);
        QFile lu(sortie);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(lu.readAll(),
                 "CP;Ville;statut;proposition\n21000;DIJON;correct;\n99999;DIJON;code inconnu;21000 DIJON\n"_ba);
        lu.close();
        // A run that fails leaves the earlier output as it was, and no temporary file.
        const QString vide = dossier.filePath(u"vide.csv"_s);
        {
            QFile f(vide);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Nom;Adresse\n");
        }
        QCOMPARE(lancer({u"--verifier"_s, vide, u"--sortie"_s, sortie}), 1);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QVERIFY(lu.readAll().endsWith("21000 DIJON\n"));
        const QStringList restes = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(restes.size(), 4); // the base, the input, the output, the empty file
        // The input as the output: refused, the input untouched.
        QCOMPARE(lancer({u"--verifier"_s, entree, u"--sortie"_s, entree}), 2);
        QFile encore(entree);
        QVERIFY(encore.open(QIODevice::ReadOnly));
        QCOMPARE(encore.readAll(), octets);
    }
};

QTEST_GUILESS_MAIN(TstLookupCli)
#include "tst_lookup_cli.moc"
