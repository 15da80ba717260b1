#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>

// delai-cli without its process: arguments in, UTF-8 texts and exit code out.
namespace delai {

enum CodeSortie : int {
    Reussi = 0,
    CalculImpossible = 1, // dates not in order, too far apart, or off the calendar
    ArgumentInvalide = 2,
};

struct Sortie {
    int code = Reussi;
    QByteArray sortie; // for stdout, UTF-8, "\n" line ends
    QByteArray erreur; // for stderr, the same
};

// `arguments` without the program name; `aujourdhui` gives the year of "j/m"
// dates, `maintenant` the moment an iCalendar file is stamped with (DTSTAMP).
Sortie executer(const QStringList &arguments, QDate aujourdhui, const QDateTime &maintenant);

// The same, stamped with the present moment.
Sortie executer(const QStringList &arguments, QDate aujourdhui);

} // namespace delai
