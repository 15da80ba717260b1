#include "walk.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Regle)
Q_DECLARE_METATYPE(delai::Borne)
Q_DECLARE_METATYPE(delai::Refus)

namespace {

// A day of the walk, as the tests write it.
JourParcouru jour(int y, int m, int d, char16_t marque, std::optional<int> compte = std::nullopt)
{
    return {QDate(y, m, d), QChar(marque), compte};
}

} // namespace

class TstWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void worked_example();
    void walk_data();
    void walk();
    void detail_matches_the_count();
    void refused_data();
    void refused();
    void huge_period_with_detail();
};

void TstWalk::worked_example()
{
    const ResultatParcours r = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 7, true);
    QVERIFY(r);
    QCOMPARE(r->dernierJour, QDate(2004, 1, 6));
    QCOMPARE(r->compte, 7);
    const QList<JourParcouru> attendu = {
        jour(2003, 12, 25, u'F'),    jour(2003, 12, 26, u' ', 1), jour(2003, 12, 27, u'N'),
        jour(2003, 12, 28, u'F'),    jour(2003, 12, 29, u' ', 2), jour(2003, 12, 30, u' ', 3),
        jour(2003, 12, 31, u' ', 4), jour(2004, 1, 1, u'F'),      jour(2004, 1, 2, u' ', 5),
        jour(2004, 1, 3, u'N'),      jour(2004, 1, 4, u'F'),      jour(2004, 1, 5, u' ', 6),
        jour(2004, 1, 6, u' ', 7),
    };
    QCOMPARE(r->jours, attendu);

    const ResultatParcours sans = parcoursdelai(QDate(2003, 12, 24), Regle::Ouvres, Regle::Ouvres, 7, false);
    QVERIFY(sans);
    QCOMPARE(sans->dernierJour, r->dernierJour);
    QCOMPARE(sans->compte, r->compte);
    QVERIFY(sans->jours.isEmpty());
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
    QVERIFY(r);
    QCOMPARE(r->dernierJour, fin);
    QCOMPARE(r->compte, compte);
    QCOMPARE(r->jours.size(), debut.daysTo(fin));
    QCOMPARE(r->jours.constFirst().date, debut.addDays(1));
    QCOMPARE(r->jours.constLast().date, fin);
}

void TstWalk::detail_matches_the_count()
{
    // Every day is kept, one after the other; a day has a count exactly when
    // it counted, the counts go up by one, and the last is the final count.
    const ResultatParcours r = parcoursdelai(QDate(2003, 3, 8), Regle::Calendaires, Regle::Ouvres, 7, true);
    QVERIFY(r);
    QCOMPARE(r->jours.size(), 9);
    QCOMPARE(r->jours.at(6), jour(2003, 3, 15, u'N', 7));
    QCOMPARE(r->jours.at(7), jour(2003, 3, 16, u'F', 8));
    QCOMPARE(r->jours.last(), jour(2003, 3, 17, u' ', 9));

    const ResultatParcours o = parcoursdelai(QDate(2003, 1, 1), Regle::Ouvrables, Regle::Ouvres, 200, true);
    QVERIFY(o);
    int dernier = 0;
    QDate attendu(2003, 1, 2);
    for (const JourParcouru &j : o->jours) {
        QCOMPARE(j.date, attendu);
        attendu = attendu.addDays(1);
        QCOMPARE(!j.compte, j.marque == u'F');
        if (j.compte)
            QCOMPARE(*j.compte, ++dernier);
    }
    QCOMPARE(dernier, o->compte);
}

void TstWalk::refused_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Borne>("borne");
    QTest::addColumn<Refus>("refus");

    const Refus hors = Refus::HorsCalendrier, invalide = Refus::DateInvalide;
    const auto C = Regle::Calendaires;
    QTest::newRow("period_past_the_last_day") << QDate(9999, 12, 20) << C << Borne(30) << hors;
    QTest::newRow("start_on_the_last_day") << QDate(9999, 12, 31) << C << Borne(1) << hors;
    QTest::newRow("period_not_reached_by_the_last_day") << QDate(9999, 12, 29) << Regle::Ouvres << Borne(3) << hors;
    QTest::newRow("largest_period") << QDate(2003, 1, 1) << C << Borne(std::numeric_limits<int>::max()) << hors;
    QTest::newRow("inverse_from_the_last_day") << QDate(9999, 12, 31) << C << Borne(QDate(9999, 12, 31)) << hors;
    QTest::newRow("invalid_start") << QDate() << C << Borne(7) << invalide;
    QTest::newRow("start_before_year_1") << QDate(-1, 12, 31) << C << Borne(7) << invalide;
    QTest::newRow("start_after_9999") << QDate(10000, 1, 1) << C << Borne(7) << invalide;
    QTest::newRow("invalid_end") << QDate(2003, 3, 3) << C << Borne(QDate()) << invalide;
    QTest::newRow("end_after_9999") << QDate(2003, 3, 3) << C << Borne(QDate(10000, 1, 1)) << invalide;
}

void TstWalk::refused()
{
    QFETCH(QDate, debut);
    QFETCH(Regle, dernier);
    QFETCH(Borne, borne);
    QFETCH(Refus, refus);
    for (bool detail : {false, true}) {
        const ResultatParcours r = parcoursdelai(debut, Regle::Calendaires, dernier, borne, detail);
        QVERIFY(!r);
        QCOMPARE(r.erreur(), refus);
    }
}

void TstWalk::huge_period_with_detail()
{
    // A period the window never gives, but the operation takes: it must end,
    // with every day walked kept.
    const ResultatParcours r = parcoursdelai(QDate(2003, 1, 1), Regle::Calendaires, Regle::Calendaires, 50000, true);
    QVERIFY(r);
    QCOMPARE(r->dernierJour, QDate(2003, 1, 1).addDays(50000));
    QCOMPARE(r->jours.size(), 50000);
    QCOMPARE(r->jours.last(), jour(2139, 11, 24, u' ', 50000));
}

QTEST_APPLESS_MAIN(TstWalk)
#include "tst_walk.moc"
