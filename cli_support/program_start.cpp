#include "program_start.h"

#include <QCoreApplication>

namespace talvanie {

int demarrerAvecApplication(int argc, char **argv, const Programme &programme)
{
    QCoreApplication app(argc, argv);
    return programme(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
}

} // namespace talvanie
