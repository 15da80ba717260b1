#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace delai {

// The date in figures or in French words:
//   0 -> 5.3.2003   1 -> 5/3/2003   2 -> 5 mars 2003   3 -> mercredi 5 mars 2003
// any other form -> as form 2. An invalid date gives the empty text.
QString convertdate(int fd, QDate txt);

// The wording of convertdate(fd, txt) written into `dest`, which holds at least
// longueurDateMax characters; gives the length written, 0 for an invalid date.
// The walk builds its detail lines this way, without a text of the wording's own.
inline constexpr qsizetype longueurDateMax = 48;
qsizetype ecrireDate(char16_t *dest, int fd, QDate txt);

// The same for a text that reads as a date (see dates.h); a text that does not
// read as a date gives the empty text.
QString convertdate(int fd, QStringView txt);

// The French name of month `mois` (1 to 12), as the wordings write it:
// "janvier" ... "décembre"; the empty view for any other number.
QStringView nomMois(int mois);

} // namespace delai
