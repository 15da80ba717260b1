#pragma once

#include <QString>
#include <QStringList>

namespace dravin {

// dravin-cli on its arguments (the program name first); writes to stdout and
// stderr and gives the exit code: 0 done, 1 base unusable or no department,
// 2 usage.
int lancerCli(const QStringList &arguments, const QString &dossierProgramme);

} // namespace dravin
