#include "backward.h"

#include "dates.h"
#include "holidays.h"

namespace delai {

QDate retirerMois(QDate date, int mois)
{
    if (!dansCalendrier(date) || mois < 0)
        return {};
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    const qint64 rang = qint64(y) * 12 + (m - 1) - mois;
    if (rang < qint64(anneeMin) * 12)
        return {};
    const QDate premier(int(rang / 12), int(rang % 12) + 1, 1);
    return QDate(premier.year(), premier.month(), qMin(d, premier.daysInMonth()));
}

talvanie::Resultat<Rebours, Refus> parcoursArebours(QDate origine, Regle typedelai, Regle dernierjour, int periode,
                                                    bool detail, Calendrier calendrier)
{
    if (!dansCalendrier(origine))
        return Refus::DateInvalide;
    Rebours r;
    if (detail)
        r.parcours.jours.reserve(qMin(qMax(periode, 0), 4000) + 8);
    // A doubtful day is read as a holiday: it is not counted and does not
    // take the act, which only moves the deadline earlier.
    const auto marque = [calendrier, &r](QDate jour) {
        if (calendrier == Calendrier::National)
            return marquejour(jour);
        if (estJourDouteux(jour, calendrier)) {
            r.parcours.douteux.append(jour);
            return QChar(u'F');
        }
        return marquejour(jour, calendrier);
    };
    const auto douteux = [&r](QDate jour) {
        return !r.parcours.douteux.isEmpty() && r.parcours.douteux.last() == jour;
    };
    QDate jour = origine;
    int compteur = 0;
    // The period's days, back to the day reached.
    while (compteur < periode) {
        if (jour <= premierJourDuCalendrier)
            return Refus::AvantCalendrier;
        jour = jour.addDays(-1);
        const QChar m = marque(jour);
        const bool compte = admet(typedelai, m);
        if (compte)
            ++compteur;
        if (detail)
            r.parcours.jours.append({jour, m, compte ? std::optional<int>(compteur) : std::nullopt, douteux(jour)});
    }
    r.atteint = jour;
    // The day reached does not count: the act is due before it, on an admitted day.
    for (;;) {
        if (jour <= premierJourDuCalendrier)
            return Refus::AvantCalendrier;
        jour = jour.addDays(-1);
        const QChar m = marque(jour);
        if (detail)
            r.parcours.jours.append({jour, m, std::nullopt, douteux(jour)});
        if (admet(dernierjour, m))
            break;
    }
    r.parcours.dernierJour = jour;
    r.parcours.compte = compteur;
    return r;
}

} // namespace delai
