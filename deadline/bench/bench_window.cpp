// A click on calcul, from the click to the list filled, with the window
// really shown (QT_QPA_PLATFORM=offscreen unless a platform is set).
#include "deadline_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

delai::CalculDelai *preparer(const QString &debut, const QString &fin, bool inverse)
{
    auto *f = new delai::CalculDelai;
    f->setQuitter([] {});
    f->show();
    if (!QTest::qWaitForWindowExposed(f))
        qWarning("the window was not shown");
    if (inverse)
        f->findChild<QAbstractButton *>(u"inversercalcul"_s)->click();
    f->findChild<QLineEdit *>(u"DATE1"_s)->setText(debut);
    if (inverse)
        f->findChild<QLineEdit *>(u"date2saisie"_s)->setText(fin);
    else
        f->findChild<QLineEdit *>(u"nombredejours"_s)->setText(fin);
    f->findChild<QAbstractButton *>(u"typedélai(0)"_s)->click();
    f->findChild<QAbstractButton *>(u"dernierjour(0)"_s)->click();
    return f;
}

// With `peindre`, the window is painted again before the clock stops, as the
// user will see it.
void cliquer(benchmark::State &state, delai::CalculDelai *f, bool peindre = false)
{
    auto *calcul = f->findChild<QAbstractButton *>(u"calcul"_s);
    auto *liste = f->findChild<QListWidget *>(u"listedétail"_s);
    for (auto _ : state) {
        calcul->click();
        if (peindre)
            f->repaint();
        benchmark::DoNotOptimize(liste->count());
    }
    if (liste->count() != 999)
        state.SkipWithError("the list does not hold the 999 days");
    delete f;
}

} // namespace

static void BM_calcul999JoursAvecDetail(benchmark::State &state)
{
    cliquer(state, preparer(u"01/01/2003"_s, u"999"_s, false));
}
BENCHMARK(BM_calcul999JoursAvecDetail)->Unit(benchmark::kMillisecond);

static void BM_calcul999JoursAvecDetailPeint(benchmark::State &state)
{
    cliquer(state, preparer(u"01/01/2003"_s, u"999"_s, false), true);
}
BENCHMARK(BM_calcul999JoursAvecDetailPeint)->Unit(benchmark::kMillisecond);

static void BM_calculInverse999JoursAvecDetail(benchmark::State &state)
{
    cliquer(state, preparer(u"01/01/2003"_s, u"26/09/2005"_s, true));
}
BENCHMARK(BM_calculInverse999JoursAvecDetail)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
