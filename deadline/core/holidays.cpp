#include "holidays.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

// Floor division and a remainder that is never negative, so that the computus
// also answers for the years before 1 that QDate holds.
constexpr int divEntier(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int modEntier(int a, int b) { return a - b * divEntier(a, b); }

struct JourMois {
    int mois; // 3 or 4
    int jour; // [22, 31] in March, [1, 25] in April
};

// Gregorian Easter Sunday (Meeus/Jones/Butcher). Earlier years get the same
// rule proleptically, as QDate's calendar is itself proleptic Gregorian.
constexpr JourMois paques(int y)
{
    const int a = modEntier(y, 19);
    const int b = divEntier(y, 100);
    const int c = modEntier(y, 100);
    const int d = divEntier(b, 4);
    const int e = modEntier(b, 4);
    const int f = divEntier(b + 8, 25);
    const int g = divEntier(b - f + 1, 3);
    const int h = modEntier(19 * a + b - d - g + 15, 30);
    const int i = c / 4;
    const int k = c % 4;
    const int l = modEntier(32 + 2 * e + 2 * i - h - k, 7);
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return {n / 31, n % 31 + 1};
}

// The same for the years from 1 on, in unsigned arithmetic, which the
// compiler turns into multiplications: the walk asks for Easter every day.
constexpr JourMois paquesPositif(unsigned y)
{
    const unsigned a = y % 19;
    const unsigned b = y / 100;
    const unsigned c = y % 100;
    const unsigned d = b / 4;
    const unsigned e = b % 4;
    const unsigned f = (b + 8) / 25;
    const unsigned g = (b - f + 1) / 3;
    const unsigned h = (19 * a + b + 15 + 30 * (d + g) - d - g) % 30; // + 30(d + g) keeps it >= 0
    const unsigned i = c / 4;
    const unsigned k = c % 4;
    const unsigned l = (32 + 2 * e + 2 * i + 7 * (h + k) - h - k) % 7; // likewise with 7(h + k)
    const unsigned m = (a + 11 * h + 22 * l) / 451;
    const unsigned n = h + l - 7 * m + 114;
    return {int(n / 31), int(n % 31 + 1)};
}

// Easter of a year of the reckoning, which has a year 0 (QDate's year -1).
constexpr JourMois paquesDe(qint64 annee)
{
    if (annee > 0 && annee < 10'000'000)
        return paquesPositif(unsigned(annee));
    return paques(int(annee));
}

// Sunday first, [1, 7]; Julian day 0 was a Monday.
constexpr int jourSemaineJulien(qint64 jd) { return int(((jd + 1) % 7 + 7) % 7) + 1; }

struct Civil {
    qint64 annee; // with a year 0, as the computus wants it
    int mois;     // [1, 12]
    int jour;     // [1, 31]
};

// Day, month and year of a Julian day (after H. Hinnant's civil_from_days).
// QDate's own conversion costs as much as the rest of the day mark.
constexpr Civil civilDuJulien(qint64 jd)
{
    const qint64 z = jd - 2440588 + 719468; // days since 1 March of year 0
    const qint64 ere = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 jde = z - ere * 146097;                                      // [0, 146096]
    const qint64 ade = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365; // [0, 399]
    const qint64 jda = jde - (365 * ade + ade / 4 - ade / 100);               // [0, 365], from 1 March
    const qint64 mp = (5 * jda + 2) / 153;                                    // [0, 11], March first
    const int jour = int(jda - (153 * mp + 2) / 5 + 1);
    const int mois = int(mp < 10 ? mp + 3 : mp - 9);
    return {ade + ere * 400 + (mois <= 2), mois, jour};
}

static_assert(civilDuJulien(2452998).annee == 2003 && civilDuJulien(2452998).mois == 12
              && civilDuJulien(2452998).jour == 24);
static_assert(civilDuJulien(1721426).annee == 1 && civilDuJulien(1721426).mois == 1);
static_assert(jourSemaineJulien(2452998) == 4); // a Wednesday

static_assert([] {
    for (int y = 1; y < 12000; ++y) {
        const JourMois p = paques(y), q = paquesPositif(unsigned(y));
        if (p.mois != q.mois || p.jour != q.jour)
            return false;
    }
    return true;
}());

static_assert(paques(2003).mois == 4 && paques(2003).jour == 20);
static_assert(paques(1954).mois == 4 && paques(1954).jour == 18);
static_assert(paques(2100).mois == 3 && paques(2100).jour == 28);

// Days from 1 March to the given day of March or April: [21, 55].
constexpr int rangDepuisMars(JourMois jm) { return jm.mois == 3 ? jm.jour - 1 : 31 + jm.jour - 1; }

enum class Ferie : std::uint8_t {
    Aucun,
    Dimanche,
    Noel,
    FeteNationale,
    JourDeLAn,
    Victoire1918,
    FeteDuTravail,
    Victoire1945,
    Toussaint,
    Assomption,
    LundiDePaques,
    LundiDePentecote,
    Ascension,
};

// The years in which a day of the list is a holiday, after the texts that
// made it one or took it away: from `depuis` to `jusqua`, both included, up
// to three periods; a `jusqua` of 0 means to this day.
struct Periode {
    int depuis;
    int jusqua;
};

struct Loi {
    Ferie ferie;
    int mois, quantieme;    // a fixed day's date; 0 for a feast that moves with Easter
    const char16_t *jour;   // the day, as the listing names it
    const char16_t *textes; // the texts, as the listing cites them
    std::array<Periode, 3> periodes;
};

// The list of the Code du travail, article L3133-1: 1er janvier, lundi de
// Pâques, 1er mai, 8 mai, Ascension, lundi de Pentecôte, 14 juillet,
// Assomption, Toussaint, 11 novembre, jour de Noël; each day from the year
// its text made it a holiday, and not in the years a text took it away. The
// first year is the first in which the day came after the text.
//
// Before the earliest text (the arrêté of 1802) no day of the list is a
// holiday: a holiday counted without its text would make a deadline later.
// Sundays, the weekly day of rest, are marked in every year.
constexpr Loi lois[] = {
    // Noël, Toussaint, Assomption and Ascension: the four feasts kept by the
    // arrêté du 29 germinal an X (19 avril 1802), which followed the
    // Concordat; the first Ascension after it was on 27 May 1802.
    {Ferie::Noel, 12, 25, u"Noël (25 décembre)", u"arrêté du 29 germinal an X", {{{1802, 0}}}},
    {Ferie::Toussaint, 11, 1, u"Toussaint (1er novembre)", u"arrêté du 29 germinal an X", {{{1802, 0}}}},
    {Ferie::Assomption, 8, 15, u"Assomption (15 août)", u"arrêté du 29 germinal an X", {{{1802, 0}}}},
    {Ferie::Ascension, 0, 0, u"Ascension (jeudi, 39 jours après Pâques)", u"arrêté du 29 germinal an X", {{{1802, 0}}}},
    // Jour de l'an: avis du Conseil d'État du 23 mars 1810.
    {Ferie::JourDeLAn, 1, 1, u"Jour de l'an (1er janvier)", u"avis du Conseil d'État du 23 mars 1810", {{{1811, 0}}}},
    // Fête nationale: loi du 6 juillet 1880.
    {Ferie::FeteNationale, 7, 14, u"Fête nationale (14 juillet)", u"loi du 6 juillet 1880", {{{1880, 0}}}},
    // Lundi de Pâques and lundi de Pentecôte: loi du 8 mars 1886. Since the
    // loi n° 2004-626 du 30 juin 2004 Whit Monday may be worked as the journée
    // de solidarité (from 2005 to 2007 by default); it stays in the list of
    // L3133-1, and a holiday here.
    {Ferie::LundiDePaques, 0, 0, u"Lundi de Pâques", u"loi du 8 mars 1886", {{{1886, 0}}}},
    {Ferie::LundiDePentecote, 0, 0, u"Lundi de Pentecôte", u"loi du 8 mars 1886", {{{1886, 0}}}},
    // Armistice of 1918: loi du 24 octobre 1922.
    {Ferie::Victoire1918, 11, 11, u"Victoire 1918 (11 novembre)", u"loi du 24 octobre 1922", {{{1922, 0}}}},
    // Fête du travail. 1919: the day off given with the eight-hour day, the
    // Senate's vote of 23 April 1919, for that year alone. From 1941: the act
    // of April 1941 that named it "fête du Travail et de la Concorde
    // sociale", then the loi n° 47-778 du 30 avril 1947 and the loi n° 48-746
    // du 29 avril 1948; the one day the Code du travail also makes a day off
    // for every employee (article L3133-4). The texts of 1919 and 1941, and
    // what became of the act of 1941 in 1945 and 1946, could not be read:
    // those years keep the day.
    {Ferie::FeteDuTravail,
     5,
     1,
     u"Fête du travail (1er mai)",
     u"journée chômée de 1919 ; acte d'avril 1941 ; loi n° 47-778 du 30 avril 1947 ; loi n° 48-746 du 29 avril 1948",
     {{{1919, 1919}, {1941, 0}}}},
    // Victory of 1945: loi n° 53-225 du 20 mars 1953; taken away by the
    // décret n° 59-533 du 11 avril 1959, which moved the commemoration to the
    // second Sunday of May; a holiday again for its twentieth anniversary by
    // a decree of 1 April 1965, for that year alone; made one again by the
    // loi n° 81-893 du 2 octobre 1981, from 1982.
    {Ferie::Victoire1945,
     5,
     8,
     u"Victoire 1945 (8 mai)",
     u"loi n° 53-225 du 20 mars 1953 ; décret n° 59-533 du 11 avril 1959 ; décret du 1er avril 1965 ; "
     u"loi n° 81-893 du 2 octobre 1981",
     {{{1953, 1958}, {1965, 1965}, {1982, 0}}}},
};

constexpr const Loi &loiDe(Ferie f)
{
    for (const Loi &l : lois)
        if (l.ferie == f)
            return l;
    return lois[0];
}

static_assert([] {
    for (int f = int(Ferie::Noel); f <= int(Ferie::Ascension); ++f)
        if (loiDe(Ferie(f)).ferie != Ferie(f))
            return false;
    return true;
}());

// The year of the earliest text: before it, Sundays alone.
constexpr int premiereAnnee = [] {
    int premiere = lois[0].periodes[0].depuis;
    for (const Loi &l : lois)
        premiere = std::min(premiere, l.periodes[0].depuis);
    return premiere;
}();
static_assert(premiereAnnee == 1802);

// Whether the day of the list is a holiday in that year.
constexpr bool ferieEn(const Loi &loi, qint64 annee)
{
    for (const Periode &p : loi.periodes)
        if (p.depuis != 0 && annee >= p.depuis && (p.jusqua == 0 || annee <= p.jusqua))
            return true;
    return false;
}
constexpr bool ferieEn(Ferie f, qint64 annee) { return ferieEn(loiDe(f), annee); }

static_assert(!ferieEn(Ferie::Victoire1945, 1952) && ferieEn(Ferie::Victoire1945, 1953)
              && ferieEn(Ferie::Victoire1945, 1958) && !ferieEn(Ferie::Victoire1945, 1959)
              && ferieEn(Ferie::Victoire1945, 1965) && !ferieEn(Ferie::Victoire1945, 1981)
              && ferieEn(Ferie::Victoire1945, 1982) && ferieEn(Ferie::Victoire1945, 9999));

// The holiday a date is, without building any text: the walk asks this for
// every day it covers. With `dimancheDabord`, a Sunday is the Sunday whatever
// holiday falls on it.
//
// Sundays come first, then the fixed days, then the feasts that follow Easter:
// a holiday on a Sunday is named "Dimanche", and an Ascension on 1 or 8 May
// takes the name of the fixed day in the years that day is a holiday.
Ferie ferieDe(QDate date, bool dimancheDabord = true)
{
    if (!date.isValid())
        return Ferie::Aucun;
    const qint64 jd = date.toJulianDay();
    const Civil c = civilDuJulien(jd);
    const int m = c.mois, d = c.jour;
    const int jour = jourSemaineJulien(jd);
    // Sunday, the day of weekly rest: no holiday of the list, marked as one.
    if (jour == 1 && dimancheDabord)
        return Ferie::Dimanche;
    const auto si = [&c](Ferie f) { return ferieEn(f, c.annee) ? f : Ferie::Aucun; };
    // A fixed day not kept that year leaves the date to a feast that moves.
    for (const Loi &l : lois)
        if (l.quantieme == d && l.mois == m && ferieEn(l, c.annee))
            return l.ferie;

    // The movable feasts lie between 23 March (Easter Monday at the earliest)
    // and 14 June (Whit Monday at the latest), always in the year of Easter.
    if (m < 3 || m > 6)
        return Ferie::Aucun;
    // Days since 1 March; March to June have fixed lengths in every year.
    static constexpr int debutMois[] = {0, 0, 0, 0, 31, 61, 92};
    const int rang = debutMois[m] + d - 1;
    const int ecart = rang - rangDepuisMars(paquesDe(c.annee)); // days after Easter
    // Lundi de Pâques, the day after Easter Sunday.
    if (ecart == 1)
        return si(Ferie::LundiDePaques);
    // Lundi de Pentecôte, the Monday after Pentecost, 50 days after Easter.
    if (jour == 2 && ecart > 49 && ecart < 57)
        return si(Ferie::LundiDePentecote);
    // Ascension, the Thursday 39 days after Easter.
    if (ecart == 39)
        return si(Ferie::Ascension);
    return Ferie::Aucun;
}

QString nomFerie(Ferie f)
{
    switch (f) {
    case Ferie::Aucun: return {};
    case Ferie::Dimanche: return u"Dimanche"_s;
    case Ferie::Noel: return u"Noël"_s;
    case Ferie::FeteNationale: return u"Fête nationale"_s;
    case Ferie::JourDeLAn: return u"Jour de l'an"_s;
    case Ferie::Victoire1918: return u"Victoire 1918"_s;
    case Ferie::FeteDuTravail: return u"Fête du travail"_s;
    case Ferie::Victoire1945: return u"Victoire 1945"_s;
    case Ferie::Toussaint: return u"Toussaint"_s;
    case Ferie::Assomption: return u"Assomption"_s;
    case Ferie::LundiDePaques: return u"Lundi de Pâques"_s;
    case Ferie::LundiDePentecote: return u"Lundi de Pentecôte"_s;
    case Ferie::Ascension: return u"Ascension"_s;
    }
    return {};
}

} // namespace

int jourSemaine(QDate date) { return date.isValid() ? jourSemaineJulien(date.toJulianDay()) : 0; }

QDate jourdepaque(QDate datedonnee)
{
    if (!datedonnee.isValid())
        return {};
    const int y = datedonnee.year();
    const JourMois jm = paquesDe(y < 0 ? y + 1 : y);
    return QDate(y, jm.mois, jm.jour);
}

QString isferie(QDate datedonnee) { return nomFerie(ferieDe(datedonnee)); }

QString nomDuFerie(QDate date) { return nomFerie(ferieDe(date, false)); }

QString joursNationaux()
{
    // In the order of article L3133-1.
    static constexpr Ferie ordre[] = {Ferie::JourDeLAn,     Ferie::LundiDePaques, Ferie::FeteDuTravail,
                                      Ferie::Victoire1945,  Ferie::Ascension,     Ferie::LundiDePentecote,
                                      Ferie::FeteNationale, Ferie::Assomption,    Ferie::Toussaint,
                                      Ferie::Victoire1918,  Ferie::Noel};
    static_assert(std::size(ordre) == std::size(lois));
    QStringList jours;
    for (Ferie f : ordre) {
        const Loi &l = loiDe(f);
        QStringList annees;
        for (const Periode &p : l.periodes) {
            if (p.depuis == 0)
                continue;
            if (p.jusqua == 0)
                annees.append(u"depuis %1"_s.arg(p.depuis));
            else if (p.jusqua == p.depuis)
                annees.append(u"en %1"_s.arg(p.depuis));
            else
                annees.append(u"de %1 à %2"_s.arg(p.depuis).arg(p.jusqua));
        }
        jours.append(QString::fromUtf16(l.jour) + u", "_s + annees.join(u", "_s) + u" ("_s
                     + QString::fromUtf16(l.textes) + u')');
    }
    return u"les jours fériés du code du travail (art. L3133-1), chacun depuis l'année où un texte l'a fait "
           u"férié : "_s
        + jours.join(u" ; "_s) + u" ; avant %1, aucun ; le dimanche, toujours"_s.arg(premiereAnnee);
}

bool isouvre(QDate datedonnee)
{
    const int jour = jourSemaine(datedonnee);
    return jour >= 2 && jour <= 6;
}

QChar marquejour(QDate datedonnee)
{
    if (!datedonnee.isValid())
        return u'N';
    if (ferieDe(datedonnee) != Ferie::Aucun)
        return u'F';
    const int jour = jourSemaineJulien(datedonnee.toJulianDay());
    return jour >= 2 && jour <= 6 ? u' ' : u'N';
}

} // namespace delai
