#include "checks.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

using OptionalInt = std::optional<int>;
Q_DECLARE_METATYPE(OptionalInt)
Q_DECLARE_METATYPE(delai::Refus)
using OptionalRefus = std::optional<delai::Refus>;
Q_DECLARE_METATYPE(OptionalRefus)

class TstChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void date_gap_data();
    void date_gap();
    void refusal_texts_data();
    void refusal_texts();
    void free_count_rewrite_data();
    void free_count_rewrite();
    void day_count_data();
    void day_count();
};

namespace {

const QString nonCroissantesFenetre = u"Dates non croissantes. Faut-il les inverser ?"_s;
const QString nonCroissantesCli = u"Dates non croissantes"_s;
const QString tropEloignees = u"Dates trop éloignées"_s;
const QString tropEloigneesCli = u"Dates trop éloignées : 999 jours d'écart au plus"_s;

} // namespace

void TstChecks::date_gap_data()
{
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<OptionalRefus>("refus");

    const OptionalRefus ok, ordre = Refus::DatesNonCroissantes, loin = Refus::DatesTropEloignees;
    QTest::newRow("equal_dates") << QDate(2003, 3, 5) << QDate(2003, 3, 5) << ok;
    QTest::newRow("one_day_apart") << QDate(2003, 3, 5) << QDate(2003, 3, 6) << ok;
    QTest::newRow("998_days_apart") << QDate(2003, 1, 1) << QDate(2005, 9, 25) << ok;
    QTest::newRow("999_days_apart") << QDate(2003, 1, 1) << QDate(2005, 9, 26) << ok;
    QTest::newRow("1000_days_apart") << QDate(2003, 1, 1) << QDate(2005, 9, 27) << loin;
    QTest::newRow("many_years_apart") << QDate(1, 1, 1) << QDate(9999, 12, 31) << loin;
    QTest::newRow("reversed_by_one_day") << QDate(2003, 3, 6) << QDate(2003, 3, 5) << ordre;
    QTest::newRow("reversed_and_1000_days_apart") << QDate(2005, 9, 27) << QDate(2003, 1, 1) << ordre;
    QTest::newRow("last_day_of_the_calendar_twice") << QDate(9999, 12, 31) << QDate(9999, 12, 31) << ok;
    QTest::newRow("999_days_to_the_last_day") << QDate(9997, 4, 6) << QDate(9999, 12, 31) << ok;
    QTest::newRow("1000_days_to_the_last_day") << QDate(9997, 4, 5) << QDate(9999, 12, 31) << loin;
    QTest::newRow("999_days_from_the_first_day") << QDate(1, 1, 1) << QDate(3, 9, 27) << ok;
    QTest::newRow("1000_days_from_the_first_day") << QDate(1, 1, 1) << QDate(3, 9, 28) << loin;
}

void TstChecks::date_gap()
{
    QFETCH(QDate, debut);
    QFETCH(QDate, fin);
    QFETCH(OptionalRefus, refus);

    const auto v = verifierEcart(debut, fin);
    QCOMPARE(v.ok(), !refus);
    if (refus)
        QCOMPARE(v.erreur(), *refus);
}

void TstChecks::refusal_texts_data()
{
    QTest::addColumn<Refus>("refus");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("cli");

    QTest::newRow("dates_out_of_order") << Refus::DatesNonCroissantes << nonCroissantesFenetre << nonCroissantesCli;
    QTest::newRow("dates_too_far_apart") << Refus::DatesTropEloignees << tropEloignees << tropEloigneesCli;
    QTest::newRow("past_the_last_day") << Refus::HorsCalendrier << u"La date de fin dépasse le 31/12/9999."_s
                                       << u"Échéance au-delà du 31/12/9999"_s;
    QTest::newRow("date_outside_the_calendar")
        << Refus::DateInvalide << u"Date hors calendrier"_s << u"Date hors calendrier"_s;
    QTest::newRow("before_the_first_day") << Refus::AvantCalendrier << u"La date d'échéance précède le 01/01/0001."_s
                                          << u"Échéance avant le 01/01/0001"_s;
}

void TstChecks::refusal_texts()
{
    QFETCH(Refus, refus);
    QFETCH(QString, fenetre);
    QFETCH(QString, cli);
    QCOMPARE(texteFenetre(refus), fenetre);
    QCOMPARE(texteCli(refus), cli);
}

void TstChecks::free_count_rewrite_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("lu");
    QTest::addColumn<QString>("retenu");

    QTest::newRow("a_count_stays") << u"7"_s << u"7"_s << u"7"_s;
    QTest::newRow("leading_zeros_go") << u"007"_s << u"7"_s << u"7"_s;
    QTest::newRow("the_number_stops_at_the_comma") << u"1,5"_s << u"1"_s << u"1"_s;
    QTest::newRow("full_stop_read_as_the_decimal_point") << u"1.5"_s << u"1,5"_s << u"1,5"_s;
    QTest::newRow("cut_to_the_three_characters_of_the_box") << u".25"_s << u"0,2"_s << u"0,2"_s;
    QTest::newRow("a_longer_count_written_by_inverse_mode_stays_whole") << u"1001"_s << u"1001"_s << u"1001"_s;
    QTest::newRow("zero_becomes_1") << u"0"_s << u"0"_s << u"1"_s;
    QTest::newRow("no_number_reads_as_zero_then_1") << u"abc"_s << u"0"_s << u"1"_s;
    QTest::newRow("trailing_letters_go") << u"12a"_s << u"12"_s << u"12"_s;
}

void TstChecks::free_count_rewrite()
{
    QFETCH(QString, texte);
    QFETCH(QString, lu);
    QFETCH(QString, retenu);
    const NombreReecrit r = reecrireNombreDeJours(texte);
    QCOMPARE(r.lu, lu);
    QCOMPARE(r.retenu, retenu);
}

void TstChecks::day_count_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<OptionalInt>("periode");

    QTest::newRow("1") << u"1"_s << OptionalInt(1);
    QTest::newRow("7") << u"7"_s << OptionalInt(7);
    QTest::newRow("999") << u"999"_s << OptionalInt(999);
    QTest::newRow("1001_written_by_inverse_mode") << u"1001"_s << OptionalInt(1001);
    QTest::newRow("leading_zeros") << u"007"_s << OptionalInt(7);
    QTest::newRow("surrounding_spaces") << u" 7 "_s << OptionalInt(7);
    QTest::newRow("1,4_rounds_down") << u"1,4"_s << OptionalInt(1);
    QTest::newRow("1,5_rounds_to_even_2") << u"1,5"_s << OptionalInt(2);
    QTest::newRow("2,5_rounds_to_even_2") << u"2,5"_s << OptionalInt(2);
    QTest::newRow("3,5_rounds_to_even_4") << u"3,5"_s << OptionalInt(4);
    QTest::newRow("32767") << u"32767"_s << OptionalInt(32767);
    QTest::newRow("32767,5_rounds_beyond_16_bits") << u"32767,5"_s << OptionalInt();
    QTest::newRow("32768") << u"32768"_s << OptionalInt();
    QTest::newRow("0") << u"0"_s << OptionalInt();
    QTest::newRow("0,9_below_1_though_it_rounds_to_1") << u"0,9"_s << OptionalInt();
    QTest::newRow("0,5") << u"0,5"_s << OptionalInt();
    QTest::newRow("negative") << u"-3"_s << OptionalInt();
    QTest::newRow("decimal_point_is_no_number") << u"1.5"_s << OptionalInt();
    QTest::newRow("trailing_letter") << u"12a"_s << OptionalInt();
    QTest::newRow("letters") << u"abc"_s << OptionalInt();
    QTest::newRow("empty") << QString() << OptionalInt();
}

void TstChecks::day_count()
{
    QFETCH(QString, texte);
    QFETCH(OptionalInt, periode);
    QCOMPARE(lireNombreDeJours(texte), periode);
}

QTEST_APPLESS_MAIN(TstChecks)
#include "tst_checks.moc"
