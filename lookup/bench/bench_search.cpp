// The cost of opening the base and of a search, on dravin.mdb and on a base
// ten times larger. A search should cost one seek plus a step per line.
// The nearest names: the index's one reading, then a search for each of 900
// names typed with one slip (median and worst of the fastest of each over
// the runs, and the slowest of any run, in microseconds).
#include "base_builder.h"
#include "database.h"
#include "departments.h"
#include "name_slips.h"
#include "search.h"
#include "suggestions.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString cheminReel;
QString cheminGrand;

dravin::Base &base(bool grand)
{
    static std::optional<dravin::Base> reelle, grande;
    std::optional<dravin::Base> &b = grand ? grande : reelle;
    if (!b) {
        auto ouverte = dravin::ouvrirbase(grand ? cheminGrand : cheminReel);
        if (!ouverte)
            qFatal("%s", qPrintable(ouverte.erreur().message));
        b.emplace(std::move(*ouverte));
    }
    return *b;
}

// Nine more copies of every row, each in a region of its own ("X1" codes,
// names beginning "~1 ") past the real rows, so that the same prefixes find
// the same lines in a table ten times the size.
bool ecrireGrandeBase(const QString &chemin)
{
    auto reelle = dravin::ouvrirbase(cheminReel);
    if (!reelle)
        return false;
    QList<dravin::Commune> communes;
    const auto parcours = reelle->parcourirOctets(dravin::Index::Idravinal, {}, [&](const dravin::LigneOctets &l) {
        // A former commune's line is taken whole for the name it is found by.
        communes.append({.dravinal = QString::fromUtf8(l.dravinal),
                         .ville = QString::fromUtf8(l.ville),
                         .nodepartement = QString::fromUtf8(l.nodepartement),
                         .commune = {}});
        return true;
    });
    if (!parcours)
        return false;
    const qsizetype n = communes.size();
    for (int k = 1; k <= 9; ++k) {
        for (qsizetype i = 0; i < n; ++i)
            communes.append({.dravinal = u"X%1"_s.arg(k) + communes[i].dravinal,
                             .ville = u"~%1 "_s.arg(k) + communes[i].ville,
                             .nodepartement = communes[i].nodepartement,
                             .commune = {}});
    }
    QList<dravin::Departement> departements;
    for (const char *numero : {"13", "75", "974"}) {
        const auto d = reelle->departement(QString::fromLatin1(numero));
        if (!d)
            return false;
        if (*d)
            departements.append(**d);
    }
    return dravin::ecrireBase(chemin, communes, departements).ok();
}

void ouvrir(benchmark::State &etat)
{
    for (auto _ : etat) {
        auto o = dravin::ouvrirbase(cheminReel);
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(ouvrir)->Unit(benchmark::kMillisecond);

void rechercherCode(benchmark::State &etat, bool grand, const QString &code)
{
    dravin::Base &b = base(grand);
    qsizetype lignes = 0;
    for (auto _ : etat) {
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(b, code, QString());
        if (!r) {
            etat.SkipWithError(qPrintable(r.erreur().message));
            break;
        }
        lignes = r->lignes.size();
        benchmark::DoNotOptimize(r->lignes.constData());
    }
    etat.counters["lignes"] = double(lignes);
}

void rechercherCommune(benchmark::State &etat, bool grand, const QString &commune)
{
    dravin::Base &b = base(grand);
    qsizetype lignes = 0;
    for (auto _ : etat) {
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(b, QString(), commune);
        if (!r) {
            etat.SkipWithError(qPrintable(r.erreur().message));
            break;
        }
        lignes = r->lignes.size();
        benchmark::DoNotOptimize(r->lignes.constData());
    }
    etat.counters["lignes"] = double(lignes);
}

void departement(benchmark::State &etat)
{
    dravin::Base &b = base(false);
    for (auto _ : etat)
        benchmark::DoNotOptimize(dravin::panneauDepartement(b, u"97400 SAINT-DENIS"));
}
BENCHMARK(departement)->Unit(benchmark::kMicrosecond);

void lireNomsProches(benchmark::State &etat)
{
    dravin::Base &b = base(false);
    qsizetype noms = 0;
    for (auto _ : etat) {
        auto lus = dravin::NomsProches::lire(b);
        if (!lus) {
            etat.SkipWithError(qPrintable(lus.erreur().message));
            break;
        }
        noms = lus->nombreNoms();
        benchmark::DoNotOptimize(lus);
    }
    etat.counters["noms"] = double(noms);
}
BENCHMARK(lireNomsProches)->Unit(benchmark::kMillisecond);

void nomsProches(benchmark::State &etat)
{
    dravin::Base &b = base(false);
    auto lus = dravin::NomsProches::lire(b);
    if (!lus) {
        etat.SkipWithError(qPrintable(lus.erreur().message));
        return;
    }
    const QList<Faute> fautes = fautesDeFrappe(b, 900);
    std::vector<double> plusRapide(size_t(fautes.size()), std::numeric_limits<double>::max());
    double plusLent = 0;
    for (auto _ : etat) {
        for (qsizetype i = 0; i < fautes.size(); ++i) {
            const auto debut = std::chrono::steady_clock::now();
            const QList<dravin::NomProche> p = lus->proches(fautes[i].tape);
            const std::chrono::duration<double, std::micro> duree = std::chrono::steady_clock::now() - debut;
            benchmark::DoNotOptimize(p.constData());
            plusRapide[size_t(i)] = std::min(plusRapide[size_t(i)], duree.count());
            plusLent = std::max(plusLent, duree.count());
        }
    }
    std::sort(plusRapide.begin(), plusRapide.end());
    etat.counters["mediane_us"] = plusRapide[plusRapide.size() / 2];
    etat.counters["pire_us"] = plusRapide.back();
    etat.counters["pire_tous_us"] = plusLent;
    etat.SetItemsProcessed(etat.iterations() * fautes.size());
}
BENCHMARK(nomsProches)->Unit(benchmark::kMillisecond);

void enregistrer()
{
    const char *codes[] = {"13001", "750", "99", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Typed with or without accents, with any separator: the cost is that of
    // the lines found.
    const char *communes[] = {"paris 1",
                              "paris",
                              "Paris 7ème arrdt",
                              "SAINT ETIENNE CEDEX",
                              "laval",
                              "Saint-Étienne",
                              "saint etienne",
                              "ST ETIENNE",
                              "saint-é",
                              "L’ISLE",
                              "coeuvres",
                              "etretat",
                              "mar",
                              "ZZZZ",
                              "é",
                              "e",
                              "saint",
                              "st-",
                              "a",
                              "b",
                              "c",
                              "l",
                              "m",
                              "s"};
    for (bool grand : {false, true}) {
        const char *quelle = grand ? "grande" : "reelle";
        for (const char *c : codes)
            benchmark::RegisterBenchmark(("code/" + std::string(quelle) + "/" + c).c_str(), rechercherCode, grand,
                                         QString::fromUtf8(c))
                ->Unit(benchmark::kMicrosecond);
        for (const char *c : communes)
            benchmark::RegisterBenchmark(("commune/" + std::string(quelle) + "/" + c).c_str(), rechercherCommune, grand,
                                         QString::fromUtf8(c))
                ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    cheminReel = QString::fromUtf8(DRAVIN_MDB);
    QTemporaryDir dossier;
    cheminGrand = dossier.filePath(u"grande.mdb"_s);
    if (!dossier.isValid() || !ecrireGrandeBase(cheminGrand)) {
        std::fprintf(stderr, "cannot make the large base from %s\n", DRAVIN_MDB);
        return 1;
    }
    std::printf("dravin.mdb: %lld bytes; large base: %lld bytes\n", QFileInfo(cheminReel).size(),
                QFileInfo(cheminGrand).size());
    enregistrer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
