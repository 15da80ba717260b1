#include "command.h"
#include "standard_streams.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The process around dravin::executer: its arguments in, its bytes out.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const dravin::Sortie s = dravin::executer(QCoreApplication::arguments().mid(1),
                                              QCoreApplication::applicationDirPath());
    // A full disk or a closed pipe loses the results: say so rather than end as if they were written.
    const bool ecrite = talvanie::ecrireSortie(s.sortie);
    talvanie::ecrireErreur(s.erreur);
    if (!ecrite) {
        talvanie::ecrireErreur(u"dravin-cli : les résultats n'ont pas pu être écrits sur la sortie standard"
                               u" (support plein ou en erreur).\n"_s.toUtf8());
        return s.code == 0 ? 1 : s.code;
    }
    return s.code;
}
