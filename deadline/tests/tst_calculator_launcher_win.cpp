// The calculator launcher on Windows (under Wine on the build machine, which
// draws on an X server of its own): sci_calc_stand_in registers the window
// class SciCalc and stands for the system calculator.
#include "window_fixture.h"

#include "appearance.h"
#include "calculator_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <windows.h>

using namespace Qt::StringLiterals;
using Comment = delai::CalculatriceMontree::Comment;

namespace {

QList<HWND> fenetresSciCalc()
{
    QList<HWND> liste;
    HWND f = nullptr;
    while ((f = FindWindowExA(nullptr, f, "SciCalc", nullptr)))
        liste.append(f);
    return liste;
}

// How many top-level windows stand above this one in the stacking order.
int dessus(HWND fenetre)
{
    int n = 0;
    for (HWND f = GetWindow(fenetre, GW_HWNDPREV); f; f = GetWindow(f, GW_HWNDPREV))
        ++n;
    return n;
}

QString remplacante()
{
    return QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(SCI_CALC_STAND_IN)).absoluteFilePath());
}

} // namespace

class TstCalculatorLauncherWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void starts_once_then_raises();
    void failed_start_is_reported();
};

void TstCalculatorLauncherWin::initTestCase()
{
    delai::preparerApplication(*qApp);
    if (!fenetresSciCalc().isEmpty())
        QSKIP("a window of class SciCalc is already open");
}

void TstCalculatorLauncherWin::cleanup()
{
    for (HWND f : fenetresSciCalc())
        PostMessageW(f, WM_CLOSE, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(fenetresSciCalc().isEmpty(), 10000);
}

void TstCalculatorLauncherWin::starts_once_then_raises()
{
    BancFenetre b;
    QList<talvanie::Resultat<delai::CalculatriceMontree>> actions;
    b.fenetre.setCalculatrice([&] { actions.append(delai::montrerCalculatrice({remplacante()})); });
    b.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.fenetre));

    b.cliquer(u"calculatrice"_s);
    QCOMPARE(actions.size(), 1);
    QVERIFY(actions.at(0));
    QCOMPARE(actions.at(0)->comment, Comment::Lancee);
    QCOMPARE(actions.at(0)->programme, remplacante());
    QTRY_COMPARE_WITH_TIMEOUT(fenetresSciCalc().size(), 1, 10000);
    const HWND calculatrice = fenetresSciCalc().constFirst();

    // Another window over it, then a second click.
    QWidget autre;
    autre.setWindowTitle(u"dessus"_s);
    autre.resize(300, 300);
    autre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&autre));
    const HWND nous = HWND(autre.winId());
    SetWindowPos(nous, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    QTRY_VERIFY_WITH_TIMEOUT(dessus(nous) < dessus(calculatrice), 5000);

    b.cliquer(u"calculatrice"_s);
    QCOMPARE(actions.size(), 2);
    QVERIFY(actions.at(1));
    QCOMPARE(actions.at(1)->comment, Comment::AuPremierPlan);
    QVERIFY(actions.at(1)->programme.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(dessus(calculatrice) < dessus(nous), 5000);
    QTest::qWait(300);
    QCOMPARE(fenetresSciCalc().size(), 1);
}

// No SciCalc window and a program that cannot start: nothing was started,
// and the launcher says so.
void TstCalculatorLauncherWin::failed_start_is_reported()
{
    const QString absent = QDir::toNativeSeparators(QDir::temp().filePath(u"calculatrice-qui-n-existe-pas.exe"_s));
    QVERIFY(!QFileInfo::exists(absent));
    const auto a = delai::montrerCalculatrice({absent});
    QVERIFY(!a);
    QCOMPARE(a.erreur().message, u"Aucune calculatrice n'a pu être lancée (%1)."_s.arg(absent));
    QVERIFY(fenetresSciCalc().isEmpty());

    // The next program of the list is tried when one fails.
    const auto b = delai::montrerCalculatrice({absent, remplacante()});
    QVERIFY(b);
    QCOMPARE(b->comment, Comment::Lancee);
    QCOMPARE(b->programme, remplacante());
    QCOMPARE(b->pid, 0);
    QTRY_COMPARE_WITH_TIMEOUT(fenetresSciCalc().size(), 1, 10000);
}

QTEST_MAIN(TstCalculatorLauncherWin)
#include "tst_calculator_launcher_win.moc"
