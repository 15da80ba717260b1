#include "deadline.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

QString nomRegle(Regle regle)
{
    switch (regle) {
    case Regle::Calendaires: return u"calendaires"_s;
    case Regle::Ouvres: return u"ouvres"_s;
    case Regle::Ouvrables: return u"ouvrables"_s;
    }
    return {};
}

QString libelleRegle(Regle regle)
{
    switch (regle) {
    case Regle::Calendaires: return u"calendaires"_s;
    case Regle::Ouvres: return u"ouvrés"_s;
    case Regle::Ouvrables: return u"ouvrables"_s;
    }
    return {};
}

std::optional<Regle> lireRegle(QStringView nom)
{
    if (nom.isEmpty() || nom.size() > 16)
        return std::nullopt;
    const QString cle = sansAccents(nom);
    for (Regle r : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
        if (cle == nomRegle(r))
            return r;
    return std::nullopt;
}

talvanie::Resultat<Echeance, Refus> calculerEcheance(const Demande &d, bool detail)
{
    const int distance = moisDeDistance(d.distance);
    ResultatParcours r = Refus::DateInvalide;
    if (d.duree.unite == Unite::Jours) {
        const QDate origine = ajouterMois(d.debut, distance);
        if (!origine.isValid())
            return dansCalendrier(d.debut) ? Refus::HorsCalendrier : Refus::DateInvalide;
        r = parcoursdelai(origine, d.type, d.dernier, d.duree.nombre, detail, d.calendrier);
    } else {
        // Any count of months past the calendar's 120 000 ends off it alike.
        const qint64 mois = (d.duree.unite == Unite::Ans ? 12 * qint64(d.duree.nombre) : d.duree.nombre) + distance;
        const int borne = int(qBound(qint64(0), mois, qint64(12) * (anneeMax + 1)));
        r = parcoursMois(d.debut, borne, d.dernier, detail, d.calendrier);
    }
    if (!r)
        return r.erreur();
    Echeance e;
    e.demande = d;
    e.fin = r->dernierJour;
    e.jours = std::move(r->jours);
    return e;
}

} // namespace delai
