#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "result.h"

namespace dravin {

// RFC 4180 fields: commas, double quotes doubled inside quoted fields, CRLF
// or LF line ends, an optional byte-order mark. The rows, each of `colonnes`
// fields (of as many as the first row when `colonnes` is 0), or why not, in
// French, naming the file and the line.
talvanie::Resultat<QList<QStringList>> lireCsv(const QString &chemin, int colonnes);

} // namespace dravin
