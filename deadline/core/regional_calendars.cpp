#include "regional_calendars.h"

#include "holidays.h"
#include "wording.h"

using namespace Qt::StringLiterals;

namespace delai {

namespace {

enum class Regional : std::uint8_t {
    Aucun,
    VendrediSaint,
    SaintEtienne,
    Abolition,
};

// Alsace-Moselle (Bas-Rhin, Haut-Rhin, Moselle): Code du travail, art. L3134-13.
// Both days come from the ordinance of 16 August 1892 of the ministry for
// Alsace-Lorraine, made under § 105a of the Gewerbeordnung, kept as local law
// after 1918: 26 December from 1892 on, Good Friday from 1893 on (the first
// after the ordinance). The law makes Good Friday a holiday only in the
// communes that have a Protestant or a mixed church; a deadline does not know
// its commune, so the calendar keeps it everywhere in the three departments.
constexpr int saintEtienneDepuis = 1892;
constexpr int vendrediSaintDepuis = 1893;

// The abolition of slavery: loi n° 83-550 du 30 juin 1983 makes it a holiday
// in Guadeloupe, Guyane, Martinique, La Réunion and Mayotte; the dates are
// those of décret n° 83-1003 du 23 novembre 1983 (in force on 24 November
// 1983), which décret n° 2012-553 du 23 avril 2012 (in force on 26 April
// 2012) extends to Saint-Barthélemy and Saint-Martin; Code du travail,
// art. L3422-2, lists them all since the law of 8 August 2016. The first year
// is the first in which the date came after the decree that fixed it; a last
// year of 0 means none.
//
// Saint-Martin has two readings.
// - 27 May: décret n° 83-1003 as amended by décret n° 2012-553 ("Saint-Martin
//   27 mai"), and L3422-2, 3° ("le 27 mai en Guadeloupe et à Saint-Martin").
// - 28 May, the day the abolition was proclaimed on the island: asked for by
//   the délibération du conseil territorial du 5 novembre 2015, which did not
//   reach the Code du travail. The interministerial circular of 2018 on the
//   commemorations of slavery let the island keep it ("il sera possible de
//   célébrer le 28 et non le 27 mai", "en accord avec la collectivité"), that
//   of 3 May 2019 again, and the prefecture of Saint-Barthélemy and
//   Saint-Martin has since announced 28 May as the holiday of L3422-2 (its
//   communiqué of May 2019, as the island's press printed it).
// Up to 2017 the island kept 27 May, as the texts say. From 2018 on, either
// day may be held the holiday: both are doubtful days (see `douteux` below),
// neither a holiday here, so that no deadline is made later by a day that one
// reading does not make a holiday.
constexpr int douteuxSaintMartinDepuis = 2018;

struct Abolition {
    Calendrier calendrier;
    int mois;
    int jour;
    int depuis;
    int jusqua;
};
constexpr Abolition abolitions[] = {
    {Calendrier::Guadeloupe, 5, 27, 1984, 0},      {Calendrier::Martinique, 5, 22, 1984, 0},
    {Calendrier::Guyane, 6, 10, 1984, 0},          {Calendrier::LaReunion, 12, 20, 1983, 0},
    {Calendrier::Mayotte, 4, 27, 1984, 0},         {Calendrier::SaintMartin, 5, 27, 2012, douteuxSaintMartinDepuis - 1},
    {Calendrier::SaintBarthelemy, 10, 9, 2012, 0},
};

// The days on which the texts disagree, from the first year they do. Each
// keeps the ordinary mark of its weekday (estJourDouteux).
struct Douteux {
    Calendrier calendrier;
    int mois;
    int jour;
    int depuis;
};
constexpr Douteux douteux[] = {
    {Calendrier::SaintMartin, 5, 27, douteuxSaintMartinDepuis},
    {Calendrier::SaintMartin, 5, 28, douteuxSaintMartinDepuis},
};

constexpr const Abolition *abolitionDe(Calendrier calendrier)
{
    for (const Abolition &a : abolitions)
        if (a.calendrier == calendrier)
            return &a;
    return nullptr;
}

Regional regionalDe(QDate date, Calendrier calendrier)
{
    if (calendrier == Calendrier::National || !date.isValid())
        return Regional::Aucun;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (calendrier == Calendrier::AlsaceMoselle) {
        if (m == 12 && d == 26 && y >= saintEtienneDepuis)
            return Regional::SaintEtienne;
        // Good Friday lies between 20 March and 23 April.
        if ((m == 3 || m == 4) && y >= vendrediSaintDepuis && jourdepaque(date).addDays(-2) == date)
            return Regional::VendrediSaint;
        return Regional::Aucun;
    }
    const Abolition *a = abolitionDe(calendrier);
    if (a && m == a->mois && d == a->jour && y >= a->depuis && (a->jusqua == 0 || y <= a->jusqua))
        return Regional::Abolition;
    return Regional::Aucun;
}

QString nomRegional(Regional r)
{
    switch (r) {
    case Regional::Aucun: return {};
    case Regional::VendrediSaint: return u"Vendredi saint"_s;
    case Regional::SaintEtienne: return u"Saint-Étienne"_s;
    case Regional::Abolition: return u"Abolition de l'esclavage"_s;
    }
    return {};
}

} // namespace

QString nomCalendrier(Calendrier calendrier) { return nomDe(nomsCalendrier, calendrier).toString(); }

QString libelleCalendrier(Calendrier calendrier) { return libelleDe(nomsCalendrier, calendrier).toString(); }

std::optional<Calendrier> lireCalendrier(QStringView nom) { return lireNom(nomsCalendrier, nom, 32); }

QString joursEnPlus(Calendrier calendrier)
{
    if (calendrier == Calendrier::National)
        return u"aucun jour en plus des jours fériés nationaux"_s;
    if (calendrier == Calendrier::AlsaceMoselle)
        return u"Vendredi saint (vendredi avant Pâques, depuis %1), Saint-Étienne (26 décembre, depuis %2)"_s
            .arg(vendrediSaintDepuis)
            .arg(saintEtienneDepuis);
    // Saint-Pierre-et-Miquelon: the Code du travail applies there, its list of
    // holidays (art. L3133-1) with it; L3422-2 names no day for the islands,
    // and no other text found adds one.
    const Abolition *a = abolitionDe(calendrier);
    if (!a)
        return u"aucun jour en plus des jours fériés nationaux"_s;
    if (calendrier == Calendrier::SaintMartin)
        return u"Abolition de l'esclavage (%1 %2, de %3 à %4 ; depuis %5, 27 ou 28 mai selon le texte suivi : "
               u"jours douteux, comptés comme des jours ordinaires, et comme des jours fériés dans un délai compté à "
               u"rebours, "
               u"avec --avant)"_s.arg(a->jour)
                   .arg(nomMois(a->mois))
                   .arg(a->depuis)
                   .arg(a->jusqua)
                   .arg(douteuxSaintMartinDepuis);
    return u"Abolition de l'esclavage (%1 %2, depuis %3)"_s.arg(a->jour).arg(nomMois(a->mois)).arg(a->depuis);
}

bool aDesJoursDouteux(Calendrier calendrier)
{
    for (const Douteux &d : douteux)
        if (d.calendrier == calendrier)
            return true;
    return false;
}

QString raisonDouteuxCourte(Calendrier calendrier)
{
    // Saint-Martin's abolition day is the one doubtful day so far.
    return calendrier == Calendrier::SaintMartin ? u"le 27 ou le 28 mai selon le texte suivi"_s : QString();
}

bool estJourDouteux(QDate date, Calendrier calendrier)
{
    if (!aDesJoursDouteux(calendrier) || !date.isValid())
        return false;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    for (const Douteux &x : douteux)
        if (x.calendrier == calendrier && x.mois == m && x.jour == d && y >= x.depuis)
            return marquejour(date) != u'F';
    return false;
}

QString raisonDouteux(QDate date, Calendrier calendrier, LectureDouteux lecture)
{
    if (!estJourDouteux(date, calendrier))
        return {};
    // Saint-Martin's abolition day is the one doubtful day so far.
    return u"abolition de l'esclavage à Saint-Martin : le 27 mai selon le décret n° 83-1003 du 23 novembre 1983 "
           u"modifié et le code du travail (art. L3422-2), le 28 mai selon la préfecture depuis %1 ; "
           u"%2"_s.arg(douteuxSaintMartinDepuis)
               .arg(lecture == LectureDouteux::Ferie ? u"compté comme un jour férié, le délai étant compté à rebours"_s
                                                     : u"compté comme un jour ordinaire"_s);
}

bool estFerieRegional(QDate date, Calendrier calendrier) { return regionalDe(date, calendrier) != Regional::Aucun; }

QString ferieRegional(QDate date, Calendrier calendrier) { return nomRegional(regionalDe(date, calendrier)); }

QChar marquejour(QDate date, Calendrier calendrier)
{
    const QChar marque = marquejour(date);
    if (marque != u'F' && estFerieRegional(date, calendrier))
        return u'F';
    return marque;
}

QString nomDuJour(QDate date, Calendrier calendrier)
{
    QString nom = nomDuFerie(date);
    if (nom.isEmpty())
        nom = ferieRegional(date, calendrier);
    if (jourSemaine(date) != 1)
        return nom;
    return nom.isEmpty() ? isferie(date) : nom + u", un dimanche"_s;
}

QString isferie(QDate date, Calendrier calendrier)
{
    QString nom = isferie(date);
    if (nom.isEmpty())
        nom = ferieRegional(date, calendrier);
    return nom;
}

} // namespace delai
