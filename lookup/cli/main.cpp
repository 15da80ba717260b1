#include "address_command.h"
#include "command.h"

#include <QCoreApplication>

// The process around dravin::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // A file checked is streamed from input to output as it is read.
    if (dravin::demandeVerification(arguments))
        return dravin::executerVerification(arguments, QCoreApplication::applicationDirPath());
    return talvanie::terminer(dravin::executer(arguments, QCoreApplication::applicationDirPath()),
                              dravin::nomProgramme);
}
