#include "months.h"

#include "dates.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace delai {

bool dureeAdmise(Duree duree)
{
    const int max = duree.unite == Unite::Jours ? joursMax : moisOuAnsMax;
    return duree.nombre >= 0 && duree.nombre <= max;
}

QString nomUnite(Unite unite) { return nomDe(nomsUnite, unite).toString(); }

std::optional<Unite> lireUnite(QStringView mot) { return lireNom(nomsUnite, mot, 8); }

std::optional<Duree> lireDuree(QStringView texte)
{
    // The number runs up to the first letter; the rest, spaces aside, is the unit.
    qsizetype i = 0;
    while (i < texte.size() && !texte[i].isLetter())
        ++i;
    const QStringView nombre = texte.first(i);
    const QStringView mot = texte.sliced(i).trimmed();
    Duree d;
    if (!mot.isEmpty()) {
        const std::optional<Unite> u = lireUnite(mot);
        if (!u)
            return std::nullopt;
        d.unite = *u;
    }
    const std::optional<double> valeur = lireNombre(nombre);
    if (!valeur)
        return std::nullopt;
    const std::optional<int> arrondi = arrondiPair(*valeur);
    d.nombre = arrondi ? *arrondi : *valeur > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return d;
}

QString dureeEnLettres(Duree duree)
{
    const bool pluriel = duree.nombre > 1;
    switch (duree.unite) {
    case Unite::Jours: return QString::number(duree.nombre) + (pluriel ? u" jours"_s : u" jour"_s);
    case Unite::Mois: return QString::number(duree.nombre) + u" mois"_s;
    case Unite::Ans: return QString::number(duree.nombre) + (pluriel ? u" ans"_s : u" an"_s);
    }
    return {};
}

int moisDeDistance(Distance distance)
{
    switch (distance) {
    case Distance::Aucune: return 0;
    case Distance::OutreMer: return 1;
    case Distance::Etranger: return 2;
    }
    return 0;
}

QString nomDistance(Distance distance) { return nomDe(nomsDistance, distance).toString(); }

QString libelleDistance(Distance distance) { return libelleDe(nomsDistance, distance).toString(); }

std::optional<Distance> lireDistance(QStringView nom) { return lireNom(nomsDistance, nom, 16); }

QDate ajouterMois(QDate debut, int mois)
{
    if (!dansCalendrier(debut) || mois < 0)
        return {};
    int y = 0, m = 0, d = 0;
    debut.getDate(&y, &m, &d);
    const qint64 rang = qint64(y) * 12 + (m - 1) + mois;
    if (rang / 12 > anneeMax)
        return {};
    const QDate premier(int(rang / 12), int(rang % 12) + 1, 1);
    return QDate(premier.year(), premier.month(), qMin(d, premier.daysInMonth()));
}

ResultatParcours parcoursMois(QDate debut, int mois, Regle dernierjour, bool detail, Calendrier calendrier)
{
    if (!dansCalendrier(debut))
        return Refus::DateInvalide;
    QDate jour = ajouterMois(debut, qMax(mois, 0));
    if (!jour.isValid())
        return Refus::HorsCalendrier;
    Parcours r;
    for (;;) {
        const QChar marque = marquejour(jour, calendrier);
        if (detail)
            r.jours.append({jour, marque, std::nullopt});
        if (admet(dernierjour, marque))
            break;
        if (jour == dernierJourDuCalendrier)
            return Refus::HorsCalendrier;
        jour = jour.addDays(1);
    }
    r.dernierJour = jour;
    return r;
}

} // namespace delai
