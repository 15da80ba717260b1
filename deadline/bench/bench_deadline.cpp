#include "deadline.h"
#include "holidays.h"
#include "months.h"
#include "regional_calendars.h"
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
        benchmark::DoNotOptimize(convertdate(FormeDate::Complete, jour));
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

// The detail lines of those 999 days, as the window, printing and delai-cli
// write them from the walk's days.
static void BM_lignesDetail999(benchmark::State &state)
{
    const ResultatParcours r = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 999, true);
    for (auto _ : state) {
        QStringList lignes = lignesDetail(r->jours);
        benchmark::DoNotOptimize(lignes);
    }
}
BENCHMARK(BM_lignesDetail999)->Unit(benchmark::kMicrosecond);

// The same walk on a regional calendar, whose days are asked for every day.
static void BM_parcoursdelai999AlsaceMoselle(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    for (auto _ : state) {
        ResultatParcours r = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 999, detail,
                                           Calendrier::AlsaceMoselle);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_parcoursdelai999AlsaceMoselle)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMicrosecond);

// A period in months with distance and detail: 999 days after two months, as
// delai-cli computes it for a party abroad.
static void BM_calculerEcheance999Etranger(benchmark::State &state)
{
    Demande d;
    d.debut = QDate(2003, 12, 24);
    d.duree = {999, Unite::Jours};
    d.type = Regle::Ouvres;
    d.calendrier = Calendrier::LaReunion;
    d.distance = Distance::Etranger;
    for (auto _ : state) {
        auto e = calculerEcheance(d, true);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_calculerEcheance999Etranger)->Unit(benchmark::kMicrosecond);

// The longest period in months: 999 years, then the last-day rule.
static void BM_parcoursMois999Ans(benchmark::State &state)
{
    for (auto _ : state) {
        ResultatParcours r = parcoursMois(QDate(1000, 2, 28), 999 * 12, Regle::Ouvres, true);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_parcoursMois999Ans)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
