// delai-cli typed in a Windows console: its UTF-8 text must show with its
// accents, whatever code page the console had, and the console must get its
// code page back when delai-cli ends.
#include "console_win.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TstDeadlineCliConsoleWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accents_shown_data();
    void accents_shown();
};

void TstDeadlineCliConsoleWin::accents_shown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<uint>("page");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("vu");
    QTest::newRow("holiday_on_stdout_cp850")
        << QStringList{u"--jour"_s, u"14/7/2001"_s} << 850u << 0 << u"Fête nationale"_s;
    QTest::newRow("date_in_words_cp1252")
        << QStringList{u"1/2/2003"_s, u"1"_s} << 1252u << 0 << u"03/02/2003\tlundi 3 février 2003"_s;
    QTest::newRow("refusal_on_stderr_cp437") << QStringList{u"--type"_s, u"foo"_s, u"1/1/2003"_s, u"3"_s} << 437u << 2
                                             << u"Type de jours inconnu pour --type : « foo »"_s;
    QTest::newRow("help_cp850") << QStringList{u"--help"_s} << 850u << 0 << u"date d'échéance"_s;
}

void TstDeadlineCliConsoleWin::accents_shown()
{
    QFETCH(QStringList, arguments);
    QFETCH(uint, page);
    QFETCH(int, code);
    QFETCH(QString, vu);
    const QString programme = QDir::toNativeSeparators(QFileInfo(QStringLiteral(DELAI_CLI)).absoluteFilePath());
    const EcranConsole ecran = executerEnConsole(programme, arguments, page);
    QVERIFY(ecran.lance);
    QCOMPARE(ecran.pageAvant, page);
    QCOMPARE(int(ecran.code), code);
    // A console shows a tab as blanks up to the next stop.
    const QString attendu = QString(vu).replace(u'\t', u' ');
    QString montre = ecran.texte;
    static const QRegularExpression blancs(u" +"_s);
    montre.replace(blancs, u" "_s);
    QVERIFY2(montre.contains(attendu), qPrintable(u"console shows:\n"_s + ecran.texte));
    QCOMPARE(ecran.pageApres, page);
}

QTEST_GUILESS_MAIN(TstDeadlineCliConsoleWin)
#include "tst_deadline_cli_console_win.moc"
