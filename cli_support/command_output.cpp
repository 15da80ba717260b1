#include "command_output.h"

#include "standard_streams.h"

using namespace Qt::StringLiterals;

namespace talvanie {

int terminer(const Sortie &s, const QString &programme)
{
    const bool sortieEcrite = ecrireSortie(s.sortie);
    bool erreurEcrite = ecrireErreur(s.erreur);
    if (!sortieEcrite)
        erreurEcrite = ecrireErreur((programme
                                     + u" : les résultats n'ont pas pu être écrits sur la sortie standard"
                                       u" (support plein ou en erreur).\n"_s)
                                        .toUtf8())
            && erreurEcrite;
    if (sortieEcrite && erreurEcrite)
        return s.code;
    return s.code == Reussi ? Echec : s.code;
}

} // namespace talvanie
