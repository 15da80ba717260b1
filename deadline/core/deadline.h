#pragma once

#include "enum_names.h"
#include "months.h"
#include "regional_calendars.h"
#include "walk.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// A whole deadline as delai-cli asks for it and as its outputs for other
// programs describe it: what was asked, and what came of it.
namespace delai {

// The rules' names, as a person types them, and their captions for a reader.
inline constexpr std::array<NomEnum<Regle>, 3> nomsRegle{{
    {Regle::Calendaires, u"calendaires", u"calendaires"},
    {Regle::Ouvres, u"ouvres", u"ouvrés"},
    {Regle::Ouvrables, u"ouvrables", u"ouvrables"},
}};
static_assert(nomsLisibles(nomsRegle));

// The name a person types: "calendaires", "ouvres", "ouvrables".
QString nomRegle(Regle regle);

// The same for a reader: "calendaires", "ouvrés", "ouvrables".
QString libelleRegle(Regle regle);

// A rule from its typed name, in any case, with or without accents
// ("ouvrés", "OUVRES"), of at most 16 characters; no value for any other text.
std::optional<Regle> lireRegle(QStringView nom);

struct Demande {
    QDate debut;
    Duree duree;
    Regle type = Regle::Calendaires; // how the period's days are counted; one without days counts none
    Regle dernier = Regle::Ouvres;
    Calendrier calendrier = Calendrier::National;
    Distance distance = Distance::Aucune;
};

// The deadline reached: what was asked, its end date and, when asked for,
// the days walked: for a period in days, those after the day the months
// reach (the start itself without distance); for months or years, from the
// day they reach to the end; and the doubtful days among the days walked,
// noted with or without detail.
struct Echeance {
    Demande demande;
    QDate fin;
    QList<JourParcouru> jours;
    QList<QDate> douteux;
};

// The deadline asked for: the months come first, those of the distance
// (CPC art. 643 and 644) with those of the period's months and years, counted
// as art. 641 counts them (ajouterMois); then the period's days, from the day
// the months reach, with the counting rule (art. 641: "les mois sont d'abord
// décomptés, puis les jours"); then the last-day rule, with the holidays of
// the calendar (art. 642). With `detail`, the days walked. Refused as the
// walk refuses (HorsCalendrier, DateInvalide).
talvanie::Resultat<Echeance, Refus> calculerEcheance(const Demande &demande, bool detail);

} // namespace delai
