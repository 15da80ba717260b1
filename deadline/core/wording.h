#pragma once

#include "walk.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace delai {

// The forms of a date's wording.
enum class FormeDate : int {
    Points = 0,    // 5.3.2003
    Barres = 1,    // 5/3/2003
    EnLettres = 2, // 5 mars 2003
    Complete = 3,  // mercredi 5 mars 2003
};

// The date in figures or in French words, in the form `forme`; a value
// outside the four forms words the date as EnLettres. An invalid date gives
// the empty text.
QString convertdate(FormeDate forme, QDate txt);

// The same for a text that reads as a date (see dates.h); a text that does not
// read as a date gives the empty text.
QString convertdate(FormeDate forme, QStringView txt);

// The French name of month `mois` (1 to 12), as the wordings write it:
// "janvier" ... "décembre"; the empty view for any other number.
QStringView nomMois(int mois);

// The detail line of a walked day, the one form in which the window lists
// it, the printer prints it and delai-cli writes it: the count column (empty
// for a day without a count, else a space and the count), a tab, the day's
// mark, a tab, the day in the Complete form; a doubtful day (see
// estJourDouteux) has a tab and "douteux" after it:
//   " 7\t \tmardi 6 janvier 2004", "\tF\tjeudi 1 janvier 2004",
//   " 3\t \tmercredi 27 mai 2026\tdouteux".
QString ligneDetail(const JourParcouru &jour);

// The detail lines of the days, in their order.
QStringList lignesDetail(const QList<JourParcouru> &jours);

// The line that tells of a doubtful day the walk met, for delai-cli's text
// output: "Jour douteux : mercredi 27 mai 2026 (abolition de l'esclavage à
// Saint-Martin : … ; compté comme un jour ordinaire)"; the empty text for a
// day that is not doubtful in the calendar.
QString ligneDouteux(QDate date, Calendrier calendrier, LectureDouteux lecture = LectureDouteux::Ordinaire);

// A text quoted as the messages quote what the user gave: « texte ».
inline QString cite(const QString &texte) { return QStringLiteral("« ") + texte + QStringLiteral(" »"); }

} // namespace delai
