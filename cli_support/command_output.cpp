#include "command_output.h"

#include "standard_streams.h"

using namespace Qt::StringLiterals;

namespace talvanie {

QString texteEchec(QStringView programme, const QString &message)
{
    return programme.toString() + u" : "_s + message + u'\n';
}

QString texteRefus(QStringView programme, const QString &message)
{
    return texteEchec(programme, message) + u"Essayez « "_s + programme.toString() + u" --help ».\n"_s;
}

int terminer(const Sortie &s, QStringView programme)
{
    const bool sortieEcrite = ecrireSortie(s.sortie);
    bool erreurEcrite = ecrireErreur(s.erreur);
    if (!sortieEcrite)
        erreurEcrite = ecrireErreur(texteEchec(programme,
                                               u"les résultats n'ont pas pu être écrits sur la sortie"
                                               u" standard (support plein ou en erreur)."_s)
                                        .toUtf8())
            && erreurEcrite;
    if (sortieEcrite && erreurEcrite)
        return s.code;
    return s.code == Reussi ? Echec : s.code;
}

} // namespace talvanie
