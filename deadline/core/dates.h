#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// Reading and writing dates and numbers the French (France) way, whatever the
// locale of the machine. Every function answers for any text.
namespace delai {

// The calendar the tools know, the one home of its ends: the years 1 to
// 9999, from 1 January of year 1 to 31 December 9999. No walk passes its last
// day, no date outside it is read, and the messages that name its end take
// it from here.
inline constexpr int anneeMin = 1;
inline constexpr int anneeMax = 9999;
inline const QDate premierJourDuCalendrier{anneeMin, 1, 1};
inline const QDate dernierJourDuCalendrier{anneeMax, 12, 31};

// Whether a date is a valid day of the calendar.
inline bool dansCalendrier(QDate date)
{
    return date.isValid() && date >= premierJourDuCalendrier && date <= dernierJourDuCalendrier;
}

// A date written in day/month/year order: "5/3/2003", "05-03-2003", "5.3.03",
// "5 3 2003", "5/3" (the year of `aujourdhui`), "1er mars 2003", "1 fevrier 2003".
// Between two parts: spaces, with at most one of / - . among them. The day and
// the month have 1 or 2 digits, the month may be its French name (any case,
// accents or none); the year has 1 or 2 digits (00-29 -> 2000s, 30-99 -> 1900s)
// or 3 or 4 ("0999" is 999). Spaces around are ignored. No value for anything
// else: impossible dates, years outside 1-9999, a time of day, a weekday name.
std::optional<QDate> lireDate(QStringView texte, QDate aujourdhui = QDate::currentDate());
bool estDate(QStringView texte, QDate aujourdhui = QDate::currentDate());

// A word in lower case without accents, so that "Février", "fevrier" and
// "FÉVRIER" meet; every reader of French words here compares them so.
QString sansAccents(QStringView mot);

// The short date form: "05/03/2003".
QString dateCourte(QDate date);

// A number in the French regional format: "1,5", "-3", "+3", "007", " 7 ",
// "1," and ",5". "1.5", "1.", ".5", exponents, thousands separators and digits
// of other scripts are no numbers, nor is a value beyond the range of a double.
std::optional<double> lireNombre(QStringView texte);
bool estNombre(QStringView texte);

// A number in the French regional format with no more digits than it needs:
// 1.5 -> "1,5", 0.25 -> "0,25", 7 -> "7", -0 -> "0"; never an exponent. The
// empty text for an infinite value or not-a-number.
QString ecrireNombre(double valeur);

// The number at the start of a text, read with the full stop as the decimal
// separator, blanks (space, tab, line break) skipped anywhere, an optional sign
// first: "1.5" -> 1.5, "1,5" -> 1, ".25" -> 0.25, "1 2" -> 12, "12a" -> 12. No
// exponent is read. 0 when the text does not begin with a number, or when the
// number is beyond the range of a double. Never -0.
double nombreEnTete(QStringView texte);

// A value rounded to a whole number, a half going to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). No value when the result does not fit a
// signed 16-bit number, or for a value that is not finite.
std::optional<int> arrondiPair(double valeur);

} // namespace delai
