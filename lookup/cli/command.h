#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// dravin-cli without its process: arguments in, UTF-8 texts and exit code out.
namespace dravin {

struct Sortie {
    int code = 0;      // 0 done, 1 base unusable or no department, 2 usage (1 too when stdout fails)
    QByteArray sortie; // for stdout, UTF-8, "\n" line ends
    QByteArray erreur; // for stderr, the same
};

// `arguments` without the program name; without --base, the base is the one
// in `dossierProgramme` (the running program's folder).
Sortie executer(const QStringList &arguments, const QString &dossierProgramme);

} // namespace dravin
