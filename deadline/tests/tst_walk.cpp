#include "walk.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Regle)
Q_DECLARE_METATYPE(delai::Borne)
Q_DECLARE_METATYPE(delai::IssueParcours)

class TstWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void worked_example();
    void walk_data();
    void walk();
    void detail_matches_the_count();
    void off_the_calendar_data();
    void off_the_calendar();
    void invalid_dates_data();
    void invalid_dates();
    void huge_period_with_detail();
};

void TstWalk::worked_example()
{
    const ResultatParcours r = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 7, true);
    QCOMPARE(r.issue, IssueParcours::Termine);
    QCOMPARE(r.dernierJour, QDate(2004, 1, 6));
    QCOMPARE(r.compte, 7);
    const QStringList attendu = {
        u"\tF\tjeudi 25 décembre 2003"_s,      u" 1\t \tvendredi 26 décembre 2003"_s,
        u"\tN\tsamedi 27 décembre 2003"_s,     u"\tF\tdimanche 28 décembre 2003"_s,
        u" 2\t \tlundi 29 décembre 2003"_s,    u" 3\t \tmardi 30 décembre 2003"_s,
        u" 4\t \tmercredi 31 décembre 2003"_s, u"\tF\tjeudi 1 janvier 2004"_s,
        u" 5\t \tvendredi 2 janvier 2004"_s,   u"\tN\tsamedi 3 janvier 2004"_s,
        u"\tF\tdimanche 4 janvier 2004"_s,     u" 6\t \tlundi 5 janvier 2004"_s,
        u" 7\t \tmardi 6 janvier 2004"_s,
    };
    QCOMPARE(r.lignes, attendu);

    const ResultatParcours sans = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 7, false);
    QCOMPARE(sans.dernierJour, r.dernierJour);
    QCOMPARE(sans.compte, r.compte);
    QVERIFY(sans.lignes.isEmpty());
}

void TstWalk::walk_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<Regle>("type");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Borne>("borne");
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<int>("compte");

    const auto C = Regle::Calendaires, O = Regle::Ouvres, R = Regle::Ouvrables;
    // Forward.
    QTest::newRow("calendar_7_from_monday") << QDate(2003, 3, 3) << C << C << Borne(7) << QDate(2003, 3, 10) << 7;
    QTest::newRow("last_day_pushed_past_the_weekend_still_counted")
        << QDate(2003, 3, 8) << C << O << Borne(7) << QDate(2003, 3, 17) << 9;
    QTest::newRow("ouvrables_ends_on_a_saturday") << QDate(2003, 3, 3) << R << R << Borne(5) << QDate(2003, 3, 8) << 5;
    QTest::newRow("ouvrables_over_easter_monday")
        << QDate(2003, 4, 17) << R << R << Borne(3) << QDate(2003, 4, 22) << 3;
    QTest::newRow("ouvres_over_ascension_bridge")
        << QDate(2003, 5, 28) << O << O << Borne(1) << QDate(2003, 5, 30) << 1;
    QTest::newRow("calendar_period_ending_on_christmas_last_day_ouvrables")
        << QDate(2003, 12, 18) << C << R << Borne(7) << QDate(2003, 12, 26) << 8;
    QTest::newRow("period_0_ends_on_first_admitted_day")
        << QDate(2003, 3, 7) << C << O << Borne(0) << QDate(2003, 3, 10) << 3;
    QTest::newRow("negative_period_ends_on_first_admitted_day")
        << QDate(2003, 3, 7) << O << O << Borne(-5) << QDate(2003, 3, 10) << 1;
    QTest::newRow("period_0_walks_one_day_at_least")
        << QDate(2003, 3, 3) << C << C << Borne(0) << QDate(2003, 3, 4) << 1;
    QTest::newRow("from_31_december_9998") << QDate(9998, 12, 31) << C << C << Borne(365) << QDate(9999, 12, 31) << 365;
    QTest::newRow("from_year_1") << QDate(1, 1, 1) << C << C << Borne(30) << QDate(1, 1, 31) << 30;
    // Inverse.
    QTest::newRow("inverse_worked_example")
        << QDate(2003, 12, 24) << O << O << Borne(QDate(2004, 1, 6)) << QDate(2004, 1, 6) << 7;
    QTest::newRow("inverse_equal_dates") << QDate(2003, 3, 5) << C << C << Borne(QDate(2003, 3, 5)) << QDate(2003, 3, 6)
                                         << 1;
    QTest::newRow("inverse_friday_to_saturday_calendar")
        << QDate(2003, 3, 7) << C << C << Borne(QDate(2003, 3, 8)) << QDate(2003, 3, 8) << 1;
    QTest::newRow("inverse_friday_to_saturday_ouvres")
        << QDate(2003, 3, 7) << O << C << Borne(QDate(2003, 3, 8)) << QDate(2003, 3, 8) << 0;
    QTest::newRow("inverse_end_before_start_walks_one_day")
        << QDate(2003, 3, 7) << C << C << Borne(QDate(2003, 1, 1)) << QDate(2003, 3, 8) << 1;
    QTest::newRow("inverse_end_on_a_sunday_last_day_ouvres")
        << QDate(2003, 3, 3) << C << O << Borne(QDate(2003, 3, 9)) << QDate(2003, 3, 10) << 7;
    QTest::newRow("inverse_999_days") << QDate(2003, 1, 1) << C << C << Borne(QDate(2003, 1, 1).addDays(999))
                                      << QDate(2003, 1, 1).addDays(999) << 999;
}

void TstWalk::walk()
{
    QFETCH(QDate, debut);
    QFETCH(Regle, type);
    QFETCH(Regle, dernier);
    QFETCH(Borne, borne);
    QFETCH(QDate, fin);
    QFETCH(int, compte);
    const ResultatParcours r = parcoursdelai(debut, type, dernier, borne, true);
    QCOMPARE(r.issue, IssueParcours::Termine);
    QCOMPARE(r.dernierJour, fin);
    QCOMPARE(r.compte, compte);
    QCOMPARE(r.lignes.size(), debut.daysTo(fin));
}

void TstWalk::detail_matches_the_count()
{
    // Every day is listed; its count column shows the count exactly when the
    // day counted, and the last shown count is the final count.
    const ResultatParcours r = parcoursdelai(QDate(2003, 3, 8), Regle::Calendaires, Regle::Ouvres, 7, true);
    QCOMPARE(r.lignes.size(), 9);
    QCOMPARE(r.lignes.at(6), u" 7\tN\tsamedi 15 mars 2003"_s);
    QCOMPARE(r.lignes.at(7), u" 8\tF\tdimanche 16 mars 2003"_s);
    QCOMPARE(r.lignes.last(), u" 9\t \tlundi 17 mars 2003"_s);

    const ResultatParcours o = parcoursdelai(QDate(2003, 1, 1), Regle::Ouvrables, Regle::Ouvres, 200, true);
    int dernier = 0;
    for (const QString &ligne : o.lignes) {
        const QStringList p = ligne.split(u'\t');
        QCOMPARE(p.size(), 3);
        QCOMPARE(p.at(0).isEmpty(), p.at(1) == u"F");
        if (!p.at(0).isEmpty()) {
            QVERIFY(p.at(0).startsWith(u' '));
            QCOMPARE(p.at(0).mid(1).toInt(), ++dernier);
        }
    }
    QCOMPARE(dernier, o.compte);
}

void TstWalk::off_the_calendar_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Borne>("borne");
    QTest::newRow("period_past_the_last_day") << QDate(9999, 12, 20) << Regle::Calendaires << Borne(30);
    QTest::newRow("start_on_the_last_day") << QDate(9999, 12, 31) << Regle::Calendaires << Borne(1);
    QTest::newRow("period_not_reached_by_the_last_day") << QDate(9999, 12, 29) << Regle::Ouvres << Borne(3);
    QTest::newRow("largest_period") << QDate(2003, 1, 1) << Regle::Calendaires
                                    << Borne(std::numeric_limits<int>::max());
    QTest::newRow("inverse_from_the_last_day")
        << QDate(9999, 12, 31) << Regle::Calendaires << Borne(QDate(9999, 12, 31));
}

void TstWalk::off_the_calendar()
{
    QFETCH(QDate, debut);
    QFETCH(Regle, dernier);
    QFETCH(Borne, borne);
    for (bool detail : {false, true}) {
        const ResultatParcours r = parcoursdelai(debut, Regle::Calendaires, dernier, borne, detail);
        QCOMPARE(r.issue, IssueParcours::HorsCalendrier);
        QCOMPARE(r.dernierJour, QDate(9999, 12, 31));
        QVERIFY(r.lignes.isEmpty());
    }
}

void TstWalk::invalid_dates_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<Borne>("borne");
    QTest::newRow("invalid_start") << QDate() << Borne(7);
    QTest::newRow("start_before_year_1") << QDate(-1, 12, 31) << Borne(7);
    QTest::newRow("start_after_9999") << QDate(10000, 1, 1) << Borne(7);
    QTest::newRow("invalid_end") << QDate(2003, 3, 3) << Borne(QDate());
    QTest::newRow("end_after_9999") << QDate(2003, 3, 3) << Borne(QDate(10000, 1, 1));
}

void TstWalk::invalid_dates()
{
    QFETCH(QDate, debut);
    QFETCH(Borne, borne);
    const ResultatParcours r = parcoursdelai(debut, Regle::Calendaires, Regle::Calendaires, borne, true);
    QCOMPARE(r.issue, IssueParcours::DateInvalide);
    QCOMPARE(r.compte, 0);
    QVERIFY(r.lignes.isEmpty());
}

void TstWalk::huge_period_with_detail()
{
    // A period the window never gives, but the operation takes: it must end,
    // with one line per day walked.
    const ResultatParcours r = parcoursdelai(QDate(2003, 1, 1), Regle::Calendaires, Regle::Calendaires, 50000, true);
    QCOMPARE(r.issue, IssueParcours::Termine);
    QCOMPARE(r.dernierJour, QDate(2003, 1, 1).addDays(50000));
    QCOMPARE(r.lignes.size(), 50000);
    QCOMPARE(r.lignes.last(), u" 50000\t \tmardi 24 novembre 2139"_s);
}

QTEST_APPLESS_MAIN(TstWalk)
#include "tst_walk.moc"
