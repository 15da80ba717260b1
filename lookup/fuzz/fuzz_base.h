#pragma once

// The small valid base of the fuzz targets that search: communes chosen for
// what the keys and the order must get right (accents, ligatures, SAINT and
// SAINTE, apostrophes, a former commune, a code to check, a line of another department, the
// same name twice).
#include "base_builder.h"
#include "database.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cstdlib>
#include <unistd.h>

namespace dravin {

using namespace Qt::StringLiterals;

inline const QList<Commune> &communesDeFuzz()
{
    static const QList<Commune> c = {
        {u"01000"_s, u"BOURG-EN-BRESSE"_s, u"01"_s, {}},
        {u"01000"_s, u"SAINT-DENIS-LÈS-BOURG"_s, u"01"_s, {}},
        {u"13001"_s, u"MARSEILLE 1ER ARRONDISSEMENT"_s, u"13"_s, {}},
        {u"20000"_s, u"AJACCIO"_s, u"2A"_s, {}},
        {u"27000"_s, u"EVREUX"_s, u"27"_s, {}},
        {u"27000"_s, u"ÉVREUX"_s, u"27"_s, {}},
        {u"27120"_s, u"ÉZY"_s, u"27"_s, {}},
        {u"27440"_s, u"ÉCOUIS"_s, u"27"_s, {}},
        {u"06360"_s, u"ÈZE"_s, u"06"_s, {}},
        {u"42000"_s, u"SAINT-ÉTIENNE"_s, u"42"_s, {}},
        {u"42100"_s, u"SAINTE-ANNE"_s, u"42"_s, {}},
        {u"85350"_s, u"L'ÎLE-D'YEU"_s, u"85"_s, {}},
        {u"59000"_s, u"LILLE"_s, u"59"_s, {}},
        {u"59000"_s, u"LILLE"_s, u"59"_s, {}},
        {u"75001"_s, u"PARIS 1ER ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"75016"_s, u"PARIS 16E ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"97100"_s, u"BASSE-TERRE"_s, u"971"_s, {}},
        {u"97133"_s, u"SAINT-BARTHÉLEMY"_s, u"977"_s, {}},
        {u"98800"_s, u"NOUMÉA"_s, u"988"_s, {}},
        {u"62000"_s, u"ŒUF-EN-TERNOIS"_s, u"62"_s, {}},
        {u"68000"_s, u"COLMAR"_s, u"68"_s, {}},
        {u"67000"_s, u"STRASBOURG"_s, u"67"_s, {}},
        {u"80000"_s, u"AMIENS"_s, u"80"_s, {}},
        {u"80100"_s, u"ABBEVILLE"_s, u"80"_s, {}},
        {u"02000"_s, u"LAON"_s, u"02"_s, {}},
        {u"02100"_s, u"SAINT-QUENTIN"_s, u"02"_s, {}},
        {u"04000"_s, u"DIGNE-LES-BAINS"_s, u"04"_s, {}},
        {u"09000"_s, u"FOIX"_s, u"09"_s, {}},
        {u"52220"_s, u"MONTIER-EN-DER"_s, u"52"_s, u"LA PORTE DU DER"_s},
        {u"74000"_s, u"ANNECY"_s, u"74"_s, {}},
        {u"74940"_s, u"ANNECY-LE-VIEUX"_s, u"74"_s, u"ANNECY"_s, true},
        {u"13540"_s, u"PUYRICARD"_s, u"13"_s, u"AIX-EN-PROVENCE"_s},
        {u"94390"_s, u"PARAY-VIEILLE-POSTE"_s, u"91"_s, {}},
        {u"02600"_s, u"CŒUVRES-ET-VALSERY"_s, u"02"_s, {}},
        {u"95290"_s, u"L'ISLE-ADAM"_s, u"95"_s, {}},
        {u"13460"_s, u"SAINTES-MARIES-DE-LA-MER"_s, u"13"_s, {}},
    };
    return c;
}

inline const QList<Departement> &departementsDeFuzz()
{
    static const QList<Departement> d = {{u"01"_s, u"AIN"_s, u"BOURG-EN-BRESSE"_s}};
    return d;
}

// A fault the fuzzer must report: the process stops where it is found.
inline void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The base of communesDeFuzz, written once into a file of this process's
// own in memory (/dev/shm where there is one) that the open base keeps
// while nothing else can reach it.
inline Base &baseDeFuzz()
{
    static Base *b = [] {
        const QString dossier = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
        const QString chemin = u"%1/fuzz_base_valide-%2.mdb"_s.arg(dossier).arg(::getpid());
        if (!ecrireBase(chemin, communesDeFuzz(), departementsDeFuzz()))
            std::abort();
        auto o = ouvrirbase(chemin);
        ::unlink(QFile::encodeName(chemin).constData());
        if (!o)
            std::abort();
        return new Base(std::move(*o));
    }();
    return *b;
}

} // namespace dravin
