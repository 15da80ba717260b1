#include "deadline.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

QString nomRegle(Regle regle) { return nomDe(nomsRegle, regle).toString(); }

QString libelleRegle(Regle regle) { return libelleDe(nomsRegle, regle).toString(); }

std::optional<Regle> lireRegle(QStringView nom) { return lireNom(nomsRegle, nom, 16); }

Echeance calculerEcheance(const Demande &d, bool detail)
{
    Echeance e;
    e.demande = d;
    const int distance = moisDeDistance(d.distance);
    ResultatParcours r;
    if (d.duree.unite == Unite::Jours) {
        const QDate origine = ajouterMois(d.debut, distance);
        if (!origine.isValid()) {
            e.issue = d.debut.isValid() && d.debut.year() >= anneeMin && d.debut.year() <= anneeMax
                ? IssueParcours::HorsCalendrier
                : IssueParcours::DateInvalide;
            return e;
        }
        r = parcoursdelai(origine, d.type, d.dernier, d.duree.nombre, detail, d.calendrier);
        e.premierJourDetail = origine.addDays(1);
    } else {
        // Any count of months past the calendar's 120 000 ends off it alike.
        const qint64 mois = (d.duree.unite == Unite::Ans ? 12 * qint64(d.duree.nombre) : d.duree.nombre) + distance;
        const int borne = int(qBound(qint64(0), mois, qint64(12) * (anneeMax + 1)));
        r = parcoursMois(d.debut, borne, d.dernier, detail, d.calendrier);
        e.premierJourDetail = ajouterMois(d.debut, borne);
    }
    e.issue = r.issue;
    if (r.issue != IssueParcours::Termine) {
        e.premierJourDetail = {};
        return e;
    }
    e.fin = r.dernierJour;
    e.lignes = r.lignes;
    return e;
}

QList<JourDetail> joursDetail(QDate premier, const QStringList &lignes)
{
    QList<JourDetail> jours;
    jours.reserve(lignes.size());
    QDate jour = premier;
    for (const QString &ligne : lignes) {
        // The count column (empty, or a space and the count), a tab, the mark, a tab, the wording.
        const qsizetype tab = ligne.indexOf(u'\t');
        JourDetail j{jour, tab >= 0 && tab + 1 < ligne.size() ? ligne.at(tab + 1) : QChar(), std::nullopt};
        bool ok = false;
        const int compte = QStringView(ligne).first(qMax<qsizetype>(tab, 0)).trimmed().toInt(&ok);
        if (ok)
            j.compte = compte;
        jours.append(j);
        jour = jour.addDays(1);
    }
    return jours;
}

} // namespace delai
