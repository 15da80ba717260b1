#include "command.h"
#include "standard_streams.h"

#include <QCoreApplication>

// The process around dravin::executer: its arguments in, its bytes out.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const dravin::Sortie s = dravin::executer(QCoreApplication::arguments().mid(1),
                                              QCoreApplication::applicationDirPath());
    talvanie::ecrireSortie(s.sortie);
    talvanie::ecrireErreur(s.erreur);
    return s.code;
}
