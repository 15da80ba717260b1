#include "binary_streams.h"
#include "command.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const dravin::Sortie s = dravin::executer(QCoreApplication::arguments().mid(1),
                                              QCoreApplication::applicationDirPath());
    dravin::fluxBinaires();
    std::fwrite(s.sortie.constData(), 1, size_t(s.sortie.size()), stdout);
    std::fwrite(s.erreur.constData(), 1, size_t(s.erreur.size()), stderr);
    return s.code;
}
