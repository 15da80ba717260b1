#include "binary_streams.h"
#include "command.h"

#include <QCoreApplication>
#include <cstdio>

// The process around delai::executer: its arguments in, its bytes out.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const delai::Sortie s = delai::executer(QCoreApplication::arguments().mid(1), QDate::currentDate());
    delai::fluxBinaires();
    std::fwrite(s.sortie.constData(), 1, size_t(s.sortie.size()), stdout);
    std::fwrite(s.erreur.constData(), 1, size_t(s.erreur.size()), stderr);
    return std::fflush(stdout) == 0 ? s.code : delai::CalculImpossible;
}
