#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The order of commune names (index "iville") and of the sorted result list:
// French dictionary order, computed by name_key.h. Letter case is ignored.
namespace dravin {

// The text in capitals, the French (France) way, whatever the machine's locale.
QString majuscules(QStringView texte);

// <0, 0 or >0 as `a` comes before, with or after `b`: their sort keys
// (cleTri), then, for texts whose keys are equal, their capitals. Texts that
// are the same in capitals compare equal, no others.
int comparerNoms(QStringView a, QStringView b);

// Strict order of the sorted result list ("liste triée"): comparerNoms < 0.
inline bool avantDansListe(const QString &a, const QString &b) { return comparerNoms(a, b) < 0; }

// The places of `lignes` in the order of the sorted list, each key computed
// once: the first is the index of the line that comes first. Equal lines keep
// their order.
QList<qsizetype> ordreListe(const QStringList &lignes);

} // namespace dravin
