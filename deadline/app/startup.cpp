#include "startup.h"

#include "window_arguments.h"

namespace delai {

ResultatDemarrage demarrer(const QStringList &arguments, talvanie::Dialogues &dialogues)
{
    const talvanie::Resultat<Calendrier> calendrier = lireArgumentsFenetre(arguments);
    if (!calendrier) {
        talvanie::Message m;
        m.icone = talvanie::Message::Icone::Erreur;
        m.boutons = talvanie::Message::Boutons::Ok;
        m.titre = titreFenetre(Calendrier::National);
        m.texte = calendrier.erreur().message;
        dialogues.montrer(nullptr, m);
        return {nullptr, statutArgumentsRefuses};
    }
    return {std::make_unique<CalculDelai>(*calendrier), 0};
}

} // namespace delai
