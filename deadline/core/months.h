#pragma once

#include "enum_names.h"
#include "regional_calendars.h"
#include "result.h"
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

// A period: `nombre` of `unite`, after the larger units' parts a person may
// write before it ("1 an et 2 mois", "1 mois et 15 jours": months first,
// then days, CPC art. 641). `ans` may come before months or days, `mois`
// before days only; both are 0 in a period of one unit.
struct Duree {
    int nombre = 0;
    Unite unite = Unite::Jours;
    int mois = 0;
    int ans = 0;
    friend bool operator==(const Duree &, const Duree &) = default;
};

// Whether the period has parts of two or three units.
bool dureeComposee(Duree duree);

// The months the larger units come to (a year is twelve), the days aside.
qint64 moisDeDuree(Duree duree);

// The bounds of a period: 0 to 9999 days, 0 to 999 months or years, for each
// of its parts.
inline constexpr int joursMax = 9999;
inline constexpr int moisOuAnsMax = 999;
bool dureeAdmise(Duree duree);
// Whether its parts in months or years keep within their bounds.
bool moisOuAnsAdmis(Duree duree);

// The unit words a person types, the name of each unit first.
inline constexpr std::array<NomEnum<Unite>, 10> nomsUnite{{
    {Unite::Jours, u"jours"},
    {Unite::Jours, u"jour"},
    {Unite::Jours, u"j"},
    {Unite::Mois, u"mois"},
    {Unite::Mois, u"m"},
    {Unite::Ans, u"ans"},
    {Unite::Ans, u"an"},
    {Unite::Ans, u"a"},
    {Unite::Ans, u"annees"}, // "années", read without its accents
    {Unite::Ans, u"annee"},
}};
static_assert(nomsLisibles(nomsUnite));

// The unit's name: "jours", "mois", "ans".
QString nomUnite(Unite unite);

// A unit word in any case, with or without accents, of at most 8 characters:
// "j", "jour", "jours", "m", "mois", "a", "an", "ans", "année", "années"; no
// value for any other text.
std::optional<Unite> lireUnite(QStringView mot);

// Why a text is no period.
enum class DefautDuree : std::uint8_t {
    Illisible,     // no number where one is due, or something that is neither number nor word
    UniteInconnue, // a word that names no unit ("semaine")
    Fraction,      // months or years with a fraction ("1,5 mois")
    Ordre,         // units out of order or repeated ("15 jours et 1 mois")
};

struct DureeRefusee {
    DefautDuree defaut = DefautDuree::Illisible;
    QString mot; // the unknown word, for UniteInconnue
    friend bool operator==(const DureeRefusee &, const DureeRefusee &) = default;
};

// A period: one to three parts, each a number in the French regional format
// then a unit word, with or without spaces between ("7", "3 mois", "3mois",
// "3m", "1 an", "2a", "7 jours"), the larger units first, each unit at most
// once, joined by spaces or "et": "1 mois et 15 jours", "1 mois 15 jours",
// "1m15j", "1 an et 2 mois", "1 an, 2 mois et 3 jours". The last part may go
// without its unit: days. A number of days is rounded as the window rounds
// it (a half to the even neighbour: "1,5" -> 2, "2,5" -> 2); months and years
// are whole ("1,5 mois" is refused, "1,0 mois" is 1). A part of 0 is left
// out ("1 mois et 0 jour" is "1 mois"). A dash set apart from
// its number ("- 1") still makes it negative. The numbers are not bounded
// here (dureeAdmise says whether the tools take them); one too large to
// round stays beyond every bound.
talvanie::Resultat<Duree, DureeRefusee> lireDuree(QStringView texte);

// The period in words: "1 jour", "15 jours", "3 mois", "1 an", "2 ans",
// "1 mois et 15 jours", "1 an et 2 mois", "1 an, 2 mois et 3 jours".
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
