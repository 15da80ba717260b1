#include "holidays.h"
#include "walk.h"
#include "wording.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

// Properties of the walk over many random starts, periods and rules, checked
// against a day-by-day count made here from a holiday list of its own. Each
// function draws from a fixed seed (WALK_SEED overrides it, WALK_CASES the
// number of cases) and names the seed and the case when it fails.

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Regle)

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

// A French public holiday, from the list of fixed days and the feasts that
// follow Easter; Sundays are left to the caller.
bool ferie(QDate d)
{
    const int j = d.day(), m = d.month();
    if ((j == 1 && m == 1) || (j == 1 && m == 5) || (j == 8 && m == 5) || (j == 14 && m == 7) || (j == 15 && m == 8)
        || (j == 1 && m == 11) || (j == 11 && m == 11) || (j == 25 && m == 12))
        return true;
    // Easter once a year: the brute count asks for it every day.
    static std::array<qint64, 10000> paques{};
    qint64 &jd = paques[size_t(d.year())];
    if (jd == 0)
        jd = jourdepaque(d).toJulianDay();
    const qint64 apresPaques = d.toJulianDay() - jd;
    if (apresPaques == 1 || apresPaques == 39)
        return true;
    return d.dayOfWeek() == Qt::Monday && apresPaques > 49 && apresPaques < 57;
}

// Whether a day adds to the count, or may end the period, under a rule.
bool admis(Regle regle, QDate d)
{
    const int js = d.dayOfWeek(); // Monday 1 ... Sunday 7
    switch (regle) {
    case Regle::Calendaires: return true;
    case Regle::Ouvres: return js <= 5 && !ferie(d);
    case Regle::Ouvrables: return js <= 6 && !ferie(d);
    }
    return false;
}

QChar marqueAttendue(QDate d)
{
    if (d.dayOfWeek() == Qt::Sunday || ferie(d))
        return u'F';
    return d.dayOfWeek() == Qt::Saturday ? u'N' : u' ';
}

// Days in (debut, fin] that the rule admits.
int compteBrut(Regle regle, QDate debut, QDate fin)
{
    int n = 0;
    for (QDate d = debut.addDays(1); d <= fin; d = d.addDays(1))
        n += admis(regle, d);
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

QByteArray cas(quint32 seed, int i, QDate debut, Regle type, Regle dernier, const QString &borne)
{
    return u"seed %1, case %2: start %3, counting %4, last day %5, bound %6"_s.arg(seed)
        .arg(i)
        .arg(debut.toString(Qt::ISODate), QLatin1StringView(nomRegle(type)), QLatin1StringView(nomRegle(dernier)),
             borne)
        .toUtf8();
}

void reglesEnTable()
{
    QTest::addColumn<Regle>("type");
    QTest::addColumn<Regle>("dernier");
    for (Regle t : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
        for (Regle d : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
            QTest::addRow("counting_%s_last_day_%s", nomRegle(t), nomRegle(d)) << t << d;
}

} // namespace

class TstWalkProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

void TstWalkProperties::own_holiday_table_agrees()
{
    // The count below is only as good as this table: it must agree with the
    // calendar's own marks, day for day, over a sample of whole years.
    const quint32 seed = graine(7001);
    QRandomGenerator g(seed);
    const int annees = nombreDeCas(40);
    for (int i = 0; i < annees; ++i) {
        const int annee = int(g.bounded(1583, 10000));
        for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1))
            QVERIFY2(marquejour(d) == marqueAttendue(d),
                     u"seed %1: %2 is marked '%3'"_s.arg(seed).arg(d.toString(Qt::ISODate), marquejour(d)).toUtf8());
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
        QVERIFY2(r.issue == IssueParcours::Termine, quoi);
        QVERIFY2(r.dernierJour == debut.addDays(periode), quoi);
        QVERIFY2(r.compte == periode, quoi);
    }
}

void TstWalkProperties::end_day_admitted_and_first_admitted()
{
    // The end day is admitted by the last-day rule, the count is the brute
    // count of the days walked, and no earlier day had both reached the
    // period and been admitted.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    const quint32 seed = graine(7100 + 10 * int(type) + int(dernier));
    QRandomGenerator g(seed);
    const int n = nombreDeCas(400);
    for (int i = 0; i < n; ++i) {
        const int periode = g.bounded(20) == 0 ? int(g.bounded(-3, 1)) : periodeAuHasard(g);
        const QDate debut = debutAuHasard(g, 3 * qMax(periode, 1));
        const ResultatParcours r = parcoursdelai(debut, type, dernier, periode, false);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, QString::number(periode));
        QVERIFY2(r.issue == IssueParcours::Termine, quoi);
        QVERIFY2(r.dernierJour > debut, quoi);
        QVERIFY2(admis(dernier, r.dernierJour), quoi);
        QVERIFY2(r.compte == compteBrut(type, debut, r.dernierJour), quoi);
        QVERIFY2(r.compte >= periode, quoi);
        int compte = 0;
        for (QDate d = debut.addDays(1); d < r.dernierJour; d = d.addDays(1)) {
            compte += admis(type, d);
            if (compte >= periode && admis(dernier, d))
                QFAIL(quoi + " went on after " + d.toString(Qt::ISODate).toLatin1());
        }
    }
}

void TstWalkProperties::detail_lines()
{
    // One line per day walked, in order: the count column is empty exactly on
    // the days that did not count, the shown count never goes down and ends
    // on the final count, the mark and the wording are the day's own.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    const quint32 seed = graine(7200 + 10 * int(type) + int(dernier));
    QRandomGenerator g(seed);
    const int n = nombreDeCas(150);
    for (int i = 0; i < n; ++i) {
        const bool inverse = g.bounded(2) == 0;
        const int periode = int(g.bounded(1, 1000));
        const QDate debut = debutAuHasard(g, 3 * periode);
        const Borne borne = inverse ? Borne(debut.addDays(g.bounded(-2, periode))) : Borne(periode);
        const QString texteBorne = inverse ? std::get<QDate>(borne).toString(Qt::ISODate) : QString::number(periode);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, texteBorne);
        const ResultatParcours r = parcoursdelai(debut, type, dernier, borne, true);
        QVERIFY2(r.issue == IssueParcours::Termine, quoi);
        QVERIFY2(r.lignes.size() == debut.daysTo(r.dernierJour), quoi);
        int compte = 0;
        QDate jour = debut;
        for (qsizetype k = 0; k < r.lignes.size(); ++k) {
            jour = jour.addDays(1);
            const QString &ligne = r.lignes.at(k);
            const QByteArray ou = quoi + " line " + QByteArray::number(k) + ": " + ligne.toUtf8();
            const QStringList p = ligne.split(u'\t');
            QVERIFY2(p.size() == 3, ou);
            const bool compteLe = admis(type, jour);
            QVERIFY2(p.at(0).isEmpty() == !compteLe, ou);
            if (compteLe) {
                ++compte;
                QVERIFY2(p.at(0) == u' ' + QString::number(compte), ou);
            }
            QVERIFY2(p.at(1).size() == 1 && p.at(1).at(0) == marqueAttendue(jour), ou);
            QVERIFY2(p.at(2) == convertdate(3, jour), ou);
        }
        QVERIFY2(jour == r.dernierJour, quoi);
        QVERIFY2(compte == r.compte, quoi);
    }
}

void TstWalkProperties::inverse_of_forward_result()
{
    // Counting back from the start to a forward result, with the same rules,
    // walks the same days: the count is the forward count, at least the period.
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    const quint32 seed = graine(7300 + 10 * int(type) + int(dernier));
    QRandomGenerator g(seed);
    const int n = nombreDeCas(400);
    for (int i = 0; i < n; ++i) {
        const int periode = periodeAuHasard(g);
        const QDate debut = debutAuHasard(g, 3 * periode);
        const QByteArray quoi = cas(seed, i, debut, type, dernier, QString::number(periode));
        const ResultatParcours avant = parcoursdelai(debut, type, dernier, periode, false);
        QVERIFY2(avant.issue == IssueParcours::Termine, quoi);
        const ResultatParcours retour = parcoursdelai(debut, type, dernier, avant.dernierJour, false);
        QVERIFY2(retour.issue == IssueParcours::Termine, quoi);
        QVERIFY2(retour.compte >= periode, quoi);
        QVERIFY2(retour.compte == avant.compte, quoi);
        QVERIFY2(retour.dernierJour == avant.dernierJour, quoi);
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
        QVERIFY2(r.issue == IssueParcours::Termine, quoi);
        QVERIFY2(r.dernierJour == fin, quoi);
        QVERIFY2(r.compte == compteBrut(Regle::Ouvres, debut, fin), quoi);
    }
}

QTEST_APPLESS_MAIN(TstWalkProperties)
#include "tst_walk_properties.moc"
