// From the start of the delai process to its window painted: the child
// (delai_startup_probe, the program's start-up) writes the steady clock after its
// first paint; the time here is taken just before the process is started.
// Uses QT_QPA_PLATFORM as set (offscreen when unset). Without arguments, and on
// a regional calendar as a host's tools bar may start it.
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>

static void BM_demarrageJusquaFenetreAffichee(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess enfant;
        enfant.setProgram(QStringLiteral(DELAI_STARTUP_PROBE));
        enfant.setArguments(arguments);
        const auto avant = std::chrono::steady_clock::now();
        enfant.start();
        if (!enfant.waitForFinished(30000) || enfant.exitCode() != 0) {
            state.SkipWithError("delai_startup_probe failed");
            return;
        }
        const long long apres = enfant.readAllStandardOutput().trimmed().toLongLong();
        const auto debut = std::chrono::duration_cast<std::chrono::nanoseconds>(avant.time_since_epoch()).count();
        state.SetIterationTime(double(apres - debut) / 1e9);
    }
}
BENCHMARK_CAPTURE(BM_demarrageJusquaFenetreAffichee, national, QStringList())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_demarrageJusquaFenetreAffichee, alsace_moselle,
                  QStringList{QStringLiteral("--calendrier"), QStringLiteral("alsace-moselle")})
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
