#pragma once

#include "base_builder.h"

#include <QList>
#include <QString>

#include <utility>

// What changed between two vintages of communes.csv, as dravin-compare and
// scripts/update-data tell it.
namespace dravin {

struct Changements {
    qsizetype avant = 0; // lines of the old list
    qsizetype apres = 0; // lines of the new list
    // Lines of one list only, in their list's order.
    QList<Commune> ajoutees;
    QList<Commune> retirees;
    // Lines renamed, old and new: of the lines of one list only, those whose
    // postal code and department are the same and which are both of a current
    // commune, or both of a former one, when that code and department have
    // exactly one such line removed and one added (a commune that changed
    // its name, or a former commune whose name or current commune did).
    // Taken out of ajoutees and retirees.
    QList<std::pair<Commune, Commune>> renommees;
};

// Lines are compared whole (code, name, current commune, department), each as
// many times as a list holds it.
Changements comparerListes(const QList<Commune> &anciennes, const QList<Commune> &nouvelles);

// In French: the counts of lines before and after, then of the lines added,
// removed and renamed, each count followed by its first `premieres` lines
// ("  13001 MARSEILLE 1ER ARRONDISSEMENT, dép. 13", "  71350
// VERDUN-SUR-LE-DOUBS → VERDUN-CIEL, dép. 71") and how many more there are.
QString texteChangements(const Changements &changements, qsizetype premieres = 10);

} // namespace dravin
