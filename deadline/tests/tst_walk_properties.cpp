#include "holidays.h"
#include "regional_calendars.h"
#include "walk.h"
#include "wording.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

// Properties of the walk over many random starts, periods, rules and regional
// calendars, checked against a day-by-day count made here from a holiday list
// of its own. Each
// function draws from a fixed seed (WALK_SEED overrides it, WALK_CASES the
// number of cases) and names the seed and the case when it fails.

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Regle)
Q_DECLARE_METATYPE(delai::Calendrier)

namespace {

const QDate premierJour(1583, 1, 1);
const QDate dernierJour(9999, 12, 31);

quint32 graine(quint32 parDefaut)
{
    bool ok = false;
    const quint32 g = qEnvironmentVariable("WALK_SEED").toUInt(&ok);
    return ok ? g : parDefaut;
}

int nombreDeCas(int parDefaut)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("WALK_CASES", &ok);
    return ok && n > 0 ? n : parDefaut;
}

// Days from Easter Sunday of the date's year; Easter once a year, as the
// brute count asks for it every day.
qint64 joursApresPaques(QDate d)
{
    static std::array<qint64, 10000> paques{};
    qint64 &jd = paques[size_t(d.year())];
    if (jd == 0)
        jd = jourdepaque(d).toJulianDay();
    return d.toJulianDay() - jd;
}

// A French public holiday, from the list of fixed days and the feasts that
// follow Easter, each from the year of its text (1802 the feasts of the
// Concordat, 1811 New Year, 1880 14 July, 1886 the Easter and Whit Mondays,
// 1922 11 November, 1 May in 1919 and from 1941, 8 May in 1953-1958, 1965 and
// from 1982); Sundays are left to the caller.
bool ferie(QDate d)
{
    const int j = d.day(), m = d.month(), a = d.year();
    if ((j == 1 && m == 1 && a >= 1811) || (j == 1 && m == 5 && (a == 1919 || a >= 1941))
        || (j == 8 && m == 5 && ((a >= 1953 && a <= 1958) || a == 1965 || a >= 1982))
        || (j == 14 && m == 7 && a >= 1880) || (j == 15 && m == 8 && a >= 1802) || (j == 1 && m == 11 && a >= 1802)
        || (j == 11 && m == 11 && a >= 1922) || (j == 25 && m == 12 && a >= 1802))
        return true;
    const qint64 apresPaques = joursApresPaques(d);
    if ((apresPaques == 1 && a >= 1886) || (apresPaques == 39 && a >= 1802))
        return true;
    return d.dayOfWeek() == Qt::Monday && apresPaques > 49 && apresPaques < 57 && a >= 1886;
}

// The days a regional calendar adds, and the first year of each: Good Friday
// from 1893 and 26 December from 1892 in Alsace-Moselle; the abolition of
// slavery overseas from 1984 (La Réunion from 1983, Saint-Barthélemy from
// 2012, Saint-Martin from 2012 to 2017); none at Saint-Pierre-et-Miquelon.
bool ajoutRegional(QDate d, Calendrier c)
{
    const int j = d.day(), m = d.month(), a = d.year();
    switch (c) {
    case Calendrier::National: return false;
    case Calendrier::AlsaceMoselle:
        return (j == 26 && m == 12 && a >= 1892) || (joursApresPaques(d) == -2 && a >= 1893);
    case Calendrier::Guadeloupe: return j == 27 && m == 5 && a >= 1984;
    case Calendrier::Martinique: return j == 22 && m == 5 && a >= 1984;
    case Calendrier::Guyane: return j == 10 && m == 6 && a >= 1984;
    case Calendrier::LaReunion: return j == 20 && m == 12 && a >= 1983;
    case Calendrier::Mayotte: return j == 27 && m == 4 && a >= 1984;
    case Calendrier::SaintMartin: return j == 27 && m == 5 && a >= 2012 && a <= 2017;
    case Calendrier::SaintBarthelemy: return j == 9 && m == 10 && a >= 2012;
    case Calendrier::SaintPierreEtMiquelon: return false;
    }
    return false;
}

bool ferie(QDate d, Calendrier c) { return ferie(d) || ajoutRegional(d, c); }

// Saint-Martin's 27 and 28 May from 2018, on a day that is neither a Sunday
// nor a national holiday: the walk notes it and marks it as an ordinary day.
bool douteux(QDate d, Calendrier c)
{
    return c == Calendrier::SaintMartin && d.month() == 5 && (d.day() == 27 || d.day() == 28) && d.year() >= 2018
        && d.dayOfWeek() != Qt::Sunday && !ferie(d);
}

// Whether a day adds to the count, or may end the period, under a rule.
bool admis(Regle regle, QDate d, Calendrier c = Calendrier::National)
{
    const int js = d.dayOfWeek(); // Monday 1 ... Sunday 7
    switch (regle) {
    case Regle::Calendaires: return true;
    case Regle::Ouvres: return js <= 5 && !ferie(d, c);
    case Regle::Ouvrables: return js <= 6 && !ferie(d, c);
    }
    return false;
}

QChar marqueAttendue(QDate d, Calendrier c = Calendrier::National)
{
    if (d.dayOfWeek() == Qt::Sunday || ferie(d, c))
        return u'F';
    return d.dayOfWeek() == Qt::Saturday ? u'N' : u' ';
}

// Days in (debut, fin] that the rule admits.
int compteBrut(Regle regle, QDate debut, QDate fin, Calendrier c = Calendrier::National)
{
    int n = 0;
    for (QDate d = debut.addDays(1); d <= fin; d = d.addDays(1))
        n += admis(regle, d, c);
    return n;
}

const char *nomRegle(Regle r)
{
    switch (r) {
    case Regle::Calendaires: return "calendaires";
    case Regle::Ouvres: return "ouvres";
    case Regle::Ouvrables: return "ouvrables";
    }
    return "?";
}

// A start that leaves room for `marge` days and a little more before the
// end of the calendar.
QDate debutAuHasard(QRandomGenerator &g, int marge)
{
    const qint64 etendue = premierJour.daysTo(dernierJour) - marge - 30;
    return premierJour.addDays(g.bounded(etendue));
}

// Mostly the periods of the window, sometimes far longer ones.
int periodeAuHasard(QRandomGenerator &g)
{
    return g.bounded(10) == 0 ? int(g.bounded(1000, 20000)) : int(g.bounded(1, 1000));
}

QByteArray cas(quint32 seed, int i, QDate debut, Regle type, Regle dernier, const QString &borne,
               Calendrier c = Calendrier::National)
{
    return u"seed %1, case %2: start %3, counting %4, last day %5, bound %6, calendar %7"_s.arg(seed)
        .arg(i)
        .arg(debut.toString(Qt::ISODate), QLatin1StringView(nomRegle(type)), QLatin1StringView(nomRegle(dernier)),
             borne, nomCalendrier(c))
        .toUtf8();
}

// The nine pairs of rules on the national calendar, then four pairs on each
// regional calendar (every counting rule and every last-day rule among
// them), with a quarter of the cases each.
void reglesEnTable()
{
    QTest::addColumn<Regle>("type");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Calendrier>("calendrier");
    for (Regle t : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
        for (Regle d : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
            QTest::addRow("counting_%s_last_day_%s", nomRegle(t), nomRegle(d)) << t << d << Calendrier::National;
    const std::pair<Regle, Regle> paires[] = {{Regle::Calendaires, Regle::Ouvres},
                                              {Regle::Ouvres, Regle::Ouvres},
                                              {Regle::Ouvrables, Regle::Ouvrables},
                                              {Regle::Ouvres, Regle::Calendaires}};
    for (Calendrier c : tousLesCalendriers) {
        if (c == Calendrier::National)
            continue;
        const QByteArray nom = nomCalendrier(c).replace(u'-', u'_').toLatin1();
        for (const auto &[t, d] : paires)
            QTest::addRow("%s_counting_%s_last_day_%s", nom.constData(), nomRegle(t), nomRegle(d)) << t << d << c;
    }
}

// The seed of a row: the national rows keep the seeds they always had.
quint32 graineDeLigne(quint32 base, Regle type, Regle dernier, Calendrier c)
{
    return graine(base + 10 * quint32(type) + quint32(dernier) + 1000 * quint32(c));
}

int casDeLigne(int parDefaut, Calendrier c)
{
    return nombreDeCas(c == Calendrier::National ? parDefaut : qMax(parDefaut / 4, 1));
}

} // namespace

class TstWalkProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void own_holiday_table_agrees_data();
    void own_holiday_table_agrees();
    void calendar_period_ends_period_days_later();
    void end_day_admitted_and_first_admitted_data() { reglesEnTable(); }
    void end_day_admitted_and_first_admitted();
    void detail_lines_data() { reglesEnTable(); }
    void detail_lines();
    void inverse_of_forward_result_data() { reglesEnTable(); }
    void inverse_of_forward_result();
    void working_days_between_two_dates_data();
    void working_days_between_two_dates();
};

void TstWalkProperties::own_holiday_table_agrees_data()
{
    QTest::addColumn<Calendrier>("calendrier");
    for (Calendrier c : tousLesCalendriers)
        QTest::newRow(nomCalendrier(c).replace(u'-', u'_').toLatin1().constData()) << c;
}

void TstWalkProperties::own_holiday_table_agrees()
{
    // The count below is only as good as this table: it must agree with the
    // calendar's own marks, day for day, over a sample of whole years, and for
    // a regional calendar over the years around the first of its days.
    QFETCH(Calendrier, calendrier);
    const quint32 seed = graine(7001 + 1000 * quint32(calendrier));
    QRandomGenerator g(seed);
    QList<int> annees;
    for (int i = nombreDeCas(40); i > 0; --i)
        annees.append(int(g.bounded(1583, 10000)));
    if (calendrier != Calendrier::National)
        annees << 1891 << 1892 << 1893 << 1894 << 1982 << 1983 << 1984 << 1985 << 2011 << 2012 << 2013 << 2017 << 2018
               << 2019;
    for (int annee : std::as_const(annees)) {
        for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1)) {
            const QChar marque = calendrier == Calendrier::National ? marquejour(d) : marquejour(d, calendrier);
            QVERIFY2(marque == marqueAttendue(d, calendrier),
                     u"seed %1: %2 is marked '%3'"_s.arg(seed).arg(d.toString(Qt::ISODate), marque).toUtf8());
            QVERIFY2(estJourDouteux(d, calendrier) == douteux(d, calendrier),
                     u"seed %1: %2 doubtful"_s.arg(seed).arg(d.toString(Qt::ISODate)).toUtf8());
        }
    }
}

void TstWalkProperties::calendar_period_ends_period_days_later()
{
    const quint32 seed = graine(7002);
    QRandomGenerator g(seed);
    const int n = nombreDeCas(3000);
    for (int i = 0; i < n; ++i) {
        const int periode = periodeAuHasard(g);
        const QDate debut = debutAuHasard(g, periode);
        const ResultatParcours r = parcoursdelai(debut, Regle::Calendaires, Regle::Calendaires, periode, false);
        const QByteArray quoi = cas(seed, i, debut, Regle::Calendaires, Regle::Calendaires, QString::number(periode));
        QVERIFY2(r, quoi);
        QVERIFY2(r->dernierJour == debut.addDays(periode), quoi);
        QVERIFY2(r->compte == periode, quoi);
    }
}

void TstWalkProperties::end_day_admitted_and_first_admitted()
{
    // The end day is admitted by the last-day rule, the count is the brute
    // count of the days walked, and no earlier day had both reached the
    // period and been admitted.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    QFETCH(Calendrier, calendrier);
    const quint32 seed = graineDeLigne(7100, type, dernier, calendrier);
    QRandomGenerator g(seed);
    const int n = casDeLigne(400, calendrier);
    for (int i = 0; i < n; ++i) {
        const int periode = g.bounded(20) == 0 ? int(g.bounded(-3, 1)) : periodeAuHasard(g);
        const QDate debut = debutAuHasard(g, 3 * qMax(periode, 1));
        const ResultatParcours r = parcoursdelai(debut, type, dernier, periode, false, calendrier);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, QString::number(periode), calendrier);
        QVERIFY2(r, quoi);
        QVERIFY2(r->dernierJour > debut, quoi);
        QVERIFY2(admis(dernier, r->dernierJour, calendrier), quoi);
        QVERIFY2(r->compte == compteBrut(type, debut, r->dernierJour, calendrier), quoi);
        QVERIFY2(r->compte >= periode, quoi);
        int compte = 0;
        for (QDate d = debut.addDays(1); d < r->dernierJour; d = d.addDays(1)) {
            compte += admis(type, d, calendrier);
            if (compte >= periode && admis(dernier, d, calendrier))
                QFAIL(quoi + " went on after " + d.toString(Qt::ISODate).toLatin1());
        }
    }
}

void TstWalkProperties::detail_lines()
{
    // One day kept per day walked, in order: a day has a count exactly when
    // it counted, the count goes up by one and ends on the final count, the
    // mark is the day's own, and the doubtful days are flagged and noted.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    QFETCH(Calendrier, calendrier);
    const quint32 seed = graineDeLigne(7200, type, dernier, calendrier);
    QRandomGenerator g(seed);
    const int n = casDeLigne(150, calendrier);
    for (int i = 0; i < n; ++i) {
        const bool inverse = g.bounded(2) == 0;
        const int periode = int(g.bounded(1, 1000));
        const QDate debut = debutAuHasard(g, 3 * periode);
        const Borne borne = inverse ? Borne(debut.addDays(g.bounded(-2, periode))) : Borne(periode);
        const QString texteBorne = inverse ? std::get<QDate>(borne).toString(Qt::ISODate) : QString::number(periode);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, texteBorne, calendrier);
        const ResultatParcours r = parcoursdelai(debut, type, dernier, borne, true, calendrier);
        QVERIFY2(r, quoi);
        QVERIFY2(r->jours.size() == debut.daysTo(r->dernierJour), quoi);
        int compte = 0;
        QDate jour = debut;
        QList<QDate> douteuxVus;
        for (qsizetype k = 0; k < r->jours.size(); ++k) {
            jour = jour.addDays(1);
            const JourParcouru &j = r->jours.at(k);
            const QByteArray ou = quoi + " day " + QByteArray::number(k) + ": " + ligneDetail(j).toUtf8();
            QVERIFY2(j.date == jour, ou);
            const bool compteLe = admis(type, jour, calendrier);
            QVERIFY2(j.compte.has_value() == compteLe, ou);
            if (compteLe) {
                ++compte;
                QVERIFY2(*j.compte == compte, ou);
            }
            QVERIFY2(j.marque == marqueAttendue(jour, calendrier), ou);
            QVERIFY2(j.douteux == douteux(jour, calendrier), ou);
            if (j.douteux)
                douteuxVus.append(jour);
        }
        QVERIFY2(r->douteux == douteuxVus, quoi);
        QVERIFY2(jour == r->dernierJour, quoi);
        QVERIFY2(compte == r->compte, quoi);
    }
}

void TstWalkProperties::inverse_of_forward_result()
{
    // Counting back from the start to a forward result, with the same rules,
    // walks the same days: the count is the forward count, at least the period.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    QFETCH(Calendrier, calendrier);
    const quint32 seed = graineDeLigne(7300, type, dernier, calendrier);
    QRandomGenerator g(seed);
    const int n = casDeLigne(400, calendrier);
    for (int i = 0; i < n; ++i) {
        const int periode = periodeAuHasard(g);
        const QDate debut = debutAuHasard(g, 3 * periode);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, QString::number(periode), calendrier);
        const ResultatParcours avant = parcoursdelai(debut, type, dernier, periode, false, calendrier);
        QVERIFY2(avant, quoi);
        const ResultatParcours retour = parcoursdelai(debut, type, dernier, avant->dernierJour, false, calendrier);
        QVERIFY2(retour, quoi);
        QVERIFY2(retour->compte >= periode, quoi);
        QVERIFY2(retour->compte == avant->compte, quoi);
        QVERIFY2(retour->dernierJour == avant->dernierJour, quoi);
    }
}

void TstWalkProperties::working_days_between_two_dates_data()
{
    QTest::addColumn<int>("ecartMax");
    QTest::newRow("gaps_of_the_window_up_to_999_days") << 999;
    QTest::newRow("gaps_of_a_few_days") << 15;
    QTest::newRow("gaps_of_many_years") << 20000;
}

void TstWalkProperties::working_days_between_two_dates()
{
    // With the calendar last-day rule the inverse walk stops on the end date:
    // its count is the number of "jours ouvrés" after the start up to the end.
    QFETCH(int, ecartMax);
    const quint32 seed = graine(7400 + quint32(ecartMax));
    QRandomGenerator g(seed);
    const int n = nombreDeCas(ecartMax > 1000 ? 60 : 1500);
    for (int i = 0; i < n; ++i) {
        const QDate debut = debutAuHasard(g, ecartMax);
        const QDate fin = debut.addDays(g.bounded(1, ecartMax + 1));
        const QByteArray quoi = cas(seed, i, debut, Regle::Ouvres, Regle::Calendaires, fin.toString(Qt::ISODate));
        const ResultatParcours r = parcoursdelai(debut, Regle::Ouvres, Regle::Calendaires, fin, false);
        QVERIFY2(r, quoi);
        QVERIFY2(r->dernierJour == fin, quoi);
        QVERIFY2(r->compte == compteBrut(Regle::Ouvres, debut, fin), quoi);
    }
}

QTEST_APPLESS_MAIN(TstWalkProperties)
#include "tst_walk_properties.moc"
