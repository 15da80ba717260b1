#pragma once

#include "database.h"

#include <QList>
#include <QString>
#include <QStringList>

// Building the postal-code database from lists of rows: dravin-mkdb at build
// time, and the small bases of the tests, benchmarks and fuzz targets. The
// tools themselves only read a base (database.h).
namespace dravin {

// One row of table dravinal.
struct Commune {
    QString dravinal;
    QString ville;
};

// The key conventions the data must meet: every code of 5 digits; every name
// not empty and in capitals; every code beginning neither "20" nor "97" has
// the department row of its first two characters, every code beginning "97"
// the row of its first three; every department has a number and a name, and
// no number twice. One French message per offending row ("ligne 12 : ...",
// counting from 1 in each list); empty when all is well.
QStringList verifierConventions(const QList<Commune> &communes, const QList<Departement> &departements);

// Writes a complete base at `chemin`, replacing any file there only once the
// new one is complete. Rows are taken as they are (check them first).
// Returns an empty text or a French message.
QString ecrireBase(const QString &chemin, const QList<Commune> &communes, const QList<Departement> &departements);

} // namespace dravin
