#pragma once

#include <QDate>
#include <QString>

// The French public-holiday calendar: the eleven holidays of the Code du
// travail, article L3133-1, each in the years its texts made it one
// (holidays.cpp names them), and every Sunday. Pure functions on dates;
// nothing is kept between calls.
namespace delai {

// Weekday with Sunday first: 1 = Sunday, 2 = Monday ... 7 = Saturday.
// Every weekday number of the deadline calculator follows this numbering.
int jourSemaine(QDate date); // [1, 7]; 0 for an invalid date

// Easter Sunday (Gregorian computus) of the year of `datedonnee`, for every
// year from 1583 on; earlier years get the same rule proleptically. Only the
// year of the argument is used. An invalid date gives an invalid date.
QDate jourdepaque(QDate datedonnee);

// The holiday name of the date ("Dimanche" for every Sunday), or an empty text.
QString isferie(QDate datedonnee);

// The name of the holiday of the list that the date is, a Sunday or not
// ("Noël" for 25 December 2022, a Sunday), or an empty text.
QString nomDuFerie(QDate date);

// The national list for a reader: each day, the years it is a holiday and its
// texts, as delai-cli --calendriers gives them.
QString joursNationaux();

// Monday to Friday, holidays left aside.
bool isouvre(QDate datedonnee);

// The day mark: 'F' holiday or Sunday, ' ' working weekday, 'N' Saturday that
// is no holiday (and any invalid date). Builds no text: the walk calls it for
// every day.
QChar marquejour(QDate datedonnee);

} // namespace delai
