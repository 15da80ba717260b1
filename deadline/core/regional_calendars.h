#pragma once

#include "enum_names.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The regional calendars: the days that the law makes public holidays in a
// part of France on top of the national list, and the days on which the texts
// disagree (doubtful days). Pure functions on dates.
namespace delai {

enum class Calendrier : std::uint8_t {
    National, // the national list alone
    AlsaceMoselle,
    Guadeloupe,
    Martinique,
    Guyane,
    LaReunion,
    Mayotte,
    SaintMartin,
    SaintBarthelemy,
    SaintPierreEtMiquelon,
};

// Every calendar, in the order the listings show them: the name a person
// types, and the name written for a reader.
inline constexpr std::array<NomEnum<Calendrier>, 10> nomsCalendrier{{
    {Calendrier::National, u"national", u"national"},
    {Calendrier::AlsaceMoselle, u"alsace-moselle", u"Alsace-Moselle"},
    {Calendrier::Guadeloupe, u"guadeloupe", u"Guadeloupe"},
    {Calendrier::Martinique, u"martinique", u"Martinique"},
    {Calendrier::Guyane, u"guyane", u"Guyane"},
    {Calendrier::LaReunion, u"la-reunion", u"La Réunion"},
    {Calendrier::Mayotte, u"mayotte", u"Mayotte"},
    {Calendrier::SaintMartin, u"saint-martin", u"Saint-Martin"},
    {Calendrier::SaintBarthelemy, u"saint-barthelemy", u"Saint-Barthélemy"},
    {Calendrier::SaintPierreEtMiquelon, u"saint-pierre-et-miquelon", u"Saint-Pierre-et-Miquelon"},
}};
static_assert(nomsLisibles(nomsCalendrier));

inline constexpr std::array<Calendrier, nomsCalendrier.size()> tousLesCalendriers = valeursDe(nomsCalendrier);

// The name a person types: "national", "alsace-moselle", "la-reunion"...
QString nomCalendrier(Calendrier calendrier);

// The name written for a reader: "national", "Alsace-Moselle", "La Réunion"...
QString libelleCalendrier(Calendrier calendrier);

// A calendar from its typed name, in any case, with or without accents
// ("La-Réunion", "SAINT-BARTHÉLEMY"), of at most 32 characters; no value for
// any other text.
std::optional<Calendrier> lireCalendrier(QStringView nom);

// The days the calendar adds to the national list, and its doubtful days, in
// French, for a listing: "Abolition de l'esclavage (27 mai, depuis 1984)".
QString joursEnPlus(Calendrier calendrier);

// Whether the texts disagree on whether the date is a holiday of the
// calendar, on a day that the national list does not make one (a Sunday or a
// national holiday is one under every reading): Saint-Martin's abolition day
// since 2018, 27 May under one reading and 28 May under the other. Such a day
// is marked as an ordinary day of its weekday: it neither extends a period
// nor stays out of a count of working days, so that no reading of the texts
// makes a deadline later than the other allows. The walk notes every one it
// meets. Builds no text: the walk asks this for every day.
bool estJourDouteux(QDate date, Calendrier calendrier);

// How a doubtful day is counted. Forward, as an ordinary day of its weekday
// (see estJourDouteux); in a period counted back from an event, as a
// holiday: it neither counts nor takes the act, so that the count reaches an
// earlier day and the deadline is never later than either reading allows.
enum class LectureDouteux : std::uint8_t { Ordinaire, Ferie };

// Why the day is doubtful, in French, with both readings and their texts,
// and how it is counted; the empty text for any other day.
QString raisonDouteux(QDate date, Calendrier calendrier, LectureDouteux lecture = LectureDouteux::Ordinaire);

// Whether the calendar has doubtful days, in some year.
bool aDesJoursDouteux(Calendrier calendrier);

// Why its days are doubtful, in a few words for a narrow place: "le 27 ou le
// 28 mai selon le texte suivi"; the empty text for a calendar without any.
QString raisonDouteuxCourte(Calendrier calendrier);

// Whether the calendar adds the date to the national list (whatever that list
// says of it). Builds no text: the walk asks this for every day.
bool estFerieRegional(QDate date, Calendrier calendrier);

// The name of the day the calendar adds on that date ("Vendredi saint",
// "Saint-Étienne", "Abolition de l'esclavage"), or the empty text.
QString ferieRegional(QDate date, Calendrier calendrier);

// The day mark and the holiday name with the calendar's own days: as
// marquejour and isferie, a day the calendar adds is marked 'F' and named,
// unless the national list already names it (a Sunday stays "Dimanche").
QChar marquejour(QDate date, Calendrier calendrier);
QString isferie(QDate date, Calendrier calendrier);

// The name of the day for a reader who asks after one day: as isferie, but a
// holiday on a Sunday keeps its own name, "Noël, un dimanche"; a Sunday that
// is no holiday is "Dimanche".
QString nomDuJour(QDate date, Calendrier calendrier);

} // namespace delai
