#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QStringView>

#include "command_output.h"

// delai-cli without its process: arguments in, UTF-8 texts and exit code out
// (talvanie::Sortie; 1 a computation impossible: dates not in order, too far
// apart, or off the calendar).
namespace delai {

using talvanie::Sortie;

// The program's name, as its messages give it.
inline constexpr QStringView nomProgramme = u"delai-cli";

// `arguments` without the program name; `aujourdhui` gives the year of "j/m"
// dates, `maintenant` the moment an iCalendar file is stamped with (DTSTAMP).
Sortie executer(const QStringList &arguments, QDate aujourdhui, const QDateTime &maintenant);

// The same, stamped with the present moment.
Sortie executer(const QStringList &arguments, QDate aujourdhui);

} // namespace delai
