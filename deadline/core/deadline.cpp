#include "deadline.h"

#include "backward.h"
#include "dates.h"
#include "holidays.h"
#include "wording.h"

using namespace Qt::StringLiterals;

namespace delai {

QString nomRegle(Regle regle) { return nomDe(nomsRegle, regle).toString(); }

QString libelleRegle(Regle regle) { return libelleDe(nomsRegle, regle).toString(); }

std::optional<Regle> lireRegle(QStringView nom) { return lireNom(nomsRegle, nom, 16); }

QString nomDecompte(Decompte decompte) { return nomDe(nomsDecompte, decompte).toString(); }

talvanie::Resultat<QString> lireObjet(QStringView texte)
{
    const QStringView objet = texte.trimmed();
    if (objet.isEmpty())
        return talvanie::Erreur{u"Objet vide : il nomme l'échéance (« Appel », « Conclusions »)"_s};
    qsizetype caracteres = 0;
    for (qsizetype i = 0; i < objet.size(); ++i) {
        const QChar c = objet[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < objet.size() && objet[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return talvanie::Erreur{u"Objet invalide : texte UTF-16 mal formé au caractère %1"_s.arg(caracteres + 1)};
        } else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7f && u <= 0x9f)) {
            return talvanie::Erreur{
                u"Objet invalide : caractère de contrôle U+%1 au caractère %2 (seuls la tabulation et les retours "
                "à la ligne sont admis)"_s.arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'))
                    .arg(caracteres + 1)};
        }
        ++caracteres;
    }
    if (caracteres > objetMax)
        return talvanie::Erreur{u"Objet trop long : %1 caractères, %2 au plus"_s.arg(caracteres).arg(objetMax)};
    return objet.toString();
}

namespace {

// The months of the period and of the distance, bounded: any count past the
// calendar's 120 000 ends off it alike.
int moisDeDemande(const Demande &d)
{
    const qint64 mois = moisDeDuree(d.duree) + moisDeDistance(d.distance);
    return int(qBound(qint64(0), mois, qint64(12) * (anneeMax + 1)));
}

// A period counted back from the event: the months first, then the days,
// then the deadline before the day reached.
talvanie::Resultat<Echeance, Refus> echeanceAvant(const Demande &d, bool detail)
{
    if (!dansCalendrier(d.debut))
        return Refus::DateInvalide;
    const QDate origine = retirerMois(d.debut, moisDeDemande(d));
    if (!origine.isValid())
        return Refus::AvantCalendrier;
    const bool enJours = d.duree.unite == Unite::Jours;
    const talvanie::Resultat<Rebours, Refus> r = parcoursArebours(
        origine, enJours ? d.type : Regle::Calendaires, d.dernier, enJours ? d.duree.nombre : 0, detail, d.calendrier);
    if (!r)
        return r.erreur();
    Echeance e;
    e.demande = d;
    e.fin = r->parcours.dernierJour;
    e.atteint = r->atteint;
    // Months alone: the day they reach is listed first, as forward.
    if (detail && !enJours)
        e.jours.append({origine, marquejour(origine, d.calendrier), std::nullopt});
    e.jours.append(r->parcours.jours);
    e.douteux = r->parcours.douteux;
    return e;
}

// A délai franc forward: the period's last day, without the last-day rule;
// then from the day after it the first day the rule admits.
talvanie::Resultat<Echeance, Refus> echeanceFranche(const Demande &d, bool detail)
{
    const QDate origine = ajouterMois(d.debut, moisDeDemande(d));
    if (!origine.isValid())
        return dansCalendrier(d.debut) ? Refus::HorsCalendrier : Refus::DateInvalide;
    const bool enJours = d.duree.unite == Unite::Jours;
    Echeance e;
    e.demande = d;
    e.atteint = origine;
    int compte = 0;
    if (enJours && d.duree.nombre > 0) {
        ResultatParcours periode = parcoursdelai(origine, d.type, Regle::Calendaires, d.duree.nombre, detail,
                                                 d.calendrier);
        if (!periode)
            return periode.erreur();
        e.atteint = periode->dernierJour;
        compte = periode->compte;
        e.jours = std::move(periode->jours);
        e.douteux = std::move(periode->douteux);
    } else if (detail && !enJours) {
        e.jours.append({origine, marquejour(origine, d.calendrier), std::nullopt});
    }
    ResultatParcours suite = parcoursdelai(e.atteint, d.type, d.dernier, 0, detail, d.calendrier);
    if (!suite)
        return suite.erreur();
    e.fin = suite->dernierJour;
    e.douteux.append(suite->douteux);
    for (JourParcouru j : suite->jours) {
        // The count goes on from the period's; a period in months counts no days.
        j.compte = enJours && j.compte ? std::optional<int>(compte + *j.compte) : std::nullopt;
        e.jours.append(j);
    }
    return e;
}

} // namespace

QString explicationDecompte(const Echeance &e)
{
    const QString atteint = convertdate(FormeDate::Complete, e.atteint);
    switch (e.demande.decompte) {
    case Decompte::Avant:
        // The day reached is the period's last day, the one the detail
        // numbers last: it must be left free, as the event's day.
        return u"Délai franc compté avant le %1 : compté à rebours, le délai atteint le %2, son dernier jour, qui "
               "reste libre comme celui de l'événement ; l'acte se fait au plus tard le %3, la veille du jour atteint "
               "ou, si elle n'est pas un jour admis, le jour admis qui la précède, jamais un jour après (Cass. 2e "
               "civ., 20 octobre 2005, n° 04-10.138 ; 4 février 1998, n° 96-13.391)"_s.arg(
                   convertdate(FormeDate::Complete, e.demande.debut), atteint, convertdate(FormeDate::Complete, e.fin));
    case Decompte::Franc:
        // A délai franc is the recourse's own text (the code de justice
        // administrative for the administrative courts), not the CPC's; the
        // extension to the next day admitted is art. 642's, which those
        // courts apply too.
        return u"Délai franc : le dernier jour du délai, le %1, ne compte pas ; l'acte se fait encore le "
               "lendemain ou, s'il n'est pas un jour admis, le premier jour admis qui le suit (délai franc : texte "
               "du recours, ainsi le code de justice administrative, art. R. 421-1 ; prorogation : code de procédure "
               "civile, art. 642)"_s.arg(atteint);
    case Decompte::Ordinaire: break;
    }
    return {};
}

talvanie::Resultat<Echeance, Refus> calculerEcheance(const Demande &d, bool detail)
{
    if (d.decompte == Decompte::Avant)
        return echeanceAvant(d, detail);
    if (d.decompte == Decompte::Franc)
        return echeanceFranche(d, detail);
    const int borne = moisDeDemande(d);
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
