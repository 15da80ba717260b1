// From the start of a window's process to its window painted, against the
// floor of a bare one-label QWidget window of the same build
// (bare_window_probe): each child writes the steady clock after its first
// paint; the time here is taken just before the process is started. The bare
// window and the measured one run in turn, each first every other time, and
// "rapport" is the median of the pairs' ratios, "nu_ms" the bare window's
// median.
// - delai (delai_startup_probe), without arguments and on a regional
//   calendar as a host's tools bar may start it;
// - dravin (dravin_startup_probe), from a host's tools folder where it is
//   installed, in a settings store of its own.
// Uses QT_QPA_PLATFORM as set (offscreen when unset): under an X server,
// QT_QPA_PLATFORM=xcb.
#include "installed_host.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// dravin's probe installed in a host's tools folder, with the base.
HoteInstalle *hote()
{
    static const std::unique_ptr<HoteInstalle> h = [] {
        auto n = std::make_unique<HoteInstalle>();
        if (!n->preparer(QStringLiteral(DRAVIN_STARTUP_PROBE), QStringLiteral(DRAVIN_MDB)))
            n.reset();
        return n;
    }();
    return h.get();
}

// Seconds from the start of `programme` to its first paint, or no value.
std::optional<double> demarrage(const QString &programme, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess enfant;
    enfant.setProgram(programme);
    enfant.setArguments(arguments);
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto avant = std::chrono::steady_clock::now();
    enfant.start();
    if (!enfant.waitForFinished(30000) || enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0)
        return std::nullopt;
    const long long apres = enfant.readAllStandardOutput().trimmed().toLongLong();
    const auto debut = std::chrono::duration_cast<std::chrono::nanoseconds>(avant.time_since_epoch()).count();
    return double(apres - debut) / 1e9;
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

enum class Fenetre { Nue, Delai, Dravin };

void demarrageJusquaFenetrePeinte(benchmark::State &state, Fenetre fenetre, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString programme = QStringLiteral(DELAI_STARTUP_PROBE);
    if (fenetre == Fenetre::Dravin) {
        HoteInstalle *h = hote();
        if (!h) {
            state.SkipWithError("no host for dravin");
            return;
        }
        programme = h->programme;
        env.insert(u"XDG_CONFIG_HOME"_s, h->config);
    } else if (fenetre == Fenetre::Nue) {
        programme = QStringLiteral(BARE_WINDOW_PROBE);
    }
    std::vector<double> nues, rapports;
    bool nueDabord = true;
    for (auto _ : state) {
        // In turn, the one first one time and second the next: a start just
        // after another's end is not the same under an X server.
        std::optional<double> nue, t;
        if (nueDabord) {
            nue = demarrage(QStringLiteral(BARE_WINDOW_PROBE), {}, env);
            t = demarrage(programme, arguments, env);
        } else {
            t = demarrage(programme, arguments, env);
            nue = demarrage(QStringLiteral(BARE_WINDOW_PROBE), {}, env);
        }
        nueDabord = !nueDabord;
        if (!nue || !t) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(*t);
        nues.push_back(*nue);
        rapports.push_back(*t / *nue);
    }
    state.counters["nu_ms"] = mediane(nues) * 1e3;
    state.counters["rapport"] = mediane(rapports);
}

} // namespace

BENCHMARK_CAPTURE(demarrageJusquaFenetrePeinte, fenetre_nue, Fenetre::Nue, QStringList())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(demarrageJusquaFenetrePeinte, delai_national, Fenetre::Delai, QStringList())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(demarrageJusquaFenetrePeinte, delai_alsace_moselle, Fenetre::Delai,
                  QStringList{QStringLiteral("--calendrier"), QStringLiteral("alsace-moselle")})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(demarrageJusquaFenetrePeinte, dravin, Fenetre::Dravin, QStringList())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
