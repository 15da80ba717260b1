#include "walk.h"

#include "dates.h"
#include "holidays.h"

namespace delai {

namespace {

// The walk once its dates are known to lie in the calendar.
ResultatParcours marcher(QDate debut, Regle typedelai, Regle dernierjour, const Borne &borne, bool detail,
                         qsizetype joursPrevus, Calendrier calendrier)
{
    const int *periode = std::get_if<int>(&borne);
    const QDate *fin = std::get_if<QDate>(&borne);

    Parcours r;
    if (detail)
        r.jours.reserve(joursPrevus);
    QDate jour = debut;
    int compteur = 0;
    for (;;) {
        if (jour >= dernierJourDuCalendrier)
            return Refus::HorsCalendrier;
        jour = jour.addDays(1);
        const QChar marque = calendrier == Calendrier::National ? marquejour(jour) : marquejour(jour, calendrier);
        const bool compte = admet(typedelai, marque);
        if (compte)
            ++compteur;
        const bool douteux = calendrier != Calendrier::National && estJourDouteux(jour, calendrier);
        if (douteux)
            r.douteux.append(jour);
        if (detail)
            r.jours.append({jour, marque, compte ? std::optional<int>(compteur) : std::nullopt, douteux});
        const bool atteint = periode ? compteur >= *periode : jour >= *fin;
        if (atteint && admet(dernierjour, marque))
            break;
    }
    r.dernierJour = jour;
    r.compte = compteur;
    return r;
}

} // namespace

bool admet(Regle regle, QChar marque)
{
    switch (regle) {
    case Regle::Ouvres: return marque == u' ';
    case Regle::Ouvrables: return marque != u'F';
    case Regle::Calendaires: break;
    }
    return true; // any other value counts every day, so that the walk always ends
}

ResultatParcours parcoursdelai(QDate debut, Regle typedelai, Regle dernierjour, Borne borne, bool detail,
                               Calendrier calendrier)
{
    const QDate *fin = std::get_if<QDate>(&borne);
    if (!dansCalendrier(debut) || (fin && !dansCalendrier(*fin)))
        return Refus::DateInvalide;

    // The walk covers at least the period or the gap, and a few days more to
    // reach an admitted last day (an Easter weekend or a Sunday before a holiday).
    const qint64 etendue = fin ? qMax<qint64>(debut.daysTo(*fin), 1) : qMax(std::get<int>(borne), 1);
    const qsizetype prevus = qsizetype(qMin<qint64>(etendue, 4000) + 8);
    // A very long walk with detail (a huge period given to the operation) is
    // first made without it: one that runs off the calendar then keeps no
    // days at all, and one that ends knows how many it keeps.
    if (detail && etendue > 40000) {
        ResultatParcours essai = marcher(debut, typedelai, dernierjour, borne, false, 0, calendrier);
        if (!essai)
            return essai;
        return marcher(debut, typedelai, dernierjour, borne, true, qsizetype(debut.daysTo(essai->dernierJour)),
                       calendrier);
    }
    return marcher(debut, typedelai, dernierjour, borne, detail, prevus, calendrier);
}

} // namespace delai
