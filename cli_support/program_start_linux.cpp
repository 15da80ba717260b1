#include "program_start.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace talvanie {

namespace {

// The arguments after the program's name as QCoreApplication::arguments()
// gives them: each read with QString::fromLocal8Bit (UTF-8 on Linux), and
// without Qt's own option for a QML debugger, which it takes out
// ("-qmljsdebugger=V", "--qmljsdebugger=V", or the name alone and the
// argument after it, but for the last argument).
QStringList argumentsDuProcessus(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        if (argv[i][0] == '-') {
            const char *nom = argv[i][1] == '-' ? argv[i] + 1 : argv[i];
            if (std::strncmp(nom, "-qmljsdebugger=", 15) == 0)
                continue;
            if (std::strcmp(nom, "-qmljsdebugger") == 0 && i < argc - 1) {
                ++i;
                continue;
            }
        }
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace

int demarrer(int argc, char **argv, const Programme &programme)
{
    // The program's own file, its links followed, as applicationFilePath()
    // reads it; a file deleted since the start has none.
    const std::unique_ptr<char, decltype(&std::free)> fichier(::realpath("/proc/self/exe", nullptr), &std::free);
    if (!fichier)
        return demarrerAvecApplication(argc, argv, programme);
    return programme(argumentsDuProcessus(argc, argv), QFileInfo(QFile::decodeName(fichier.get())).path());
}

} // namespace talvanie
