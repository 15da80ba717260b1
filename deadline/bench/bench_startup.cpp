// From the start of the delai process to its window painted: the child
// (delai_startup_probe, the program's start-up) writes the steady clock after its
// first paint; the time here is taken just before the process is started.
// Uses QT_QPA_PLATFORM as set (offscreen when unset).
#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>

static void BM_demarrageJusquaFenetreAffichee(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess enfant;
        enfant.setProgram(QStringLiteral(DELAI_STARTUP_PROBE));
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
BENCHMARK(BM_demarrageJusquaFenetreAffichee)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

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
