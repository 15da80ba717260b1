#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How a command-line program starts: its arguments and its own folder, read
// as QCoreApplication reads them, handed to the program's work.
namespace talvanie {

// The program's work: its arguments without its name, the folder of the
// running program's file (QCoreApplication::applicationDirPath()); its exit
// status.
using Programme = std::function<int(const QStringList &arguments, const QString &dossierProgramme)>;

// Runs `programme` on the process's arguments. On Linux without making a
// QCoreApplication, whose making costs as much as a short search: the
// arguments decoded as it decodes them (UTF-8, a byte that is not read as
// U+FFFD), Qt's -qmljsdebugger option taken out as it takes it out, the
// folder that of /proc/self/exe; where that folder cannot be read, as
// demarrerAvecApplication. Elsewhere as demarrerAvecApplication.
int demarrer(int argc, char **argv, const Programme &programme);

// Runs `programme` inside a QCoreApplication made of argc and argv.
int demarrerAvecApplication(int argc, char **argv, const Programme &programme);

} // namespace talvanie
