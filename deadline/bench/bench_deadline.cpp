#include "command.h"
#include "deadline.h"
#include "holidays.h"
#include "months.h"
#include "regional_calendars.h"
#include "walk.h"
#include "wording.h"

#include <benchmark/benchmark.h>

using namespace delai;
using namespace Qt::StringLiterals;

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

// The same walk on Saint-Martin's calendar from May 2025, which meets three
// pairs of doubtful days and notes them.
static void BM_parcoursdelai999SaintMartin(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    for (auto _ : state) {
        ResultatParcours r = parcoursdelai(QDate(2025, 5, 12), Regle::Ouvres, Regle::Ouvres, 999, detail,
                                           Calendrier::SaintMartin);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_parcoursdelai999SaintMartin)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMicrosecond);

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

// A period in months and days with detail: 36 months, then 15 working days,
// the days walked kept.
static void BM_calculerEcheance36MoisEt15Jours(benchmark::State &state)
{
    Demande d;
    d.debut = QDate(2025, 1, 31);
    d.duree = {15, Unite::Jours, 36, 0};
    d.type = Regle::Ouvres;
    d.distance = Distance::Etranger;
    for (auto _ : state) {
        auto e = calculerEcheance(d, true);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_calculerEcheance36MoisEt15Jours)->Unit(benchmark::kMicrosecond);

// Periods counted back from an event and délais francs, with detail: 999
// working days, and 36 months then 15 days.
static void BM_calculerEcheanceDecompte(benchmark::State &state, Decompte decompte, Duree duree)
{
    Demande d;
    d.debut = QDate(2031, 1, 31);
    d.duree = duree;
    d.type = duree.unite == Unite::Jours ? Regle::Ouvres : Regle::Calendaires;
    d.calendrier = Calendrier::AlsaceMoselle;
    d.decompte = decompte;
    for (auto _ : state) {
        auto e = calculerEcheance(d, true);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK_CAPTURE(BM_calculerEcheanceDecompte, avant_999_jours_ouvres, Decompte::Avant, Duree{999, Unite::Jours})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_calculerEcheanceDecompte, avant_36_mois, Decompte::Avant, Duree{36, Unite::Mois})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_calculerEcheanceDecompte, avant_36_mois_et_15_jours, Decompte::Avant,
                  Duree{15, Unite::Jours, 36, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_calculerEcheanceDecompte, franc_999_jours_ouvres, Decompte::Franc, Duree{999, Unite::Jours})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_calculerEcheanceDecompte, franc_36_mois, Decompte::Franc, Duree{36, Unite::Mois})
    ->Unit(benchmark::kMicrosecond);

// delai-cli whole, in process, with detail: reading the arguments, the
// computation and the text written, for the longest periods it is asked for.
static void BM_delaiCli(benchmark::State &state, const QStringList &arguments)
{
    const QDate aujourdhui(2025, 1, 1);
    for (auto _ : state) {
        auto s = executer(arguments, aujourdhui);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(BM_delaiCli, 36_mois_et_15_jours,
                  QStringList{u"--detail"_s, u"--type"_s, u"ouvres"_s, u"31/1/2025"_s, u"36"_s, u"mois"_s, u"et"_s,
                              u"15"_s, u"jours"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 36_mois, QStringList{u"--detail"_s, u"31/1/2025"_s, u"36 mois"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_ouvres,
                  QStringList{u"--detail"_s, u"--type"_s, u"ouvres"_s, u"24/12/2003"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, inverse_999_jours,
                  QStringList{u"--detail"_s, u"--inverse"_s, u"1/1/2003"_s, u"26/9/2005"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_json,
                  QStringList{u"--detail"_s, u"--format=json"_s, u"24/12/2003"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_ics, QStringList{u"--detail"_s, u"--format=ics"_s, u"24/12/2003"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, avant_999_jours_ouvres,
                  QStringList{u"--detail"_s, u"--avant"_s, u"--type"_s, u"ouvres"_s, u"31/1/2031"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, avant_36_mois, QStringList{u"--detail"_s, u"--avant"_s, u"31/1/2031"_s, u"36 mois"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, franc_999_jours_json,
                  QStringList{u"--detail"_s, u"--franc"_s, u"--format=json"_s, u"24/12/2003"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
// A name of 840 characters, escaped and folded, with a reminder.
BENCHMARK_CAPTURE(BM_delaiCli, avant_999_jours_ics_objet_rappel,
                  QStringList{u"--detail"_s, u"--avant"_s, u"--format=ics"_s, u"--objet"_s,
                              u"Conclusions; n° 12, \\ suite\n"_s.repeated(30), u"--rappel=3"_s, u"31/1/2031"_s,
                              u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_saint_martin,
                  QStringList{u"--detail"_s, u"--type"_s, u"ouvres"_s, u"--calendrier"_s, u"saint-martin"_s,
                              u"12/5/2025"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_saint_martin_json,
                  QStringList{u"--detail"_s, u"--format=json"_s, u"--calendrier"_s, u"saint-martin"_s, u"12/5/2025"_s,
                              u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, 999_jours_saint_pierre_et_miquelon,
                  QStringList{u"--detail"_s, u"--type"_s, u"ouvres"_s, u"--calendrier"_s, u"saint-pierre-et-miquelon"_s,
                              u"12/5/2025"_s, u"999"_s})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_delaiCli, inverse_999_jours_json,
                  QStringList{u"--detail"_s, u"--format=json"_s, u"--inverse"_s, u"1/1/2003"_s, u"26/9/2005"_s})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
