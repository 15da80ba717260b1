#pragma once

#include "database.h"
#include "result.h"

#include <QList>
#include <QString>
#include <QStringList>

// Building the postal-code database from lists of rows: dravin-mkdb at build
// time, and the small bases of the tests, benchmarks and fuzz targets. The
// tools themselves only read a base (database.h).
namespace dravin {

// One line of table dravinal: a postal code and the commune it serves. A
// former commune (commune déléguée or associée, or merged or renamed), or a
// place that La Poste routes by its own name, is found by its own name and
// shown with the current commune it belongs to: "MONTIER-EN-DER (LA PORTE DU
// DER)". When no source gives that place's own code, it is found on each line
// of its current commune, and says so: "74000 ANNECY-LE-VIEUX (ANNECY : CODE
// À VÉRIFIER)".
struct Commune {
    QString dravinal;
    QString ville;             // the name the line is found by
    QString nodepartement;     // the department of the commune
    QString commune;           // for a former commune or a place, the current commune; else empty
    bool codeIncertain{false}; // the code is one of the current commune's, not known to be the place's
};

// The name a line shows: ville, and for a former commune its current commune
// in brackets, followed for a code to check by codeAVerifier.
QString nomAffiche(const Commune &c);

// The key conventions the data must meet: every code of 5 digits; every name
// not empty and in capitals, without the word ST or STE (the search reads
// them SAINT and SAINTE), without a hyphen spaced from a word (SAINTE - ANNE),
// with at most one pair of brackets, closing it (BORS (CANTON DE
// CHARENTE-SUD)), and none before its current commune's brackets; a code to
// check only on a line with its current commune; every line has a department, and a department row
// of that number unless it is a line of Corsica (prefixeCorse: the panel of
// Corsica reads no row); every department has a number and a name, and no number twice. One
// French message per offending row ("commune 12 (...) : ...", counting from 1
// in each list); empty when all is well.
QStringList verifierConventions(const QList<Commune> &communes, const QList<Departement> &departements);

// Writes a complete base at `chemin`, replacing any file there only once the
// new one is complete. Rows are taken as they are (check them first); the
// sources of the data go to table sources in their order. The error is a
// French message naming the file.
talvanie::Resultat<talvanie::Fait> ecrireBase(const QString &chemin, const QList<Commune> &communes,
                                              const QList<Departement> &departements,
                                              const QList<Source> &sources = {});

} // namespace dravin
