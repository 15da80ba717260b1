#include "holidays.h"
#include "walk.h"
#include "wording.h"

#include <benchmark/benchmark.h>

using namespace delai;

// One call per day over many years, so that every branch of the calendar and
// every Easter is met; Easter is worked out afresh at each call.
static void BM_marquejour(benchmark::State &state)
{
    const QDate debut(1990, 1, 1);
    qint64 i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(marquejour(debut.addDays(i)));
        i = (i + 1) % 40000;
    }
}
BENCHMARK(BM_marquejour);

static void BM_isferie(benchmark::State &state)
{
    const QDate debut(1990, 1, 1);
    qint64 i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(isferie(debut.addDays(i)));
        i = (i + 1) % 40000;
    }
}
BENCHMARK(BM_isferie);

static void BM_convertdate3(benchmark::State &state)
{
    const QDate jour(2003, 12, 24);
    for (auto _ : state)
        benchmark::DoNotOptimize(convertdate(3, jour));
}
BENCHMARK(BM_convertdate3);

// The longest walk the window allows in inverse mode: 999 days.
static void BM_parcoursdelai999(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    for (auto _ : state) {
        ResultatParcours r = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 999, detail);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_parcoursdelai999)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
