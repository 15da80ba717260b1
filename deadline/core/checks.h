#pragma once

#include "result.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// What a computation refuses, and the texts that say so: the window shows
// one in its message box, delai-cli writes the other on its error output.
namespace delai {

// The widest gap, in days, between the two dates of inverse mode.
inline constexpr qint64 ecartMaxInverse = 999;

// Why a computation gives no date; the error of a walk (ResultatParcours,
// walk.h) and of the check of inverse mode's dates.
enum class Refus {
    DatesNonCroissantes, // inverse mode: the end date comes before the start date
    DatesTropEloignees,  // inverse mode: more than ecartMaxInverse days apart
    HorsCalendrier,      // the walk would have passed the calendar's last day
    DateInvalide,        // a date given to the walk lies outside the calendar
    AvantCalendrier,     // a walk backwards would have passed the calendar's first day
};

// The window's message for a refusal; for DatesNonCroissantes it asks
// whether to swap the dates. The texts that name the calendar's last day
// take it from dates.h.
QString texteFenetre(Refus refus);

// delai-cli's error line for a refusal, without its line end; it names the
// widest gap of inverse mode, where the window's message does not.
QString texteCli(Refus refus);

// The two dates of inverse mode: in order (equal dates are), and at most
// ecartMaxInverse days apart. Dates out of order are refused as such, however
// far apart they are.
talvanie::Resultat<talvanie::Fait, Refus> verifierEcart(QDate debut, QDate fin);

// The period a free day count gives: a number in the French format (see
// lireNombre) of at least 1, rounded half to even. No value for the empty
// text, for anything that is no such number, or for a count that rounds
// beyond 32767.
std::optional<int> lireNombreDeJours(QStringView texte);

// What the window writes into the free count's box when the user leaves it,
// in two steps: `lu`, the number at the start of the text (nombreEnTete)
// written the French way and cut to `place` characters, unless the text was
// longer (a count written by inverse mode, which a cut would change); then
// `retenu`, "1" when `lu` reads as zero, else `lu` again.
struct NombreReecrit {
    QString lu;
    QString retenu;
};
NombreReecrit reecrireNombreDeJours(QStringView texte, qsizetype place = 3);

} // namespace delai
