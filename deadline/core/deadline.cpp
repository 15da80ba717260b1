#include "deadline.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

QString nomRegle(Regle regle) { return nomDe(nomsRegle, regle).toString(); }

QString libelleRegle(Regle regle) { return libelleDe(nomsRegle, regle).toString(); }

std::optional<Regle> lireRegle(QStringView nom) { return lireNom(nomsRegle, nom, 16); }

talvanie::Resultat<Echeance, Refus> calculerEcheance(const Demande &d, bool detail)
{
    // Any count of months past the calendar's 120 000 ends off it alike.
    const qint64 mois = moisDeDuree(d.duree) + moisDeDistance(d.distance);
    const int borne = int(qBound(qint64(0), mois, qint64(12) * (anneeMax + 1)));
    ResultatParcours r = Refus::DateInvalide;
    if (d.duree.unite == Unite::Jours) {
        const QDate origine = ajouterMois(d.debut, borne);
        if (!origine.isValid())
            return dansCalendrier(d.debut) ? Refus::HorsCalendrier : Refus::DateInvalide;
        r = parcoursdelai(origine, d.type, d.dernier, d.duree.nombre, detail, d.calendrier);
    } else {
        r = parcoursMois(d.debut, borne, d.dernier, detail, d.calendrier);
    }
    if (!r)
        return r.erreur();
    Echeance e;
    e.demande = d;
    e.fin = r->dernierJour;
    e.jours = std::move(r->jours);
    e.douteux = std::move(r->douteux);
    return e;
}

} // namespace delai
