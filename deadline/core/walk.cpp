#include "walk.h"

#include "dates.h"
#include "holidays.h"
#include "wording.h"

namespace delai {

namespace {

bool dansCalendrier(QDate d) { return d.isValid() && d.year() >= anneeMin && d.year() <= anneeMax; }

QString ligneDetail(int compteAffiche, bool colonneVide, QChar marque, QDate jour)
{
    // The whole line in one piece: " " and up to 10 digits, two tabs, the mark, the wording.
    char16_t buf[16 + longueurDateMax];
    char16_t *p = buf;
    if (!colonneVide) {
        char16_t chiffres[12];
        int n = 0;
        unsigned v = unsigned(compteAffiche); // a count is never negative
        do {
            chiffres[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        *p++ = u' ';
        while (n > 0)
            *p++ = chiffres[--n];
    }
    *p++ = u'\t';
    *p++ = marque.unicode();
    *p++ = u'\t';
    p += ecrireDate(p, 3, jour);
    return QString(reinterpret_cast<const QChar *>(buf), p - buf);
}

ResultatParcours marcher(QDate debut, Regle typedelai, Regle dernierjour, const Borne &borne, bool detail,
                         qsizetype lignesPrevues, Calendrier calendrier)
{
    static const QDate dernierDuCalendrier(anneeMax, 12, 31);
    const int *periode = std::get_if<int>(&borne);
    const QDate *fin = std::get_if<QDate>(&borne);

    ResultatParcours r;
    if (detail)
        r.lignes.reserve(lignesPrevues);
    QDate jour = debut;
    int compteur = 0;
    int dernierListe = 0;
    for (;;) {
        if (jour >= dernierDuCalendrier) {
            r.issue = IssueParcours::HorsCalendrier;
            r.lignes.clear();
            break;
        }
        jour = jour.addDays(1);
        const QChar marque = calendrier == Calendrier::National ? marquejour(jour) : marquejour(jour, calendrier);
        if (admet(typedelai, marque))
            ++compteur;
        if (detail) {
            r.lignes.append(ligneDetail(compteur, compteur == dernierListe, marque, jour));
            dernierListe = compteur;
        }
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
    if (!dansCalendrier(debut) || (fin && !dansCalendrier(*fin))) {
        ResultatParcours r;
        r.issue = IssueParcours::DateInvalide;
        r.dernierJour = debut;
        return r;
    }

    // The walk covers at least the period or the gap, and a few days more to
    // reach an admitted last day (an Easter weekend or a Sunday before a holiday).
    const qint64 etendue = fin ? qMax<qint64>(debut.daysTo(*fin), 1) : qMax(std::get<int>(borne), 1);
    const qsizetype prevues = qsizetype(qMin<qint64>(etendue, 4000) + 8);
    // A very long walk with detail (a huge period given to the operation) is
    // first made without it: one that runs off the calendar then builds no
    // lines at all, and one that ends knows how many it needs.
    if (detail && etendue > 40000) {
        ResultatParcours essai = marcher(debut, typedelai, dernierjour, borne, false, 0, calendrier);
        if (essai.issue != IssueParcours::Termine)
            return essai;
        return marcher(debut, typedelai, dernierjour, borne, true, qsizetype(debut.daysTo(essai.dernierJour)),
                       calendrier);
    }
    return marcher(debut, typedelai, dernierjour, borne, detail, prevues, calendrier);
}

} // namespace delai
