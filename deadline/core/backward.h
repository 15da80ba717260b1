#pragma once

#include "regional_calendars.h"
#include "result.h"
#include "walk.h"

#include <QDate>
#include <QList>

// Periods counted backwards from an event ("au moins huit jours avant
// l'audience"). The Cour de cassation holds them francs: neither the event's
// day nor the day the count reaches counts (Civ. 2e, 20 octobre 2005,
// n° 04-10.138), so the act is due at the latest the day before the day
// reached; and art. 642 of the Code de procédure civile, which carries a last
// day that is a Saturday, Sunday or holiday on to the next working day, does
// not apply to them (Civ. 2e, 4 février 1998, n° 96-13.391): such a day moves
// the deadline earlier, to the admitted day before it, never later.
namespace delai {

// The day `mois` months before `date`: the day of the same number in the
// month reached, or that month's last day when it has none (31/03/2025 - 1
// -> 28/02/2025; 29/02/2024 - 12 -> 28/02/2023), the earlier of the two
// readings, the safe one for a period that must be over before an event. An
// invalid date when `date` is invalid or outside the calendar, when `mois`
// is negative, or when the month reached is before the calendar's first month.
QDate retirerMois(QDate date, int mois);

// A walk backwards, and the day its count reached.
struct Rebours {
    QDate atteint;     // the day the count reaches: it does not count either
    Parcours parcours; // dernierJour: the deadline; compte: the days counted
};

// A walk backwards: from the day before `origine` (never `origine` itself),
// each day is counted by `typedelai` until the count reaches `periode`, on
// the day reached (`origine` itself for a period of 0 or less); then from the
// day before the day reached, the first day that `dernierjour` admits is the
// last day on which the act may be done. With `detail`, the days walked in
// walk order, from the latest to the earliest; the days past the day reached
// have no count, since they lie outside the period. A walk that would pass
// the calendar's first day is refused as AvantCalendrier, an `origine`
// outside the calendar as DateInvalide.
talvanie::Resultat<Rebours, Refus> parcoursArebours(QDate origine, Regle typedelai, Regle dernierjour, int periode,
                                                    bool detail, Calendrier calendrier = Calendrier::National);

} // namespace delai
