#include "base_fixture.h"

#include <QFile>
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
};

QTEST_GUILESS_MAIN(TstLookupCli)
#include "tst_lookup_cli.moc"
