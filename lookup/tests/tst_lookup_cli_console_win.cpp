// dravin-cli typed in a Windows console: its UTF-8 text must show with its
// accents whatever code page the console has, and leave that code page as it
// was.
#include "console_win.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TstLookupCliConsoleWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accents_shown_data();
    void accents_shown();
};

void TstLookupCliConsoleWin::accents_shown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<uint>("page");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("vu");
    QTest::newRow("communes_cp850") << QStringList{u"--commune"_s, u"évry-g"_s} << 850u << 0
                                    << u"77166 ÉVRY-GRÉGY-SUR-YERRE\n"
                                       "77166 EVRY GREGY SUR YERRES (ÉVRY-GRÉGY-SUR-YERRE)\n2 communes"_s;
    QTest::newRow("department_cp1252") << QStringList{u"--departement"_s, u"34000 MONTPELLIER"_s} << 1252u << 0
                                       << u"HÉRAULT"_s;
    QTest::newRow("usage_on_stderr_cp437")
        << QStringList{u"--vite"_s} << 437u << 2 << u"dravin-cli : argument inconnu « --vite »"_s;
    QTest::newRow("help_cp850") << QStringList{u"--help"_s} << 850u << 0 << u"puis le nombre de communes trouvées."_s;
}

void TstLookupCliConsoleWin::accents_shown()
{
    QFETCH(QStringList, arguments);
    QFETCH(uint, page);
    QFETCH(int, code);
    QFETCH(QString, vu);
    const QString programme = QDir::toNativeSeparators(QFileInfo(QStringLiteral(DRAVIN_CLI)).absoluteFilePath());
    const EcranConsole ecran = executerEnConsole(programme, arguments, page);
    QVERIFY(ecran.lance);
    QCOMPARE(ecran.pageAvant, page);
    QCOMPARE(int(ecran.code), code);
    QString montre = ecran.texte;
    static const QRegularExpression blancs(u" +"_s);
    montre.replace(blancs, u" "_s);
    QVERIFY2(montre.contains(vu), qPrintable(u"console shows:\n"_s + ecran.texte));
    QCOMPARE(ecran.pageApres, page);
}

QTEST_GUILESS_MAIN(TstLookupCliConsoleWin)
#include "tst_lookup_cli_console_win.moc"
