#include "checks.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

namespace {

Verdict refus(Refus r)
{
    switch (r) {
    case Refus::Aucun: break;
    case Refus::DatesNonCroissantes:
        // The window offers to swap the dates.
        return {r, u"Dates non croissantes. Faut-il les inverser ?"_s, u"Dates non croissantes"_s};
    case Refus::DatesTropEloignees: return {r, u"Dates trop éloignées"_s, u"Dates trop éloignées"_s};
    case Refus::HorsCalendrier:
        return {r, u"La date de fin dépasse le 31/12/9999."_s, u"Échéance au-delà du 31/12/9999"_s};
    case Refus::DateInvalide: return {r, u"Date hors calendrier"_s, u"Date hors calendrier"_s};
    }
    return {};
}

} // namespace

Verdict verifierEcart(QDate debut, QDate fin)
{
    if (debut > fin)
        return refus(Refus::DatesNonCroissantes);
    if (debut.daysTo(fin) > ecartMaxInverse)
        return refus(Refus::DatesTropEloignees);
    return {};
}

Verdict verifierParcours(IssueParcours issue)
{
    switch (issue) {
    case IssueParcours::Termine: break;
    case IssueParcours::HorsCalendrier: return refus(Refus::HorsCalendrier);
    case IssueParcours::DateInvalide: return refus(Refus::DateInvalide);
    }
    return {};
}

std::optional<int> lireNombreDeJours(QStringView texte)
{
    const std::optional<double> valeur = lireNombre(texte);
    if (!valeur || *valeur < 1.0)
        return std::nullopt;
    return arrondiPair(*valeur);
}

} // namespace delai
