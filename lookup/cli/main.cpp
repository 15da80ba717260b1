#include "command.h"

#include <QCoreApplication>

// The process around dravin::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return talvanie::terminer(
        dravin::executer(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath()),
        dravin::nomProgramme);
}
