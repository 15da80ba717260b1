#include "checks.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

QString texteFenetre(Refus refus)
{
    switch (refus) {
    case Refus::DatesNonCroissantes: return u"Dates non croissantes. Faut-il les inverser ?"_s;
    case Refus::DatesTropEloignees: return u"Dates trop éloignées"_s;
    case Refus::HorsCalendrier: return u"La date de fin dépasse le "_s + dateCourte(dernierJourDuCalendrier) + u'.';
    case Refus::DateInvalide: return u"Date hors calendrier"_s;
    case Refus::AvantCalendrier:
        return u"La date d'échéance précède le "_s + dateCourte(premierJourDuCalendrier) + u'.';
    }
    return {};
}

QString texteCli(Refus refus)
{
    switch (refus) {
    case Refus::DatesNonCroissantes: return u"Dates non croissantes"_s;
    case Refus::DatesTropEloignees: return u"Dates trop éloignées : %1 jours d'écart au plus"_s.arg(ecartMaxInverse);
    case Refus::HorsCalendrier: return u"Échéance au-delà du "_s + dateCourte(dernierJourDuCalendrier);
    case Refus::DateInvalide: return u"Date hors calendrier"_s;
    case Refus::AvantCalendrier: return u"Échéance avant le "_s + dateCourte(premierJourDuCalendrier);
    }
    return {};
}

talvanie::Resultat<talvanie::Fait, Refus> verifierEcart(QDate debut, QDate fin)
{
    if (debut > fin)
        return Refus::DatesNonCroissantes;
    if (debut.daysTo(fin) > ecartMaxInverse)
        return Refus::DatesTropEloignees;
    return talvanie::Fait{};
}

std::optional<int> lireNombreDeJours(QStringView texte)
{
    const std::optional<double> valeur = lireNombre(texte);
    if (!valeur || *valeur < 1.0)
        return std::nullopt;
    return arrondiPair(*valeur);
}

NombreReecrit reecrireNombreDeJours(QStringView texte, qsizetype place)
{
    NombreReecrit r;
    r.lu = ecrireNombre(nombreEnTete(texte)).left(std::max(place, texte.size()));
    const std::optional<double> valeur = lireNombre(r.lu);
    r.retenu = valeur && *valeur == 0.0 ? u"1"_s : r.lu;
    return r;
}

} // namespace delai
