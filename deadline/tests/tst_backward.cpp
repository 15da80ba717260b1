#include "backward.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Regle)
Q_DECLARE_METATYPE(delai::Refus)

namespace {

JourParcouru jour(int y, int m, int d, char16_t marque, std::optional<int> compte = std::nullopt)
{
    return {QDate(y, m, d), QChar(marque), compte};
}

} // namespace

// Periods counted back from an event: months taken off, and the walk down to
// the deadline, a délai franc (Civ. 2e, 20 octobre 2005, n° 04-10.138) whose
// last day never moves later (Civ. 2e, 4 février 1998, n° 96-13.391).
class TstBackward : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void months_taken_off_data();
    void months_taken_off();
    void walk_data();
    void walk();
    void detail_of_working_days();
    void doubtful_days_read_as_holidays_data();
    void doubtful_days_read_as_holidays();
    void refused_data();
    void refused();
};

void TstBackward::months_taken_off_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QDate>("attendu"); // invalid: no such day in the calendar

    QTest::newRow("same_day_of_the_month") << QDate(2025, 10, 6) << 1 << QDate(2025, 9, 6);
    QTest::newRow("31_march_to_28_february") << QDate(2025, 3, 31) << 1 << QDate(2025, 2, 28);
    QTest::newRow("31_march_to_29_february_in_a_leap_year") << QDate(2024, 3, 31) << 1 << QDate(2024, 2, 29);
    QTest::newRow("31_may_three_months_to_28_february") << QDate(2025, 5, 31) << 3 << QDate(2025, 2, 28);
    QTest::newRow("31_july_to_30_june") << QDate(2025, 7, 31) << 1 << QDate(2025, 6, 30);
    QTest::newRow("across_new_year") << QDate(2025, 1, 15) << 2 << QDate(2024, 11, 15);
    QTest::newRow("29_february_one_year_to_28_february") << QDate(2024, 2, 29) << 12 << QDate(2023, 2, 28);
    QTest::newRow("zero_months") << QDate(2025, 3, 31) << 0 << QDate(2025, 3, 31);
    QTest::newRow("999_years") << QDate(2025, 6, 1) << 999 * 12 << QDate(1026, 6, 1);
    QTest::newRow("to_january_of_year_1") << QDate(1, 2, 28) << 1 << QDate(1, 1, 28);
    QTest::newRow("before_year_1") << QDate(1, 1, 31) << 1 << QDate();
    QTest::newRow("negative_months") << QDate(2025, 3, 31) << -1 << QDate();
    QTest::newRow("invalid_date") << QDate() << 1 << QDate();
}

void TstBackward::months_taken_off()
{
    QFETCH(QDate, date);
    QFETCH(int, mois);
    QFETCH(QDate, attendu);
    QCOMPARE(retirerMois(date, mois), attendu);
}

void TstBackward::walk_data()
{
    QTest::addColumn<QDate>("evenement");
    QTest::addColumn<Regle>("type");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("atteint");
    QTest::addColumn<QDate>("echeance");
    QTest::addColumn<int>("compte");

    const auto C = Regle::Calendaires, O = Regle::Ouvres, R = Regle::Ouvrables;
    // Fifteen days before a hearing on Monday 6 October 2025: the 15th day
    // back is Sunday 21 September, which does not count; its eve, Saturday
    // 20, is no working day, so the deadline is Friday 19, never Monday 22.
    QTest::newRow("15_days_before_a_monday_eve_on_a_saturday")
        << QDate(2025, 10, 6) << C << O << 15 << QDate(2025, 9, 21) << QDate(2025, 9, 19) << 15;
    QTest::newRow("same_last_day_ouvrables_keeps_the_saturday")
        << QDate(2025, 10, 6) << C << R << 15 << QDate(2025, 9, 21) << QDate(2025, 9, 20) << 15;
    QTest::newRow("same_last_day_calendaires")
        << QDate(2025, 10, 6) << C << C << 15 << QDate(2025, 9, 21) << QDate(2025, 9, 20) << 15;
    // Eight days before a hearing on Wednesday 31 July 2024: the 8th day back
    // is Tuesday 23 July; the deadline is Monday 22 July.
    QTest::newRow("8_days_before_31_july_2024")
        << QDate(2024, 7, 31) << C << O << 8 << QDate(2024, 7, 23) << QDate(2024, 7, 22) << 8;
    // The eve of the day reached is Sunday 21 September: back to Friday 19.
    QTest::newRow("eve_on_a_sunday") << QDate(2025, 10, 7) << C << O << 15 << QDate(2025, 9, 22) << QDate(2025, 9, 19)
                                     << 15;
    // Ten days before Monday 19 May 2025: the eve is Thursday 8 May
    // (Victoire 1945), the deadline Wednesday 7 May.
    QTest::newRow("eve_on_a_holiday") << QDate(2025, 5, 19) << C << O << 10 << QDate(2025, 5, 9) << QDate(2025, 5, 7)
                                      << 10;
    // Three clear days before a meeting on Monday 28 December 2026, holidays
    // and weekends counted: the 25th, 26th and 27th; notice by the 24th.
    QTest::newRow("three_clear_days_over_christmas")
        << QDate(2026, 12, 28) << C << C << 3 << QDate(2026, 12, 25) << QDate(2026, 12, 24) << 3;
    // Five working days before Monday 20 October 2025: Friday 17 to Monday 13
    // count; the deadline falls before them, Friday 10.
    QTest::newRow("five_working_days") << QDate(2025, 10, 20) << O << O << 5 << QDate(2025, 10, 13)
                                       << QDate(2025, 10, 10) << 5;
    // Working days over Easter 2025: Wednesday 23 and Tuesday 22 count,
    // Easter Monday 21 April does not, Friday 18 is the third.
    QTest::newRow("working_days_over_easter_monday")
        << QDate(2025, 4, 24) << O << O << 3 << QDate(2025, 4, 18) << QDate(2025, 4, 17) << 3;
    QTest::newRow("ouvrables_count_the_saturday")
        << QDate(2025, 10, 20) << R << O << 5 << QDate(2025, 10, 14) << QDate(2025, 10, 13) << 5;
    QTest::newRow("period_0_the_eve") << QDate(2025, 10, 7) << C << O << 0 << QDate(2025, 10, 7) << QDate(2025, 10, 6)
                                      << 0;
    QTest::newRow("period_0_before_a_monday")
        << QDate(2025, 10, 6) << C << O << 0 << QDate(2025, 10, 6) << QDate(2025, 10, 3) << 0;
    QTest::newRow("down_to_the_first_day") << QDate(1, 1, 5) << C << C << 3 << QDate(1, 1, 2) << QDate(1, 1, 1) << 3;
}

void TstBackward::walk()
{
    QFETCH(QDate, evenement);
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    QFETCH(int, periode);
    QFETCH(QDate, atteint);
    QFETCH(QDate, echeance);
    QFETCH(int, compte);
    for (bool detail : {false, true}) {
        const auto r = parcoursArebours(evenement, type, dernier, periode, detail);
        QVERIFY(r);
        QCOMPARE(r->atteint, atteint);
        QCOMPARE(r->parcours.dernierJour, echeance);
        QCOMPARE(r->parcours.compte, compte);
        if (!detail) {
            QVERIFY(r->parcours.jours.isEmpty());
            continue;
        }
        // Every day from the eve of the event down to the deadline, one after the other.
        QCOMPARE(r->parcours.jours.size(), echeance.daysTo(evenement));
        QDate attendu = evenement;
        int dernierCompte = 0;
        for (const JourParcouru &j : r->parcours.jours) {
            attendu = attendu.addDays(-1);
            QCOMPARE(j.date, attendu);
            QCOMPARE(bool(j.compte), j.date >= atteint && admet(type, j.marque));
            if (j.compte)
                QCOMPARE(*j.compte, ++dernierCompte);
        }
        QCOMPARE(dernierCompte, compte);
    }
}

void TstBackward::detail_of_working_days()
{
    const auto r = parcoursArebours(QDate(2025, 10, 20), Regle::Ouvres, Regle::Ouvres, 5, true);
    QVERIFY(r);
    const QList<JourParcouru> attendu = {
        jour(2025, 10, 19, u'F'),    jour(2025, 10, 18, u'N'),    jour(2025, 10, 17, u' ', 1),
        jour(2025, 10, 16, u' ', 2), jour(2025, 10, 15, u' ', 3), jour(2025, 10, 14, u' ', 4),
        jour(2025, 10, 13, u' ', 5), jour(2025, 10, 12, u'F'),    jour(2025, 10, 11, u'N'),
        jour(2025, 10, 10, u' '),
    };
    QCOMPARE(r->parcours.jours, attendu);
}

// Counted back, a doubtful day (Saint-Martin's 27 and 28 May since 2018) is
// read as a holiday: under either reading of the texts the deadline is then
// no later than the one computed.
void TstBackward::doubtful_days_read_as_holidays_data()
{
    QTest::addColumn<QDate>("evenement");
    QTest::addColumn<Regle>("type");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("echeance");
    QTest::addColumn<QList<QDate>>("douteux");

    // Nine days before Friday 6 June 2025 reach Wednesday 28 May; its eve,
    // Tuesday 27, is doubtful: the deadline is Monday 26 (27 as an ordinary day).
    QTest::newRow("eve_doubtful") << QDate(2025, 6, 6) << Regle::Calendaires << 9 << QDate(2025, 5, 26)
                                  << QList<QDate>{QDate(2025, 5, 28), QDate(2025, 5, 27)};
    // Three working days before Friday 30 May 2025: Ascension on the 29th,
    // then 28 and 27 May doubtful, none of them counts; 26, 23 and 22 do,
    // the deadline is Wednesday 21 (Friday 23 with 27 and 28 as ordinary days).
    QTest::newRow("doubtful_days_not_counted") << QDate(2025, 5, 30) << Regle::Ouvres << 3 << QDate(2025, 5, 21)
                                               << QList<QDate>{QDate(2025, 5, 28), QDate(2025, 5, 27)};
    // Before 2018, 27 May is a holiday and 28 May an ordinary day.
    QTest::newRow("before_2018_no_doubt")
        << QDate(2017, 6, 6) << Regle::Calendaires << 9 << QDate(2017, 5, 26) << QList<QDate>{};
}

void TstBackward::doubtful_days_read_as_holidays()
{
    QFETCH(QDate, evenement);
    QFETCH(Regle, type);
    QFETCH(int, periode);
    QFETCH(QDate, echeance);
    QFETCH(QList<QDate>, douteux);
    const auto r = parcoursArebours(evenement, type, Regle::Ouvres, periode, true, Calendrier::SaintMartin);
    QVERIFY(r);
    QCOMPARE(r->parcours.dernierJour, echeance);
    QCOMPARE(r->parcours.douteux, douteux);
    for (const JourParcouru &j : r->parcours.jours) {
        QCOMPARE(j.douteux, douteux.contains(j.date));
        if (j.douteux)
            QCOMPARE(j.marque, QChar(u'F'));
    }
}

void TstBackward::refused_data()
{
    QTest::addColumn<QDate>("evenement");
    QTest::addColumn<int>("periode");
    QTest::addColumn<Refus>("refus");
    QTest::newRow("period_past_the_first_day") << QDate(1, 1, 5) << 4 << Refus::AvantCalendrier;
    QTest::newRow("event_on_the_first_day") << QDate(1, 1, 1) << 0 << Refus::AvantCalendrier;
    QTest::newRow("invalid_event") << QDate() << 3 << Refus::DateInvalide;
    QTest::newRow("event_after_9999") << QDate(10000, 1, 1) << 3 << Refus::DateInvalide;
}

void TstBackward::refused()
{
    QFETCH(QDate, evenement);
    QFETCH(int, periode);
    QFETCH(Refus, refus);
    for (bool detail : {false, true}) {
        const auto r = parcoursArebours(evenement, Regle::Calendaires, Regle::Calendaires, periode, detail);
        QVERIFY(!r);
        QCOMPARE(r.erreur(), refus);
    }
}

QTEST_APPLESS_MAIN(TstBackward)
#include "tst_backward.moc"
