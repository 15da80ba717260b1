#pragma once

#include "regional_calendars.h"
#include "result.h"

#include <QStringList>

// What delai's command line may say: the calendar its window walks. The
// host's tools bar passes a slot's PARAM as these arguments.
//   delai [--calendrier NOM | --calendrier=NOM]
namespace delai {

// The calendar the arguments name (the arguments after the program's name):
// national without any; a name as delai-cli reads it (lireCalendrier: any
// case, with or without accents), given once. An empty argument, as a host
// may pass for an empty PARAM, is none. Anything else (a repeat, a value that
// is another option) is refused, in delai-cli's words, in a French sentence
// that names the known calendars.
talvanie::Resultat<Calendrier> lireArgumentsFenetre(const QStringList &arguments);

} // namespace delai
