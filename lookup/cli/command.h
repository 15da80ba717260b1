#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "command_output.h"

// dravin-cli without its process: arguments in, UTF-8 texts and exit code out
// (talvanie::Sortie; 1 a base unusable or no department).
namespace dravin {

using talvanie::Sortie;

// The program's name, as its messages give it.
inline constexpr QStringView nomProgramme = u"dravin-cli";

// `arguments` without the program name; without --base, the base is the one
// in `dossierProgramme` (the running program's folder).
Sortie executer(const QStringList &arguments, const QString &dossierProgramme);

} // namespace dravin
