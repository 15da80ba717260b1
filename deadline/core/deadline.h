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
#include <cstdint>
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

// How the period is counted.
enum class Decompte : std::uint8_t {
    // From the day after the start, the last day counted (CPC art. 641 and 642).
    Ordinaire,
    // A délai franc: the act may still be done the day after the period's
    // last day, then art. 642 as usual.
    Franc,
    // Back from an event: a délai franc whose deadline moves earlier, never
    // later (backward.h).
    Avant,
};

// How the walk read the doubtful days it met: as holidays back from an
// event, as ordinary days otherwise.
constexpr LectureDouteux lectureDouteux(Decompte decompte)
{
    return decompte == Decompte::Avant ? LectureDouteux::Ferie : LectureDouteux::Ordinaire;
}

// The counts' names, as JSON and the iCalendar identifier write them.
inline constexpr std::array<NomEnum<Decompte>, 3> nomsDecompte{{
    {Decompte::Ordinaire, u"ordinaire"},
    {Decompte::Franc, u"franc"},
    {Decompte::Avant, u"avant"},
}};
static_assert(nomsLisibles(nomsDecompte));

// "ordinaire", "franc", "avant".
QString nomDecompte(Decompte decompte);

// The longest name a deadline is given, in characters.
inline constexpr qsizetype objetMax = 1000;

// The reminder of a calendar file: 1 to rappelMax days before the deadline.
inline constexpr int rappelMax = 365;

// A deadline's name as given (`--objet`): the text without the blanks at its
// ends, of 1 to objetMax characters; tabs and line breaks are kept (the
// outputs escape them), every other control character (U+0000 to U+001F,
// U+007F to U+009F) and a lone surrogate are refused, since no calendar file
// may hold them. The refusal says which character, and where.
talvanie::Resultat<QString> lireObjet(QStringView texte);

struct Demande {
    QDate debut; // the event's day for Decompte::Avant
    Duree duree;
    Regle type = Regle::Calendaires; // how the period's days are counted; one without days counts none
    Regle dernier = Regle::Ouvres;
    Calendrier calendrier = Calendrier::National;
    Distance distance = Distance::Aucune;
    Decompte decompte = Decompte::Ordinaire;
    QString objet;  // the deadline's name (lireObjet), or empty
    int rappel = 0; // days before the deadline its reminder rings; 0 for none
};

// The deadline reached: what was asked, its end date and, when asked for,
// the days walked: for a period in days, those after the day the months
// reach (the start itself without distance); for months or years, from the
// day they reach to the end. Counted backwards, the days from the day before
// the day the months reach (the event without months) down to the deadline.
// And the doubtful days among the days walked, noted with or without detail.
struct Echeance {
    Demande demande;
    QDate fin;
    // For a délai franc (Franc, Avant): the day the period reaches, its last
    // day counted, which does not count; invalid otherwise.
    QDate atteint;
    QList<JourParcouru> jours;
    QList<QDate> douteux;
};

// The deadline asked for: the months come first, those of the distance
// (CPC art. 643 and 644) with those of the period's months and years, counted
// as art. 641 counts them (ajouterMois); then the period's days, from the day
// the months reach, with the counting rule (art. 641: "les mois sont d'abord
// décomptés, puis les jours"); then the last-day rule, with the holidays of
// the calendar (art. 642). Franc: the day after the period's last day, then
// art. 642. Avant: the months back from the event, then the days back, the
// deadline before the day reached (backward.h). With `detail`, the days
// walked. Refused as the walks refuse (HorsCalendrier, AvantCalendrier,
// DateInvalide).
talvanie::Resultat<Echeance, Refus> calculerEcheance(const Demande &demande, bool detail);

// What a délai franc's deadline means, in one sentence for its reader (the
// text output's second line, the calendar file's description): the event or
// the period's last day, the day reached, which is left free (back from an
// event) or does not count (forward), the last day the act can be done, and
// where a day that is not admitted moves the deadline, with the texts and
// decisions that say so. The empty text for Decompte::Ordinaire.
QString explicationDecompte(const Echeance &echeance);

} // namespace delai
