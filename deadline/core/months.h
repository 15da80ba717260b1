#pragma once

#include "enum_names.h"
#include "regional_calendars.h"
#include "walk.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// Periods in months and years, and the extensions of distance, as the Code de
// procédure civile counts them (art. 641, 643 and 644).
namespace delai {

enum class Unite : std::uint8_t {
    Jours,
    Mois,
    Ans,
};

struct Duree {
    int nombre = 0;
    Unite unite = Unite::Jours;
    friend bool operator==(const Duree &, const Duree &) = default;
};

// The bounds of a period: 0 to 9999 days, 0 to 999 months or years.
inline constexpr int joursMax = 9999;
inline constexpr int moisOuAnsMax = 999;
bool dureeAdmise(Duree duree);

// The unit words a person types, the name of each unit first.
inline constexpr std::array<NomEnum<Unite>, 8> nomsUnite{{
    {Unite::Jours, u"jours"},
    {Unite::Jours, u"jour"},
    {Unite::Jours, u"j"},
    {Unite::Mois, u"mois"},
    {Unite::Mois, u"m"},
    {Unite::Ans, u"ans"},
    {Unite::Ans, u"an"},
    {Unite::Ans, u"a"},
}};
static_assert(nomsLisibles(nomsUnite));

// The unit's name: "jours", "mois", "ans".
QString nomUnite(Unite unite);

// A unit word in any case, with or without accents, of at most 8 characters:
// "j", "jour", "jours", "m", "mois", "a", "an", "ans"; no value for any other
// text.
std::optional<Unite> lireUnite(QStringView mot);

// A period: a number in the French regional format, rounded as the window
// rounds the number of days (a half to the even neighbour: "1,5" -> 2,
// "2,5" -> 2), then an optional unit, with or without spaces between:
// "7", "1,5", "3 mois", "3mois", "3m", "1 an", "2 ans", "2a", "7 jours".
// No value for any other text. The number is not bounded here (dureeAdmise
// says whether the tools take it); one too large to round stays beyond
// every bound.
std::optional<Duree> lireDuree(QStringView texte);

// The period in words: "1 jour", "15 jours", "3 mois", "1 an", "2 ans".
QString dureeEnLettres(Duree duree);

// The extension of distance for a party who lives away from the court:
// outre-mer one month, abroad two months (CPC art. 643 and 644).
enum class Distance : std::uint8_t {
    Aucune,
    OutreMer,
    Etranger,
};

int moisDeDistance(Distance distance); // 0, 1 or 2

// The distances' names, as a person types them, and their captions for a reader.
inline constexpr std::array<NomEnum<Distance>, 3> nomsDistance{{
    {Distance::Aucune, u"aucune", u"aucune"},
    {Distance::OutreMer, u"outre-mer", u"outre-mer (1 mois)"},
    {Distance::Etranger, u"etranger", u"étranger (2 mois)"},
}};
static_assert(nomsLisibles(nomsDistance));

// The name a person types: "aucune", "outre-mer", "etranger".
QString nomDistance(Distance distance);

// The same for a reader: "aucune", "outre-mer (1 mois)", "étranger (2 mois)".
QString libelleDistance(Distance distance);

// A distance from its typed name, in any case, with or without accents
// ("étranger", "Outre-Mer"), of at most 16 characters; no value for any
// other text.
std::optional<Distance> lireDistance(QStringView nom);

// The day `mois` months after `debut` (CPC art. 641): the day of the same
// number in the month reached, or that month's last day when it has none
// (31/01/2023 + 1 -> 28/02/2023; 29/02/2024 + 12 -> 28/02/2025). An invalid
// date when `debut` is invalid or outside the calendar (dates.h), when `mois`
// is negative, or when the month reached is past the calendar's last month.
QDate ajouterMois(QDate debut, int mois);

// A period of `mois` months (a year is twelve) from `debut`: it ends on the
// day the months reach (ajouterMois), or when `dernierjour` does not admit
// that day, on the first later day that it admits, with the days of the
// calendar. With `detail`, the days from the day the months reach to the end,
// none with a count. The count is 0: a period in months counts no days. A
// start outside the calendar is refused as DateInvalide, an end past its last
// day as HorsCalendrier.
ResultatParcours parcoursMois(QDate debut, int mois, Regle dernierjour, bool detail,
                              Calendrier calendrier = Calendrier::National);

} // namespace delai
