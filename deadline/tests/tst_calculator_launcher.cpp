// Runs on an X server of its own (Xvfb) with xcalc standing for the system
// calculator.
#include "window_fixture.h"

#include "calculator_launcher.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Qt::StringLiterals;
using Comment = delai::CalculatriceMontree::Comment;

namespace {

// Top-level windows with their WM_CLASS, as xwininfo lists them: the top of
// the stacking order first.
struct Fenetre {
    quint64 id;
    QString classe;
};

QList<Fenetre> fenetres()
{
    QProcess p;
    p.start(u"xwininfo"_s, {u"-root"_s, u"-children"_s});
    if (!p.waitForFinished(10000))
        return {};
    static const QRegularExpression re(uR"re(^\s*0x([0-9a-f]+) .*\("([^"]*)" "([^"]*)"\))re"_s,
                                       QRegularExpression::MultilineOption);
    QList<Fenetre> liste;
    for (const auto &m : re.globalMatch(QString::fromLocal8Bit(p.readAllStandardOutput())))
        liste.append({m.captured(1).toULongLong(nullptr, 16), m.captured(2)});
    return liste;
}

// xcalc windows, but for the one given.
int nombreDeXcalc(quint64 sauf = 0)
{
    int n = 0;
    for (const Fenetre &f : fenetres())
        n += f.classe == u"xcalc"_s && f.id != sauf;
    return n;
}

// A top-level window with xcalc's class that is never mapped, as a toolkit's
// hidden leader window is.
class FenetreCachee
{
public:
    FenetreCachee()
        : affichage(XOpenDisplay(nullptr))
    {
        if (!affichage)
            qFatal("no X display");
        fenetre = XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, 200, 200, 0, 0, 0);
        char nom[] = "xcalc";
        char genre[] = "XCalc";
        XClassHint classe{nom, genre};
        XSetClassHint(affichage, fenetre, &classe);
        XSync(affichage, False);
    }
    ~FenetreCachee()
    {
        XDestroyWindow(affichage, fenetre);
        XCloseDisplay(affichage);
    }
    FenetreCachee(const FenetreCachee &) = delete;
    FenetreCachee &operator=(const FenetreCachee &) = delete;

    quint64 id() const { return fenetre; }
    bool visible() const
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(affichage, fenetre, &a) && a.map_state != IsUnmapped;
    }

private:
    Display *affichage;
    Window fenetre = 0;
};

// Stacking place of a window (higher is nearer the top), or -1.
int place(const std::function<bool(const Fenetre &)> &quelle)
{
    const QList<Fenetre> l = fenetres();
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (quelle(l.at(i)))
            return int(l.size() - 1 - i);
    }
    return -1;
}

} // namespace

class TstCalculatorLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void starts_once_then_raises_data();
    void starts_once_then_raises();
    void no_calculator_installed();

private:
    QList<qint64> lances;
};

void TstCalculatorLauncher::initTestCase()
{
    delai::preparerApplication(*qApp);
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server (scripts/test runs this under Xvfb)");
    if (QStandardPaths::findExecutable(u"xcalc"_s).isEmpty() || QStandardPaths::findExecutable(u"xwininfo"_s).isEmpty())
        QSKIP("needs xcalc (x11-apps) and xwininfo (x11-utils)");
    if (nombreDeXcalc() != 0)
        QSKIP("an xcalc is already running on this X server");
}

void TstCalculatorLauncher::cleanup()
{
    for (const qint64 pid : std::as_const(lances))
        ::kill(pid_t(pid), SIGTERM);
    lances.clear();
    QTRY_COMPARE_WITH_TIMEOUT(nombreDeXcalc(), 0, 10000);
}

// When the hidden window with xcalc's class is made: never, before the real
// xcalc starts, or once it runs (so it sits above it in the stacking order).
enum class Cachee { Aucune, Avant, Apres };

void TstCalculatorLauncher::starts_once_then_raises_data()
{
    QTest::addColumn<Cachee>("cachee");
    QTest::newRow("no_hidden_window") << Cachee::Aucune;
    QTest::newRow("hidden_window_before_start") << Cachee::Avant;
    QTest::newRow("hidden_window_over_it") << Cachee::Apres;
}

void TstCalculatorLauncher::starts_once_then_raises()
{
    QFETCH(Cachee, cachee);
    std::unique_ptr<FenetreCachee> leurre;
    if (cachee == Cachee::Avant)
        leurre = std::make_unique<FenetreCachee>();
    const auto nombre = [&] { return nombreDeXcalc(leurre ? leurre->id() : 0); };

    BancFenetre b;
    QList<talvanie::Resultat<delai::CalculatriceMontree>> actions;
    b.fenetre.setCalculatrice([&] {
        actions.append(delai::montrerCalculatrice({u"xcalc"_s}));
        if (actions.constLast() && actions.constLast()->pid)
            lances.append(actions.constLast()->pid);
    });
    b.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.fenetre));

    b.cliquer(u"calculatrice"_s);
    QCOMPARE(actions.size(), 1);
    QVERIFY(actions.at(0));
    QCOMPARE(actions.at(0)->comment, Comment::Lancee);
    QCOMPARE(actions.at(0)->programme, QStandardPaths::findExecutable(u"xcalc"_s));
    QVERIFY(actions.at(0)->pid > 0);
    QTRY_COMPARE_WITH_TIMEOUT(nombre(), 1, 10000);
    if (cachee == Cachee::Apres)
        leurre = std::make_unique<FenetreCachee>();

    // Another window over it, then a second click.
    QWidget dessus;
    dessus.setWindowTitle(u"dessus"_s);
    dessus.resize(300, 300);
    dessus.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dessus));
    const quint64 nous = dessus.winId();
    const auto estNous = [nous](const Fenetre &f) { return f.id == nous; };
    const quint64 cache = leurre ? leurre->id() : 0;
    const auto estXcalc = [cache](const Fenetre &f) { return f.classe == u"xcalc"_s && f.id != cache; };
    QTRY_VERIFY_WITH_TIMEOUT(place(estNous) > place(estXcalc), 5000);

    b.cliquer(u"calculatrice"_s);
    QCOMPARE(actions.size(), 2);
    QVERIFY(actions.at(1));
    QCOMPARE(actions.at(1)->comment, Comment::AuPremierPlan);
    QCOMPARE(actions.at(1)->pid, 0);
    if (leurre)
        QVERIFY(!leurre->visible());
    QTRY_VERIFY_WITH_TIMEOUT(place(estXcalc) > place(estNous), 5000);
    QTest::qWait(300);
    QCOMPARE(nombre(), 1);
    if (leurre)
        QVERIFY(!leurre->visible());
}

// None running and none installed: nothing started, and the programs looked
// for named.
void TstCalculatorLauncher::no_calculator_installed()
{
    const auto a = delai::montrerCalculatrice({u"calculatrice-qui-n-existe-pas"_s, u"ni-celle-ci"_s});
    QVERIFY(!a);
    QCOMPARE(a.erreur().message,
             u"Aucune calculatrice n'est installée (calculatrice-qui-n-existe-pas, ni-celle-ci)."_s);
    QCOMPARE(nombreDeXcalc(), 0);
}

QTEST_MAIN(TstCalculatorLauncher)
#include "tst_calculator_launcher.moc"
