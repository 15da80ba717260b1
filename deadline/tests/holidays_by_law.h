#pragma once

#include "holidays.h"
#include "regional_calendars.h"

#include <QDate>
#include <QList>

// The public holidays of a year in a calendar as the texts list them, each day
// once, whatever its weekday: what the tests hold the day marks and names to.
// Written from the texts, as a list of days, where the calendar classifies
// one day at a time.
namespace delai::loi {

inline void ajouter(QList<QDate> &jours, QDate jour)
{
    if (!jours.contains(jour))
        jours.append(jour);
}

// The eleven days of the Code du travail, art. L3133-1, and those the
// calendar adds: Alsace-Moselle, Good Friday from 1893 and 26 December from
// 1892 (art. L3134-13); overseas, the abolition of slavery from its first
// year (art. L3422-2), at Saint-Martin up to 2017 only: from 2018 its 27 and
// 28 May are doubtful days (see douteux), no holidays. Saint-Pierre-et-Miquelon
// has the national list. Ascension on 1 or 8 May is one day, not two.
inline QList<QDate> feries(int annee, Calendrier calendrier = Calendrier::National)
{
    QList<QDate> jours;
    struct JourFixe {
        int mois, jour;
    };
    static constexpr JourFixe fixes[] = {{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}};
    for (const JourFixe &f : fixes)
        ajouter(jours, QDate(annee, f.mois, f.jour));
    const QDate paques = jourdepaque(QDate(annee, 1, 1));
    ajouter(jours, paques.addDays(1));  // Lundi de Pâques
    ajouter(jours, paques.addDays(39)); // Ascension
    ajouter(jours, paques.addDays(50)); // Lundi de Pentecôte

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
