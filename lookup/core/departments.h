#pragma once

#include <QString>
#include <QStringView>

#include "result.h"

#include <optional>

namespace dravin {

class Base;

// The three texts of the department panel: number, name, "(" prefecture ")".
struct Panneau {
    QString numero;
    QString nom;
    QString prefecture; // with its brackets: "(MARSEILLE)"
};

// The first characters of the postal codes of Corsica, which serve both its
// departments (2A and 2B): their lines need no row of table départements.
inline constexpr auto prefixeCorse = u"20";

// The department of a postal code by its first characters: three when the
// first two are "97" or "98", else two. Right for most codes, not for all: a
// code may serve communes of a neighbouring department (94390, in Essonne),
// and 97133 and 97150 are Saint-Barthélemy's and Saint-Martin's. Lines
// beginning "20" (Corsica) need no key; this gives "20" for them all the same.
QString cleDepartement(QStringView ligne);

// The panel for a result line whose department is known (a search gives each
// line's). A line of Corsica gives "2A ou 2B", "CORSE", "(AJACCIO ou BASTIA)"
// without reading the base. No value when the department has no row (a fault
// of the data): the panel stays hidden. The error is the French message when
// the file turns out damaged.
talvanie::Resultat<std::optional<Panneau>> panneauDepartement(Base &base, QStringView ligne, QStringView nodepartement);

// The panel for a text: a line as the base holds it takes its department;
// else a postal code whose lines all have one department takes it; else the
// first characters of the text (cleDepartement). No value when nothing is
// found (no line at all, or a key with no row); the error as above.
talvanie::Resultat<std::optional<Panneau>> panneauDepartement(Base &base, QStringView ligne);

} // namespace dravin
