#pragma once

#include "checks.h"
#include "regional_calendars.h"
#include "result.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <optional>
#include <variant>

namespace delai {

// How the days are counted, and which days may end the period.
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

// One day of the walk: its date, its mark (see marquejour), the count the
// walk reached on it when the day counted (no count for a day that did not
// count, nor for any day of a period in months or years), and whether it is
// a doubtful day of the calendar (estJourDouteux), marked as an ordinary day.
// ligneDetail (wording.h) writes it as a detail line.
struct JourParcouru {
    QDate date;
    QChar marque;
    std::optional<int> compte;
    bool douteux = false;
    friend bool operator==(const JourParcouru &, const JourParcouru &) = default;
};

// A walk that reached an admitted last day.
struct Parcours {
    QDate dernierJour;         // the last day walked
    int compte = 0;            // the final count; never more than the days walked
    QList<JourParcouru> jours; // the days walked, in walk order, when asked for
    QList<QDate> douteux;      // the doubtful days walked, in walk order, always
};

// A walk, or what stopped it: Refus::HorsCalendrier when it would have passed
// the calendar's last day, Refus::DateInvalide when a date given to it lies
// outside the calendar (see dansCalendrier).
using ResultatParcours = talvanie::Resultat<Parcours, Refus>;

// Walks the calendar from the day after `debut` (never `debut` itself): each day
// is counted by `typedelai`, kept when `detail` is set, then the stop test of
// `borne` is made; once it holds, the walk ends on the first day that
// `dernierjour` admits. A period of 0 or less ends the walk on the first
// day that `dernierjour` admits; a `Regle` outside the three values acts as
// Calendaires, so that the walk always ends. The days are marked with the
// holidays of `calendrier`: a regional holiday is marked 'F' and counts as
// one under every rule; a doubtful day is marked as an ordinary day and noted
// in `douteux`.
ResultatParcours parcoursdelai(QDate debut, Regle typedelai, Regle dernierjour, Borne borne, bool detail,
                               Calendrier calendrier = Calendrier::National);

} // namespace delai
