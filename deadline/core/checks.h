#pragma once

#include "walk.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// What a computation refuses, with the texts that say so: the window shows
// one in its message box, delai-cli writes the other on its error output.
namespace delai {

// The widest gap, in days, between the two dates of inverse mode.
inline constexpr qint64 ecartMaxInverse = 999;

enum class Refus {
    Aucun,
    DatesNonCroissantes, // inverse mode: the end date comes before the start date
    DatesTropEloignees,  // inverse mode: more than ecartMaxInverse days apart
    HorsCalendrier,      // the walk would have passed 31 December 9999
    DateInvalide,        // a date given to the walk lies outside the years 1 to 9999
};

struct Verdict {
    Refus refus = Refus::Aucun;
    QString texteFenetre; // the window's message; empty when nothing is refused
    QString texteCli;     // delai-cli's error line, without its line end; likewise

    bool accepte() const { return refus == Refus::Aucun; }
};

// The two dates of inverse mode: in order (equal dates are), and at most
// ecartMaxInverse days apart. Dates out of order are refused as such, however
// far apart they are.
Verdict verifierEcart(QDate debut, QDate fin);

// The end of a walk: refused unless it reached an admitted last day.
Verdict verifierParcours(IssueParcours issue);

// The period a free day count gives: a number in the French format (see
// lireNombre) of at least 1, rounded half to even. No value for the empty
// text, for anything that is no such number, or for a count that rounds
// beyond 32767.
std::optional<int> lireNombreDeJours(QStringView texte);

} // namespace delai
