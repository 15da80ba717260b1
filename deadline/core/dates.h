#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// Reading and writing dates and numbers the French (France) way, whatever the
// locale of the machine. Every function answers for any text.
namespace delai {

// The first and last days the tools accept: years 1 to 9999.
inline constexpr int anneeMin = 1;
inline constexpr int anneeMax = 9999;

// A date written in day/month/year order: "5/3/2003", "05-03-2003", "5.3.03",
// "5 3 2003", "5/3" (the year of `aujourdhui`), "1er mars 2003", "1 fevrier 2003".
// Two-digit years: 00-29 -> 2000s, 30-99 -> 1900s. No value for anything else.
std::optional<QDate> lireDate(QStringView texte, QDate aujourdhui = QDate::currentDate());
bool estDate(QStringView texte, QDate aujourdhui = QDate::currentDate());

// The short date form: "05/03/2003".
QString dateCourte(QDate date);

// A number in the French regional format: "1,5", "-3", "7". "1.5" and "1." are no numbers.
std::optional<double> lireNombre(QStringView texte);
bool estNombre(QStringView texte);

// A number in the French regional format with no more digits than it needs:
// 1.5 -> "1,5", 0.25 -> "0,25", 7 -> "7".
QString ecrireNombre(double valeur);

// The number at the start of a text, read with the full stop as the decimal
// separator, spaces skipped; 0 when the text does not begin with a number.
double nombreEnTete(QStringView texte);

// A value rounded to a whole number, a half going to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). No value when the result does not fit a
// signed 16-bit number, or for a value that is not finite.
std::optional<int> arrondiPair(double valeur);

} // namespace delai
