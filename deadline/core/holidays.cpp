#include "holidays.h"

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

// The holiday a date is, without building any text: the walk asks this for
// every day it covers.
//
// The list is that of the Code du travail, article L3133-1: 1er janvier, lundi
// de Pâques, 1er mai, 8 mai, Ascension, lundi de Pentecôte, 14 juillet,
// Assomption, Toussaint, 11 novembre, jour de Noël. Each rule below names the
// text that made its day a holiday.
//
// The same list applies to every year of the calendar, by choice: no holiday
// has a first year, none is left out in the years it was not kept (8 mai
// between 1959 and 1981, for one), and a date of year 1 gets the holidays of
// today. A computation over past years therefore counts today's holidays.
//
// Sundays come first, then the fixed days, then the feasts that follow Easter:
// a holiday on a Sunday is named "Dimanche", and an Ascension on 1 or 8 May
// takes the name of the fixed day.
Ferie ferieDe(QDate date)
{
    if (!date.isValid())
        return Ferie::Aucun;
    const qint64 jd = date.toJulianDay();
    const Civil c = civilDuJulien(jd);
    const int m = c.mois, d = c.jour;
    const int jour = jourSemaineJulien(jd);
    // Sunday, the day of weekly rest: no holiday of the list, marked as one.
    if (jour == 1)
        return Ferie::Dimanche;
    // Noël: one of the four feasts kept by the arrêté du 29 germinal an X
    // (19 avril 1802), which followed the Concordat.
    if (d == 25 && m == 12)
        return Ferie::Noel;
    // Fête nationale: loi du 6 juillet 1880.
    if (d == 14 && m == 7)
        return Ferie::FeteNationale;
    // Jour de l'an: avis du Conseil d'État du 23 mars 1810.
    if (d == 1 && m == 1)
        return Ferie::JourDeLAn;
    // Armistice of 1918: loi du 24 octobre 1922.
    if (d == 11 && m == 11)
        return Ferie::Victoire1918;
    // Fête du travail: loi du 30 avril 1947; the one day the Code du travail
    // also makes a day off for every employee (article L3133-4).
    if (d == 1 && m == 5)
        return Ferie::FeteDuTravail;
    // Victory of 1945: loi du 20 mars 1953; no longer a holiday from 1959, it
    // was made one again by a law of 1981.
    if (d == 8 && m == 5)
        return Ferie::Victoire1945;
    // Toussaint: arrêté du 29 germinal an X, as Noël.
    if (d == 1 && m == 11)
        return Ferie::Toussaint;
    // Assomption: arrêté du 29 germinal an X, as Noël.
    if (d == 15 && m == 8)
        return Ferie::Assomption;

    // The movable feasts lie between 23 March (Easter Monday at the earliest)
    // and 14 June (Whit Monday at the latest), always in the year of Easter.
    if (m < 3 || m > 6)
        return Ferie::Aucun;
    // Days since 1 March; March to June have fixed lengths in every year.
    static constexpr int debutMois[] = {0, 0, 0, 0, 31, 61, 92};
    const int rang = debutMois[m] + d - 1;
    const int ecart = rang - rangDepuisMars(paquesDe(c.annee)); // days after Easter
    // Lundi de Pâques, the day after Easter Sunday: loi du 8 mars 1886.
    if (ecart == 1)
        return Ferie::LundiDePaques;
    // Lundi de Pentecôte, the Monday after Pentecost, 50 days after Easter:
    // loi du 8 mars 1886. Since the loi du 30 juin 2004 it may be worked as the
    // journée de solidarité; it stays in the list of L3133-1, and a holiday here.
    if (jour == 2 && ecart > 49 && ecart < 57)
        return Ferie::LundiDePentecote;
    // Ascension, the Thursday 39 days after Easter: arrêté du 29 germinal an X,
    // as Noël.
    if (ecart == 39)
        return Ferie::Ascension;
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
