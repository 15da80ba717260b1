// The lookup window's speed and size on the national file:
// - process start to the window shown, tool installed (a child process runs
//   the program's start-up and says when the window has been painted);
// - Enter to the list filled and painted, for the largest one-character
//   prefix of each box, in each list;
// - resident memory of a child with the national file open and the largest
//   list shown.
#include "centring.h"
#include "installed_host.h"
#include "lookup_window.h"
#include "search.h"
#include "settings_store.h"
#include "startup.h"
#include "talvanie_version.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct DialoguesMuets final : talvanie::Dialogues {
    int nombre = 0;
    bool montrer(QWidget *, const talvanie::Message &m) override
    {
        ++nombre;
        std::fprintf(stderr, "%s\n", qPrintable(m.texte));
        return true;
    }
};

// A control of the window by its object name.
template <typename T>
T *controle(const QWidget &fenetre, const QString &nom)
{
    T *w = fenetre.findChild<T *>(nom);
    if (!w)
        qFatal("no control %s", qPrintable(nom));
    return w;
}

// The largest one-character prefix of a box over the national file.
QString plusGrandPrefixe(dravin::Base &base, bool code, qsizetype *nombre = nullptr)
{
    QString meilleur;
    qsizetype max = -1;
    const QString caracteres = code ? u"0123456789"_s : u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    for (QChar c : caracteres) {
        const QString p(c);
        const talvanie::Resultat<dravin::Recherche> r = code ? dravin::rechercher(base, p, {})
                                                             : dravin::rechercher(base, {}, p);
        const qsizetype n = r ? r->lignes.size() : 0;
        if (n > max) {
            max = n;
            meilleur = p;
        }
    }
    if (nombre)
        *nombre = max;
    return meilleur;
}

// A host with dravin installed in its tools bar, where this program's
// children start the window.
struct HoteDuBanc : HoteInstalle {
    // Runs this program as a child in `mode`; its lines on stdout.
    QStringList enfant(const QString &mode, qint64 *nanos = nullptr) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, config);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {mode, outils});
        // Time to the first line: the window painted.
        if (!p.waitForReadyRead(10000))
            return {};
        if (nanos)
            *nanos = t.nsecsElapsed();
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

HoteDuBanc *hote()
{
    static std::unique_ptr<HoteDuBanc> h = [] {
        auto n = std::make_unique<HoteDuBanc>();
        if (!n->preparer(QStringLiteral(DRAVIN_PROGRAM), QStringLiteral(DRAVIN_MDB)))
            n.reset();
        return n;
    }();
    return h.get();
}

void demarrageJusquaFenetre(benchmark::State &state)
{
    HoteDuBanc *h = hote();
    if (!h) {
        state.SkipWithError("no host");
        return;
    }
    for (auto _ : state) {
        qint64 nanos = 0;
        const QStringList lignes = h->enfant(u"--enfant-fenetre"_s, &nanos);
        if (lignes.value(0) != u"fenetre") {
            state.SkipWithError("the child did not show its window");
            return;
        }
        state.SetIterationTime(double(nanos) / 1e9);
    }
}

void memoire(benchmark::State &state)
{
    HoteDuBanc *h = hote();
    if (!h) {
        state.SkipWithError("no host");
        return;
    }
    QStringList lignes;
    for (auto _ : state)
        lignes = h->enfant(u"--enfant-memoire"_s);
    // "fenetre", then "VmRSS kB", "VmHWM kB", the lines listed.
    if (lignes.size() < 4) {
        state.SkipWithError("the child gave no figures");
        return;
    }
    state.counters["rss_MB"] = lignes[1].toDouble() / 1024.0;
    state.counters["pic_MB"] = lignes[2].toDouble() / 1024.0;
    state.counters["lignes"] = lignes[3].toDouble();
}

struct FenetreNationale {
    DialoguesMuets dialogues;
    dravin::CodesPostaux f{dialogues};
    QString code, commune;
    qsizetype nCode = 0, nCommune = 0;
    dravin::Recherche scanCode, scanCommune; // in the order found

    FenetreNationale()
    {
        auto o = dravin::ouvrirbase(QStringLiteral(DRAVIN_MDB));
        if (!o)
            qFatal("%s", qPrintable(o.erreur().message));
        code = plusGrandPrefixe(*o, true, &nCode);
        commune = plusGrandPrefixe(*o, false, &nCommune);
        scanCode = lignes(dravin::rechercher(*o, code, {}));
        scanCommune = lignes(dravin::rechercher(*o, {}, commune));
        f.setBase(std::move(*o));
        f.setQuitter([] {});
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qFatal("window not exposed");
    }

    static dravin::Recherche lignes(const talvanie::Resultat<dravin::Recherche> &r)
    {
        if (!r)
            qFatal("%s", qPrintable(r.erreur().message));
        return *r;
    }
};

// Enter in a box to the list filled and the window painted.
void entreeJusquaListe(benchmark::State &state, FenetreNationale &n)
{
    const bool code = state.range(0) == 0;
    const bool triee = state.range(1) == 1;
    dravin::CodesPostaux &f = n.f;
    auto *boite = controle<QLineEdit>(f, code ? u"dravinal"_s : u"ville"_s);
    {
        auto *caseTriee = controle<QCheckBox>(f, u"Check1"_s);
        const QSignalBlocker bloque(caseTriee); // no search yet
        caseTriee->setChecked(triee);
    }
    boite->setText(code ? n.code : n.commune);
    boite->setFocus();
    auto *liste = controle<QListWidget>(f, triee ? u"liste2"_s : u"liste"_s);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(boite, Qt::Key_Return);
        f.repaint(); // paints the list's visible lines, synchronously
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (liste->count() != (code ? n.nCode : n.nCommune) || !liste->isVisible()) {
            state.SkipWithError("wrong list");
            return;
        }
    }
    if (triee) {
        // The share of the core's sort in it.
        dravin::Recherche triees = code ? n.scanCode : n.scanCommune;
        triees.lignes.detach(); // a list of its own, as the window's
        QElapsedTimer t;
        t.start();
        dravin::trier(triees);
        state.counters["tri_ms"] = double(t.nsecsElapsed()) / 1e6;
        benchmark::DoNotOptimize(triees.lignes.constData());
    }
    state.SetLabel(u"%1 \"%2\", %3 lines"_s.arg(code ? u"code"_s : u"commune"_s, code ? n.code : n.commune)
                       .arg(code ? n.nCode : n.nCommune)
                       .toStdString());
}

QString statut(const char *cle)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.startsWith(cle))
            return QString::fromLatin1(ligne.mid(qsizetype(qstrlen(cle)))).trimmed().section(u' ', 0, 0);
    }
    return {};
}

// The child: the program's start-up, then the window shown; one line when it
// has been painted.
int enfant(bool mesurerMemoire, const QString &dossierProgramme)
{
    auto magasin = dravin::magasinDuSysteme();
    dravin::FichiersLocaux fichiers;
    DialoguesMuets dialogues;
    dravin::ResultatDemarrage r = dravin::demarrer({*magasin, fichiers, dialogues, dossierProgramme});
    if (!r.fenetre)
        return 1;
    dravin::CodesPostaux &f = *r.fenetre;
    talvanie::centrer(f);
    f.show();
    f.focaliserCode();

    struct Peint : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && !vu) {
                vu = true;
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
            return false;
        }
        bool vu = false;
    } peint;
    f.installEventFilter(&peint);
    QCoreApplication::exec();
    std::printf("fenetre\n");
    std::fflush(stdout);
    if (mesurerMemoire) {
        auto o = dravin::ouvrirbase(dravin::cheminBase(dossierProgramme));
        if (!o)
            qFatal("%s", qPrintable(o.erreur().message));
        qsizetype nCode = 0, nCommune = 0;
        const QString code = plusGrandPrefixe(*o, true, &nCode);
        const QString commune = plusGrandPrefixe(*o, false, &nCommune);
        auto *boite = controle<QLineEdit>(f, nCode >= nCommune ? u"dravinal"_s : u"ville"_s);
        boite->setText(nCode >= nCommune ? code : commune);
        // Both lists filled with the largest search; the sorted one shown.
        QTest::keyClick(boite, Qt::Key_Return);
        controle<QCheckBox>(f, u"Check1"_s)->setChecked(true);
        f.repaint();
        std::printf("%s\n%s\n%lld\n", qPrintable(statut("VmRSS:")), qPrintable(statut("VmHWM:")),
                    static_cast<long long>(controle<QListWidget>(f, u"liste2"_s)->count()));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1].startsWith(u"--enfant-"_s))
        return enfant(args[1] == u"--enfant-memoire", args[2]);

    benchmark::RegisterBenchmark("demarrage_jusqua_fenetre", demarrageJusquaFenetre)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    // Built at its first use, and destroyed before the application, which no
    // window may outlive.
    std::unique_ptr<FenetreNationale> nationale;
    benchmark::RegisterBenchmark("entree_jusqua_liste_peinte",
                                 [&nationale](benchmark::State &state) {
                                     if (!nationale)
                                         nationale = std::make_unique<FenetreNationale>();
                                     entreeJusquaListe(state, *nationale);
                                 })
        ->ArgNames({"commune", "triee"})
        ->Args({0, 0})
        ->Args({0, 1})
        ->Args({1, 0})
        ->Args({1, 1})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
    benchmark::RegisterBenchmark("memoire_liste_la_plus_grande", memoire)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
