#include "command.h"
#include "standard_streams.h"

#include <QCoreApplication>
#include <QDateTime>

// The process around delai::executer: its arguments in, its bytes out. An
// output that cannot be written (a full disk, a closed pipe) ends with a
// message on the error output and the exit code 1, never as a success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const delai::Sortie s = delai::executer(QCoreApplication::arguments().mid(1), QDate::currentDate(),
                                            QDateTime::currentDateTimeUtc());
    const bool sortieEcrite = talvanie::ecrireSortie(s.sortie);
    bool erreurEcrite = talvanie::ecrireErreur(s.erreur);
    if (!sortieEcrite)
        erreurEcrite = talvanie::ecrireErreur(QByteArrayLiteral("\xc3\x89"
                                                                "criture impossible sur la sortie standard\n"))
            && erreurEcrite;
    return sortieEcrite && erreurEcrite ? s.code : delai::CalculImpossible;
}
