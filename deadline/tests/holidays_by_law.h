#pragma once

#include "holidays.h"
#include "regional_calendars.h"

#include <QDate>
#include <QList>

// The public holidays of a year in a calendar as the texts list them, each day
// once, whatever its weekday: what the tests hold the day marks and names to.
// Written from the texts, as a list of days and, for each, its first year and
// the years a text took it away, where the calendar classifies one day at a
// time from periods of years.
namespace delai::loi {

// A day of the national list: fixed (mois, jour) or movable (days after
// Easter, mois 0); the first year in which it came after the text that made
// it a holiday; the years, first and last, in which a text had taken it away.
struct JourDeLaLoi {
    const char16_t *nom;
    int mois, jour; // mois 0: `jour` days after Easter
    int premiereAnnee;
    struct Annees {
        int de, a;
    };
    QList<Annees> retire;
};

// Code du travail, art. L3133-1, and the texts before it:
// - Noël, Toussaint, Assomption, Ascension: arrêté du 29 germinal an X
//   (19 April 1802), the Ascension of 1802 on 27 May;
// - Jour de l'an: avis du Conseil d'État du 23 mars 1810, from 1 January 1811;
// - 14 juillet: loi du 6 juillet 1880;
// - lundi de Pâques, lundi de Pentecôte: loi du 8 mars 1886 (Easter Monday
//   1886 was 26 April); Whit Monday stays in the list through the journée de
//   solidarité (loi du 30 juin 2004);
// - 11 novembre: loi du 24 octobre 1922;
// - 1er mai: the day off of 1919 alone, then from 1941 (the act of April
//   1941, the lois of 30 April 1947 and 29 April 1948);
// - 8 mai: loi du 20 mars 1953; décret du 11 avril 1959 takes it away; a
//   decree of 1 April 1965 makes it one for 1965; loi du 2 octobre 1981
//   makes it one again, from 1982.
inline const QList<JourDeLaLoi> &joursDeLaLoi()
{
    static const QList<JourDeLaLoi> jours = {
        {u"Jour de l'an", 1, 1, 1811, {}},
        {u"Lundi de Pâques", 0, 1, 1886, {}},
        {u"Fête du travail", 5, 1, 1919, {{1920, 1940}}},
        {u"Victoire 1945", 5, 8, 1953, {{1959, 1964}, {1966, 1981}}},
        {u"Ascension", 0, 39, 1802, {}},
        {u"Lundi de Pentecôte", 0, 50, 1886, {}},
        {u"Fête nationale", 7, 14, 1880, {}},
        {u"Assomption", 8, 15, 1802, {}},
        {u"Toussaint", 11, 1, 1802, {}},
        {u"Victoire 1918", 11, 11, 1922, {}},
        {u"Noël", 12, 25, 1802, {}},
    };
    return jours;
}

// Whether the texts make the day a holiday in that year.
inline bool enVigueur(const JourDeLaLoi &j, int annee)
{
    if (annee < j.premiereAnnee)
        return false;
    for (const JourDeLaLoi::Annees &r : j.retire)
        if (annee >= r.de && annee <= r.a)
            return false;
    return true;
}

// The day's date in that year.
inline QDate dateDe(const JourDeLaLoi &j, int annee)
{
    return j.mois == 0 ? jourdepaque(QDate(annee, 1, 1)).addDays(j.jour) : QDate(annee, j.mois, j.jour);
}

inline void ajouter(QList<QDate> &jours, QDate jour)
{
    if (!jours.contains(jour))
        jours.append(jour);
}

// The days of the national list in force that year, and those the calendar
// adds: Alsace-Moselle, Good Friday from 1893 and 26 December from 1892
// (art. L3134-13); overseas, the abolition of slavery from its first year
// (art. L3422-2), at Saint-Martin up to 2017 only: from 2018 its 27 and 28
// May are doubtful days (see douteux), no holidays. Saint-Pierre-et-Miquelon
// has the national list. Ascension on 1 or 8 May is one day, not two.
inline QList<QDate> feries(int annee, Calendrier calendrier = Calendrier::National)
{
    QList<QDate> jours;
    for (const JourDeLaLoi &j : joursDeLaLoi())
        if (enVigueur(j, annee))
            ajouter(jours, dateDe(j, annee));
    const QDate paques = jourdepaque(QDate(annee, 1, 1));

    struct Abolition {
        Calendrier calendrier;
        int mois, jour, depuis, jusqua;
    };
    static constexpr Abolition abolitions[] = {
        {Calendrier::Guadeloupe, 5, 27, 1984, 9999},      {Calendrier::Martinique, 5, 22, 1984, 9999},
        {Calendrier::Guyane, 6, 10, 1984, 9999},          {Calendrier::LaReunion, 12, 20, 1983, 9999},
        {Calendrier::Mayotte, 4, 27, 1984, 9999},         {Calendrier::SaintMartin, 5, 27, 2012, 2017},
        {Calendrier::SaintBarthelemy, 10, 9, 2012, 9999},
    };
    if (calendrier == Calendrier::AlsaceMoselle) {
        if (annee >= 1893)
            ajouter(jours, paques.addDays(-2)); // Vendredi saint
        if (annee >= 1892)
            ajouter(jours, QDate(annee, 12, 26)); // Saint-Étienne
    }
    for (const Abolition &a : abolitions)
        if (a.calendrier == calendrier && annee >= a.depuis && annee <= a.jusqua)
            ajouter(jours, QDate(annee, a.mois, a.jour));
    return jours;
}

// The days of the year on which the texts disagree, whatever their weekday:
// Saint-Martin's 27 May (the decree and art. L3422-2) and 28 May (the
// prefecture's practice), from 2018.
inline QList<QDate> douteux(int annee, Calendrier calendrier)
{
    if (calendrier != Calendrier::SaintMartin || annee < 2018)
        return {};
    return {QDate(annee, 5, 27), QDate(annee, 5, 28)};
}

// How many of them fall on a Sunday, where they keep the Sunday's name.
inline int surUnDimanche(const QList<QDate> &jours)
{
    int n = 0;
    for (QDate d : jours)
        n += jourSemaine(d) == 1;
    return n;
}

} // namespace delai::loi
