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
    // A full disk or a closed pipe loses the results: say so rather than end as if they were written.
    const bool ecrite = std::fwrite(s.sortie.constData(), 1, size_t(s.sortie.size()), stdout) == size_t(s.sortie.size())
        && std::fflush(stdout) == 0 && !std::ferror(stdout);
    std::fwrite(s.erreur.constData(), 1, size_t(s.erreur.size()), stderr);
    if (!ecrite) {
        std::fputs("dravin-cli : les résultats n'ont pas pu être écrits sur la sortie standard"
                   " (support plein ou en erreur).\n",
                   stderr);
        return s.code == 0 ? 1 : s.code;
    }
    return s.code;
}
