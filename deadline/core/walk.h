#pragma once

#include "regional_calendars.h"

#include <QChar>
#include <QDate>
#include <QStringList>
#include <variant>

namespace delai {

// How the days are counted, and which days may end the period. The values are
// those of the option groups of the window.
enum class Regle : int {
    Calendaires = 0, // every day
    Ouvres = 1,      // days marked ' '
    Ouvrables = 2,   // days not marked 'F'
};

// Whether a day of that mark counts under the rule, or may end the period; a
// rule outside the three values admits every day.
bool admet(Regle regle, QChar marque);

// Forward mode stops on a period (a count of days); inverse mode on an end date.
using Borne = std::variant<int, QDate>;

enum class IssueParcours {
    Termine,        // the walk reached an admitted last day
    HorsCalendrier, // the walk would have passed 31 December 9999
    DateInvalide,   // the start date, or the end date of inverse mode, is invalid
                    // or outside the years 1 to 9999
};

// Unless the walk ended (Termine), the last day and the count say how far it
// went and no detail line is given.
struct ResultatParcours {
    IssueParcours issue = IssueParcours::Termine;
    QDate dernierJour;  // the last day walked
    int compte = 0;     // the final count; never more than the days walked
    QStringList lignes; // the detail lines, in walk order, when asked for
};

// Walks the calendar from the day after `debut` (never `debut` itself): each day
// is counted by `typedelai`, listed when `detail` is set, then the stop test of
// `borne` is made; once it holds, the walk ends on the first day that
// `dernierjour` admits. A detail line is: the count column (empty when the day
// did not count, else a space and the count), a tab, the day mark, a tab, the
// wording of the day (form 3). A period of 0 or less ends the walk on the first
// day that `dernierjour` admits; a `Regle` outside the three values acts as
// Calendaires, so that the walk always ends. The days are marked with the
// holidays of `calendrier`: a regional holiday is marked 'F' and counts as
// one under every rule.
ResultatParcours parcoursdelai(QDate debut, Regle typedelai, Regle dernierjour, Borne borne, bool detail,
                               Calendrier calendrier = Calendrier::National);

} // namespace delai
