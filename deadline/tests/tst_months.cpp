/*
 * Feeds tables of dates and French texts to the functions that add months, find the end of a
 * period counted in months, and read, bound and word a period or an extension of distance. Each
 * test is a pair: a _data slot fills rows, and Qt Test then runs the slot of the same name once
 * per row, so the columns fetched must match those added in name and type. The rows share no state
 * and need no particular order. The period tests follow a text through its stages: reading it into
 * a Duree, checking that value against the bounds, and writing it back in words.
 */
#include "months.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace delai;

// addColumn and QFETCH carry values through Qt's meta-type system, so each type used as a column
// outside Qt's own needs to be known to it.
Q_DECLARE_METATYPE(delai::Regle)
Q_DECLARE_METATYPE(delai::Calendrier)
Q_DECLARE_METATYPE(delai::Refus)
Q_DECLARE_METATYPE(delai::Unite)
Q_DECLARE_METATYPE(delai::Distance)
Q_DECLARE_METATYPE(delai::Duree)
Q_DECLARE_METATYPE(delai::DureeRefusee)

// Periods in months and years (Code de procédure civile, art. 641) and the
// extensions of distance (art. 643 and 644).
class TstMonths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Slots run in the order declared here. One ending in _data is not a test of its own: it only
    // supplies the rows for its namesake, so renaming one of a pair without the other leaves the
    // test with no data to fetch.
    void add_months_data();
    void add_months();
    void month_period_data();
    void month_period();
    void month_period_refused_data();
    void month_period_refused();
    void read_period_data();
    void read_period();
    void period_refused_data();
    void period_refused();
    void period_bounds_data();
    void period_bounds();
    void period_in_words_data();
    void period_in_words();
    void read_distance_data();
    void read_distance();
};

void TstMonths::add_months_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QDate>("fin");

    // When the month reached has no such day, its last day is taken: 31 January 2023 plus 1 gives
    // 28 February, and 29 February in 2024.
    QTest::newRow("31_january_plus_1_no_31_february_its_last_day") << QDate(2023, 1, 31) << 1 << QDate(2023, 2, 28);
    QTest::newRow("31_january_plus_1_in_a_leap_year") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
    // Years are passed as twelve months each, and the same rule applies: 12 months from 29
    // February 2024 end on 28 February 2025, while 48 months reach another leap year and keep the
    // 29th.
    QTest::newRow("29_february_plus_1_year") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    QTest::newRow("29_february_plus_4_years") << QDate(2024, 2, 29) << 48 << QDate(2028, 2, 29);
    // The year rolls over before the day is fitted: November 2023 plus 3 is February 2024, where
    // 30 becomes 29.
    QTest::newRow("30_november_plus_3_over_a_leap_february") << QDate(2023, 11, 30) << 3 << QDate(2024, 2, 29);
    QTest::newRow("31_august_plus_6") << QDate(2023, 8, 31) << 6 << QDate(2024, 2, 29);
    QTest::newRow("31_march_plus_1_30_april") << QDate(2025, 3, 31) << 1 << QDate(2025, 4, 30);
    QTest::newRow("31_december_plus_2_across_the_year") << QDate(2024, 12, 31) << 2 << QDate(2025, 2, 28);
    QTest::newRow("same_number_15_january_plus_2") << QDate(2025, 1, 15) << 2 << QDate(2025, 3, 15);
    QTest::newRow("12_february_plus_1_outre_mer_extension") << QDate(2017, 2, 12) << 1 << QDate(2017, 3, 12);
    QTest::newRow("0_months_the_day_itself") << QDate(2003, 3, 5) << 0 << QDate(2003, 3, 5);
    QTest::newRow("999_years_from_year_1") << QDate(1, 1, 1) << 999 * 12 << QDate(1000, 1, 1);
    QTest::newRow("up_to_december_9999") << QDate(9999, 1, 31) << 11 << QDate(9999, 12, 31);
    // A result after 31 December 9999 is an invalid date, not one capped at the last day. Year
    // 9000 plus 999 still fits, year 9001 plus 999 does not.
    QTest::newRow("past_december_9999") << QDate(9999, 12, 15) << 1 << QDate();
    QTest::newRow("999_years_up_to_9999") << QDate(9000, 12, 31) << 999 * 12 << QDate(9999, 12, 31);
    QTest::newRow("999_years_past_9999") << QDate(9001, 1, 1) << 999 * 12 << QDate();
    // A negative number of months, an invalid start and a start before year 1 give an invalid date
    // as well, so a caller has a single case to test for.
    QTest::newRow("negative") << QDate(2003, 3, 5) << -1 << QDate();
    QTest::newRow("invalid_start") << QDate() << 1 << QDate();
    QTest::newRow("start_before_year_1") << QDate(-1, 12, 31) << 1 << QDate();
}

void TstMonths::add_months()
{
    QFETCH(QDate, debut);
    QFETCH(int, mois);
    QFETCH(QDate, fin);
    // Two default QDate values compare equal, so this one line covers both the dates reached and
    // the refusals.
    QCOMPARE(ajouterMois(debut, mois), fin);
}

void TstMonths::month_period_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<int>("mois");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<QString>("marques"); // of the days kept, from the day reached to the end

    // The rule decides which days may end the period, and therefore how far the end moves on from
    // the day the months reach.
    const auto C = Regle::Calendaires, O = Regle::Ouvres, R = Regle::Ouvrables;
    const auto N = Calendrier::National, A = Calendrier::AlsaceMoselle;
    QTest::newRow("appeal_in_one_month_from_31_january")
        << QDate(2023, 1, 31) << 1 << O << N << QDate(2023, 2, 28) << u" "_s;
    QTest::newRow("one_year_from_29_february") << QDate(2024, 2, 29) << 12 << O << N << QDate(2025, 2, 28) << u" "_s;
    // 15 February plus 1 month reaches Saturday 15 March 2025. Under Ouvres the end moves past
    // Saturday (N) and Sunday (F) to Monday 17, which has a blank mark, hence "NF ".
    QTest::newRow("reaches_a_saturday_last_day_ouvres")
        << QDate(2025, 2, 15) << 1 << O << N << QDate(2025, 3, 17) << u"NF "_s;
    // Under Ouvrables a Saturday may be the last day, so the end stays on 15 March. The day still
    // keeps its N mark, since the mark describes the day and not whether it ended the period.
    QTest::newRow("reaches_a_saturday_last_day_ouvrables")
        << QDate(2025, 2, 15) << 1 << R << N << QDate(2025, 3, 15) << u"N"_s;
    QTest::newRow("reaches_a_saturday_last_day_calendaires")
        << QDate(2025, 2, 15) << 1 << C << N << QDate(2025, 3, 15) << u"N"_s;
    // 14 July 2025 is a Monday and a public holiday, so the end moves by one day only.
    QTest::newRow("reaches_the_fete_nationale") << QDate(2025, 6, 14) << 1 << O << N << QDate(2025, 7, 15) << u"F "_s;
    QTest::newRow("26_december_national_a_working_day")
        << QDate(2025, 11, 26) << 1 << O << N << QDate(2025, 12, 26) << u" "_s;
    // 26 December 2025 is a Friday and a holiday in this calendar alone: F, then N for Saturday
    // and F for Sunday, ending on Monday 29. The same start under National ends on the 26th
    // itself.
    QTest::newRow("26_december_alsace_moselle_on_to_monday")
        << QDate(2025, 11, 26) << 1 << O << A << QDate(2025, 12, 29) << u"FNF "_s;
    // With Saturday allowed as the last day, the same period stops one day after the holiday, on
    // the 27th.
    QTest::newRow("26_december_alsace_moselle_last_day_ouvrables")
        << QDate(2025, 11, 26) << 1 << R << A << QDate(2025, 12, 27) << u"FN"_s;
    // 29 March 2024 is Good Friday. Saturday, Easter Sunday and Easter Monday follow, marked N, F
    // and F, so the first day that can end the period is Tuesday 2 April.
    QTest::newRow("good_friday_reached_in_alsace_moselle")
        << QDate(2024, 2, 29) << 1 << O << A << QDate(2024, 4, 2) << u"FNFF "_s;
    // 20 December 2024, a Friday, is a holiday here, and the weekend after it carries the end to
    // Monday 23.
    QTest::newRow("abolition_day_reached_in_la_reunion")
        << QDate(2024, 11, 20) << 1 << O << Calendrier::LaReunion << QDate(2024, 12, 23) << u"FNF "_s;
    QTest::newRow("0_months_on_a_friday_the_day_itself")
        << QDate(2003, 3, 7) << 0 << O << N << QDate(2003, 3, 7) << u" "_s;
    // Zero months still goes through the last-day rule: the start itself is the day reached, and
    // as a Saturday it moves to Monday 10 March.
    QTest::newRow("0_months_on_a_saturday_on_to_monday")
        << QDate(2003, 3, 8) << 0 << O << N << QDate(2003, 3, 10) << u"NF "_s;
    QTest::newRow("up_to_the_last_day_of_the_calendar")
        << QDate(9999, 11, 30) << 1 << O << N << QDate(9999, 12, 30) << u" "_s;
}

void TstMonths::month_period()
{
    QFETCH(QDate, debut);
    QFETCH(int, mois);
    QFETCH(Regle, dernier);
    QFETCH(Calendrier, calendrier);
    QFETCH(QDate, fin);
    QFETCH(QString, marques);

    const ResultatParcours r = parcoursMois(debut, mois, dernier, true, calendrier);
    QVERIFY(r);
    QCOMPARE(r->dernierJour, fin);
    // Months are not counted day by day, so the count stays 0 however far the end has moved.
    QCOMPARE(r->compte, 0);
    // A failed check leaves the function, so this one also keeps the loop below from indexing past
    // the end of the list.
    QCOMPARE(r->jours.size(), marques.size());
    // The mark at position i belongs to the day i + 1 - size from the end. With "NF " and an end
    // on 17 March, i = 0 gives 17 - 2 = 15 March, the day reached, and i = 2 gives the 17th.
    for (qsizetype i = 0; i < marques.size(); ++i) {
        // one day after the other up to the end, none with a count
        const JourParcouru attendu{fin.addDays(i + 1 - marques.size()), marques.at(i), std::nullopt};
        QCOMPARE(r->jours.at(i), attendu);
    }

    // Leaving out the detail must change nothing but the list: the end is the same and no day is
    // kept.
    const ResultatParcours sans = parcoursMois(debut, mois, dernier, false, calendrier);
    QVERIFY(sans);
    QCOMPARE(sans->dernierJour, fin);
    QVERIFY(sans->jours.isEmpty());
}

void TstMonths::month_period_refused_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<int>("mois");
    QTest::addColumn<Regle>("dernier");
    QTest::addColumn<Refus>("refus");

    // Two refusals are told apart: HorsCalendrier when a valid start leads past the year 9999,
    // DateInvalide when the start itself is invalid or already outside the calendar.
    QTest::newRow("past_the_calendar") << QDate(9999, 12, 15) << 1 << Regle::Ouvres << Refus::HorsCalendrier;
    QTest::newRow("999_years_past_the_calendar")
        << QDate(9001, 1, 1) << 999 * 12 << Regle::Ouvres << Refus::HorsCalendrier;
    QTest::newRow("start_outside_the_calendar") << QDate(10000, 1, 1) << 1 << Regle::Ouvres << Refus::DateInvalide;
    // Zero months does not let an invalid start through, even with the rule that accepts any day
    // as the last.
    QTest::newRow("invalid_start") << QDate() << 0 << Regle::Calendaires << Refus::DateInvalide;
}

void TstMonths::month_period_refused()
{
    QFETCH(QDate, debut);
    QFETCH(int, mois);
    QFETCH(Regle, dernier);
    QFETCH(Refus, refus);
    // The refusal must not depend on whether the days are being kept, so each row is tried both
    // ways, here with the default calendar.
    for (bool detail : {false, true}) {
        const ResultatParcours r = parcoursMois(debut, mois, dernier, detail);
        QVERIFY(!r);
        QCOMPARE(r.erreur(), refus);
    }
}

void TstMonths::read_period_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Duree>("duree");

    // A Duree holds the number and unit of its smallest part first, then the months and the years
    // placed before it. A period in a single unit leaves those last two at zero.
    const auto J = Unite::Jours, M = Unite::Mois, A = Unite::Ans;
    QTest::newRow("days") << u"7"_s << Duree{7, J};
    QTest::newRow("leading_zeros") << u"0007"_s << Duree{7, J};
    QTest::newRow("spaces_around") << u" 7 "_s << Duree{7, J};
    QTest::newRow("plus_sign") << u"+7"_s << Duree{7, J};
    // Fractions of a day are rounded to the nearest whole, and an exact half goes to the even
    // neighbour: 1,5 gives 2, 2,5 also gives 2, and 0,5 gives 0.
    QTest::newRow("french_decimal_half_to_even_up") << u"1,5"_s << Duree{2, J};
    QTest::newRow("half_to_even_down") << u"2,5"_s << Duree{2, J};
    QTest::newRow("below_a_half") << u"7,49"_s << Duree{7, J};
    QTest::newRow("a_half_of_nothing") << u"0,5"_s << Duree{0, J};
    QTest::newRow("decimals_only") << u",6"_s << Duree{1, J};
    QTest::newRow("months_spaced") << u"3 mois"_s << Duree{3, M};
    QTest::newRow("months_joined") << u"3mois"_s << Duree{3, M};
    QTest::newRow("months_short") << u"3m"_s << Duree{3, M};
    QTest::newRow("months_capitals") << u"3 MOIS"_s << Duree{3, M};
    // A decimal part is accepted on months when it is zero. 1,5 mois is refused, as a fraction of
    // a month is not rounded.
    QTest::newRow("whole_months_written_with_a_decimal") << u"1,0 mois"_s << Duree{1, M};
    QTest::newRow("one_year") << u"1 an"_s << Duree{1, A};
    QTest::newRow("years") << u"2 ans"_s << Duree{2, A};
    QTest::newRow("years_short") << u"2a"_s << Duree{2, A};
    QTest::newRow("years_short_capital") << u"2A"_s << Duree{2, A};
    QTest::newRow("days_named") << u"7 jours"_s << Duree{7, J};
    QTest::newRow("days_short") << u"7j"_s << Duree{7, J};
    QTest::newRow("trailing_spaces") << u"7 jours  "_s << Duree{7, J};
    // Reading does not judge the range: a negative number is returned as it is, and the separate
    // bounds check turns it down.
    QTest::newRow("negative_read_but_out_of_bounds") << u"-3"_s << Duree{-3, J};
    QTest::newRow("dash_set_apart_still_negative") << u"- 3"_s << Duree{-3, J};
    // This number would fit in an int, yet it reads as the largest int. That is far above the 9999
    // days allowed, so the bounds check still refuses it.
    QTest::newRow("too_large_to_round") << u"99999999"_s << Duree{std::numeric_limits<int>::max(), J};
    // Months first, then days (art. 641): the forms practitioners write.
    QTest::newRow("months_and_days") << u"1 mois et 15 jours"_s << Duree{15, J, 1, 0};
    QTest::newRow("months_days_without_et") << u"1 mois 15 jours"_s << Duree{15, J, 1, 0};
    QTest::newRow("months_days_joined") << u"1m15j"_s << Duree{15, J, 1, 0};
    QTest::newRow("months_days_capitals") << u"2 MOIS ET 3 JOURS"_s << Duree{3, J, 2, 0};
    // A last number without a unit counts as days, just as a bare "7" does.
    QTest::newRow("days_without_their_unit_last") << u"1 mois et 15"_s << Duree{15, J, 1, 0};
    QTest::newRow("days_rounded_half_to_even") << u"1 mois et 2,5 jours"_s << Duree{2, J, 1, 0};
    QTest::newRow("years_and_months") << u"1 an et 2 mois"_s << Duree{2, M, 0, 1};
    QTest::newRow("years_and_days") << u"1 an et 10 jours"_s << Duree{10, J, 0, 1};
    QTest::newRow("three_units") << u"1 an, 2 mois et 3 jours"_s << Duree{3, J, 2, 1};
    QTest::newRow("three_units_joined") << u"1a2m3j"_s << Duree{3, J, 2, 1};
    // Parts that are zero leave no trace: zero months and 15 days equals plain 15 days. In the
    // next row the zero days drop out and the month becomes the main number and unit.
    QTest::newRow("zero_months_and_days") << u"0 mois et 15 jours"_s << Duree{15, J};
    QTest::newRow("months_and_zero_days") << u"1 mois et 0 jour"_s << Duree{1, M};
    QTest::newRow("years_zero_months_and_days") << u"1 an, 0 mois et 3 jours"_s << Duree{3, J, 0, 1};
    // When all parts are zero there is nothing larger to fall back on, so the last unit written is
    // kept, here months.
    QTest::newRow("all_parts_zero") << u"0 an et 0 mois"_s << Duree{0, M};
}

void TstMonths::read_period()
{
    QFETCH(QString, texte);
    QFETCH(Duree, duree);
    const auto d = lireDuree(texte);
    // Checked before the result is dereferenced, since a refused text holds no period.
    QVERIFY(d);
    QCOMPARE(*d, duree);
}

void TstMonths::period_refused_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<DureeRefusee>("refus");

    const DureeRefusee illisible{DefautDuree::Illisible, {}}, fraction{DefautDuree::Fraction, {}},
        ordre{DefautDuree::Ordre, {}};
    // Only an unknown unit carries a word with it, exactly as typed, so that "semaine" and
    // "semaines" come back differently. The other defects leave the text empty.
    const auto inconnue = [](QStringView mot) { return DureeRefusee{DefautDuree::UniteInconnue, mot.toString()}; };
    QTest::newRow("full_stop_is_no_french_decimal") << u"1.5"_s << illisible;
    QTest::newRow("unit_without_a_number") << u"mois"_s << illisible;
    QTest::newRow("unit_first") << u"mois 3"_s << illisible;
    QTest::newRow("empty") << QString() << illisible;
    // 400 nines exceed what a double can hold, so there is no number at all, unlike 99999999,
    // which is read and capped.
    QTest::newRow("beyond_a_double") << QString(400, u'9') << illisible;
    QTest::newRow("et_with_nothing_after") << u"1 mois et"_s << illisible;
    QTest::newRow("et_without_a_number") << u"1 mois et jours"_s << illisible;
    QTest::newRow("two_dashes") << u"- -3"_s << illisible;
    QTest::newRow("weeks") << u"1 semaine"_s << inconnue(u"semaine");
    QTest::newRow("weeks_plural") << u"3 semaines"_s << inconnue(u"semaines");
    // There is no exponent notation: 1 is taken as the number and the letter after it as a unit,
    // which is unknown.
    QTest::newRow("exponent") << u"1e3"_s << inconnue(u"e");
    QTest::newRow("weeks_after_months") << u"1 mois et 2 semaines"_s << inconnue(u"semaines");
    QTest::newRow("fraction_of_a_month") << u"1,5 mois"_s << fraction;
    // The fraction is refused before any rounding could turn 0,4 into zero months.
    QTest::newRow("fraction_under_one_month") << u"0,4 mois"_s << fraction;
    QTest::newRow("fraction_of_a_year") << u"0,5 an"_s << fraction;
    QTest::newRow("fraction_of_the_months_part") << u"1,5 mois et 3 jours"_s << fraction;
    // Units must go strictly from larger to smaller, which also rules out naming one twice. In "7
    // jours 8" the bare 8 would be days again, so it falls under the same refusal.
    QTest::newRow("days_before_months") << u"15 jours et 1 mois"_s << ordre;
    QTest::newRow("months_twice") << u"1 mois et 2 mois"_s << ordre;
    QTest::newRow("days_after_days") << u"7 jours 8"_s << ordre;
    QTest::newRow("months_before_years") << u"2 mois et 1 an"_s << ordre;
}

void TstMonths::period_refused()
{
    QFETCH(QString, texte);
    QFETCH(DureeRefusee, refus);
    const auto d = lireDuree(texte);
    QVERIFY(!d);
    QCOMPARE(d.erreur(), refus);
}

void TstMonths::period_bounds_data()
{
    QTest::addColumn<Duree>("duree");
    QTest::addColumn<bool>("admise");
    QTest::newRow("0_days") << Duree{0, Unite::Jours} << true;
    QTest::newRow("9999_days") << Duree{9999, Unite::Jours} << true;
    QTest::newRow("10000_days") << Duree{10000, Unite::Jours} << false;
    QTest::newRow("1_day") << Duree{-1, Unite::Jours} << false;
    QTest::newRow("0_months") << Duree{0, Unite::Mois} << true;
    QTest::newRow("999_months") << Duree{999, Unite::Mois} << true;
    QTest::newRow("1000_months") << Duree{1000, Unite::Mois} << false;
    QTest::newRow("999_years") << Duree{999, Unite::Ans} << true;
    QTest::newRow("1000_years") << Duree{1000, Unite::Ans} << false;
    // Each part is held to its own limit, 999 for months or years and 9999 for days; the total
    // length is not limited. One part out of range, or negative, is enough to refuse the whole.
    QTest::newRow("999_months_and_9999_days") << Duree{9999, Unite::Jours, 999, 0} << true;
    QTest::newRow("1000_months_and_days") << Duree{15, Unite::Jours, 1000, 0} << false;
    QTest::newRow("1000_years_and_months") << Duree{2, Unite::Mois, 0, 1000} << false;
    QTest::newRow("months_and_10000_days") << Duree{10000, Unite::Jours, 1, 0} << false;
    QTest::newRow("negative_months_part") << Duree{15, Unite::Jours, -1, 0} << false;
}

void TstMonths::period_bounds()
{
    QFETCH(Duree, duree);
    QFETCH(bool, admise);
    QCOMPARE(dureeAdmise(duree), admise);
}

void TstMonths::period_in_words_data()
{
    QTest::addColumn<Duree>("duree");
    QTest::addColumn<QString>("texte");
    // Zero takes the singular, as French does, and "mois" is the same in both numbers.
    QTest::newRow("0_days") << Duree{0, Unite::Jours} << u"0 jour"_s;
    QTest::newRow("1_day") << Duree{1, Unite::Jours} << u"1 jour"_s;
    QTest::newRow("15_days") << Duree{15, Unite::Jours} << u"15 jours"_s;
    QTest::newRow("1_month") << Duree{1, Unite::Mois} << u"1 mois"_s;
    QTest::newRow("3_months") << Duree{3, Unite::Mois} << u"3 mois"_s;
    QTest::newRow("1_year") << Duree{1, Unite::Ans} << u"1 an"_s;
    QTest::newRow("2_years") << Duree{2, Unite::Ans} << u"2 ans"_s;
    // The parts run from largest to smallest with "et" before the last one and a comma between any
    // earlier ones. Texts in this form are also among those the reader accepts.
    QTest::newRow("month_and_days") << Duree{15, Unite::Jours, 1, 0} << u"1 mois et 15 jours"_s;
    QTest::newRow("months_and_a_day") << Duree{1, Unite::Jours, 2, 0} << u"2 mois et 1 jour"_s;
    QTest::newRow("year_and_months") << Duree{2, Unite::Mois, 0, 1} << u"1 an et 2 mois"_s;
    QTest::newRow("three_units") << Duree{3, Unite::Jours, 2, 1} << u"1 an, 2 mois et 3 jours"_s;
}

void TstMonths::period_in_words()
{
    QFETCH(Duree, duree);
    QFETCH(QString, texte);
    QCOMPARE(dureeEnLettres(duree), texte);
}

void TstMonths::read_distance_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<Distance>("distance");
    QTest::addColumn<int>("mois");
    QTest::newRow("none") << u"aucune"_s << true << Distance::Aucune << 0;
    QTest::newRow("overseas") << u"outre-mer"_s << true << Distance::OutreMer << 1;
    QTest::newRow("overseas_capitals") << u"Outre-Mer"_s << true << Distance::OutreMer << 1;
    QTest::newRow("abroad") << u"etranger"_s << true << Distance::Etranger << 2;
    QTest::newRow("abroad_accented") << u"étranger"_s << true << Distance::Etranger << 2;
    QTest::newRow("abroad_capitals_and_accent") << u"ÉTRANGER"_s << true << Distance::Etranger << 2;
    // On the rows not recognised, the last two columns are only fillers that give the row its full
    // width; the test does not look at them.
    QTest::newRow("unknown") << u"loin"_s << false << Distance::Aucune << 0;
    QTest::newRow("without_the_dash") << u"outremer"_s << false << Distance::Aucune << 0;
    QTest::newRow("empty") << QString() << false << Distance::Aucune << 0;
}

void TstMonths::read_distance()
{
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(Distance, distance);
    QFETCH(int, mois);
    const std::optional<Distance> d = lireDistance(texte);
    QCOMPARE(d.has_value(), lu);
    // The value exists only when the text was recognised. Capitals and the accent make no
    // difference to that, but the dash in "outre-mer" is required.
    if (lu) {
        QCOMPARE(*d, distance);
        QCOMPARE(moisDeDistance(*d), mois);
    }
}

// No application object is created, as these tests only compute dates and texts and open no
// window.
QTEST_APPLESS_MAIN(TstMonths)
#include "tst_months.moc"
