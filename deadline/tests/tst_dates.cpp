#include "dates.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace delai;

using OptionalInt = std::optional<int>;
Q_DECLARE_METATYPE(OptionalInt)

class TstDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_date_data();
    void read_date();
    void short_form_data();
    void short_form();
    void short_form_reads_back();
    void read_number_data();
    void read_number();
    void write_number_data();
    void write_number();
    void write_number_reads_back();
    void leading_number_data();
    void leading_number();
    void round_half_to_even_data();
    void round_half_to_even();
};

static const QDate aujourdhui(2003, 3, 1);

void TstDates::read_date_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QDate>("date"); // invalid: refused

    const QDate d(2003, 3, 5);
    QTest::newRow("d/m/yyyy") << u"5/3/2003"_s << d;
    QTest::newRow("dd/mm/yyyy") << u"05/03/2003"_s << d;
    QTest::newRow("dashes") << u"05-03-2003"_s << d;
    QTest::newRow("dots") << u"5.3.2003"_s << d;
    QTest::newRow("spaces") << u"5 3 2003"_s << d;
    QTest::newRow("spaces_around_separators") << u"5 / 3 / 2003"_s << d;
    QTest::newRow("surrounding_spaces_and_tabs") << u"  \t5/3/2003 \u00a0"_s << d;
    QTest::newRow("two_digit_year_03") << u"5/3/03"_s << d;
    QTest::newRow("two_digit_year_00") << u"1/1/00"_s << QDate(2000, 1, 1);
    QTest::newRow("two_digit_year_29") << u"1/1/29"_s << QDate(2029, 1, 1);
    QTest::newRow("two_digit_year_30") << u"1/1/30"_s << QDate(1930, 1, 1);
    QTest::newRow("two_digit_year_99") << u"1/1/99"_s << QDate(1999, 1, 1);
    QTest::newRow("one_digit_year") << u"1/1/7"_s << QDate(2007, 1, 1);
    QTest::newRow("three_digit_year") << u"1/1/999"_s << QDate(999, 1, 1);
    QTest::newRow("four_digit_year_0999") << u"1/1/0999"_s << QDate(999, 1, 1);
    QTest::newRow("day_and_month_only") << u"5/3"_s << d;
    QTest::newRow("month_in_words") << u"1 mars 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("first_written_1er") << u"1er mars 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("1ER_upper_case") << u"1ER MARS 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("février_with_accent") << u"28 février 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("fevrier_without_accent") << u"28 fevrier 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("FÉVRIER_upper_case") << u"28 FÉVRIER 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("août_decomposed_accent") << u"15 aou\u0302t 2003"_s << QDate(2003, 8, 15);
    QTest::newRow("aout_without_accent") << u"15 aout 2003"_s << QDate(2003, 8, 15);
    QTest::newRow("decembre_without_accent") << u"25 decembre 2003"_s << QDate(2003, 12, 25);
    QTest::newRow("month_in_words_no_year") << u"14 juillet"_s << QDate(2003, 7, 14);
    QTest::newRow("leap_day_2004") << u"29/02/2004"_s << QDate(2004, 2, 29);
    QTest::newRow("leap_day_2000") << u"29/02/2000"_s << QDate(2000, 2, 29);
    QTest::newRow("first_day") << u"01/01/0001"_s << QDate(1, 1, 1);
    QTest::newRow("last_day") << u"31/12/9999"_s << QDate(9999, 12, 31);

    QTest::newRow("31_february") << u"31/02/2003"_s << QDate();
    QTest::newRow("29_february_2003") << u"29/02/2003"_s << QDate();
    QTest::newRow("century_not_leap_1900") << u"29/02/1900"_s << QDate();
    QTest::newRow("31_april") << u"31/04/2003"_s << QDate();
    QTest::newRow("month_13") << u"1/13/2003"_s << QDate();
    QTest::newRow("day_0") << u"0/3/2003"_s << QDate();
    QTest::newRow("year_0000") << u"1/1/0000"_s << QDate();
    QTest::newRow("year_10000") << u"1/1/10000"_s << QDate();
    QTest::newRow("negative_year") << u"1/1/-5"_s << QDate();
    QTest::newRow("three_digit_day") << u"005/3/2003"_s << QDate();
    QTest::newRow("2er_is_no_ordinal") << u"2er mars 2003"_s << QDate();
    QTest::newRow("iso_order") << u"2003-03-05"_s << QDate();
    QTest::newRow("two_separators") << u"5//3/2003"_s << QDate();
    QTest::newRow("no_separator") << u"0503"_s << QDate();
    QTest::newRow("day_only") << u"5"_s << QDate();
    QTest::newRow("trailing_separator") << u"5/3/"_s << QDate();
    QTest::newRow("trailing_text") << u"5/3/2003 12:00"_s << QDate();
    QTest::newRow("unknown_month") << u"5 mar 2003"_s << QDate();
    QTest::newRow("weekday_name") << u"mercredi 5 mars 2003"_s << QDate();
    QTest::newRow("arabic_indic_digits") << u"\u0665/\u0663/\u0662\u0660\u0660\u0663"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("spaces_only") << u"   "_s << QDate();
    QTest::newRow("control_characters") << u"5\u0000/3/2003"_s << QDate();
    QTest::newRow("huge") << QString(100000, u'1') << QDate();
    QTest::newRow("huge_month_word") << (u"1 "_s + QString(100000, u'a') + u" 2003"_s) << QDate();
}

void TstDates::read_date()
{
    QFETCH(QString, texte);
    QFETCH(QDate, date);
    const std::optional<QDate> lu = lireDate(texte, aujourdhui);
    QCOMPARE(lu.value_or(QDate()), date);
    QCOMPARE(estDate(texte, aujourdhui), date.isValid());
}

void TstDates::short_form_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    QTest::newRow("filled_day_and_month") << QDate(2003, 3, 5) << u"05/03/2003"_s;
    QTest::newRow("two_digit_day_and_month") << QDate(2003, 12, 31) << u"31/12/2003"_s;
    QTest::newRow("year_filled_to_four") << QDate(999, 1, 1) << u"01/01/0999"_s;
    QTest::newRow("invalid") << QDate() << QString();
}

void TstDates::short_form()
{
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(dateCourte(date), texte);
}

void TstDates::short_form_reads_back()
{
    for (int y : {1, 99, 100, 999, 1000, 1999, 2003, 2029, 2030, 9999})
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1))
            if (lireDate(dateCourte(d), aujourdhui) != d)
                QFAIL(qPrintable(dateCourte(d)));
}

void TstDates::read_number_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("nombre");
    QTest::addColumn<double>("valeur");
    QTest::newRow("whole") << u"7"_s << true << 7.0;
    QTest::newRow("decimal_comma") << u"1,5"_s << true << 1.5;
    QTest::newRow("negative") << u"-3"_s << true << -3.0;
    QTest::newRow("plus_sign") << u"+3"_s << true << 3.0;
    QTest::newRow("leading_zeros") << u"007"_s << true << 7.0;
    QTest::newRow("surrounding_spaces") << u" 7 "_s << true << 7.0;
    QTest::newRow("trailing_comma") << u"1,"_s << true << 1.0;
    QTest::newRow("leading_comma") << u",5"_s << true << 0.5;
    QTest::newRow("negative_leading_comma") << u"-,5"_s << true << -0.5;
    QTest::newRow("zero") << u"0"_s << true << 0.0;
    QTest::newRow("tiny") << (u"0,"_s + QString(400, u'0') + u'1') << true << 0.0;
    QTest::newRow("decimal_point") << u"1.5"_s << false << 0.0;
    QTest::newRow("trailing_point") << u"1."_s << false << 0.0;
    QTest::newRow("leading_point") << u".5"_s << false << 0.0;
    QTest::newRow("trailing_letter") << u"12a"_s << false << 0.0;
    QTest::newRow("letters") << u"abc"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("sign_only") << u"-"_s << false << 0.0;
    QTest::newRow("comma_only") << u","_s << false << 0.0;
    QTest::newRow("two_commas") << u"1,5,2"_s << false << 0.0;
    QTest::newRow("two_signs") << u"--3"_s << false << 0.0;
    QTest::newRow("space_after_sign") << u"- 3"_s << false << 0.0;
    QTest::newRow("exponent") << u"1E3"_s << false << 0.0;
    QTest::newRow("thousands_separator") << u"1 000"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"&H10"_s << false << 0.0;
    QTest::newRow("arabic_indic_digit") << u"\u0667"_s << false << 0.0;
    QTest::newRow("control_character") << u"7\u0000"_s << false << 0.0;
    QTest::newRow("beyond_a_double") << QString(400, u'9') << false << 0.0;
    QTest::newRow("huge_text") << QString(100000, u'1') << false << 0.0;
}

void TstDates::read_number()
{
    QFETCH(QString, texte);
    QFETCH(bool, nombre);
    QFETCH(double, valeur);
    const std::optional<double> lu = lireNombre(texte);
    QCOMPARE(lu.has_value(), nombre);
    QCOMPARE(estNombre(texte), nombre);
    if (nombre)
        QCOMPARE(*lu, valeur);
}

void TstDates::write_number_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("whole") << 7.0 << u"7"_s;
    QTest::newRow("half") << 1.5 << u"1,5"_s;
    QTest::newRow("quarter") << 0.25 << u"0,25"_s;
    QTest::newRow("negative") << -5.0 << u"-5"_s;
    QTest::newRow("negative_decimal") << -0.5 << u"-0,5"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative_zero") << -0.0 << u"0"_s;
    QTest::newRow("tenth_shortest") << 0.1 << u"0,1"_s;
    QTest::newRow("large_no_exponent") << 1e20 << u"100000000000000000000"_s;
    QTest::newRow("small_no_exponent") << 1e-7 << u"0,0000001"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("not_a_number") << std::numeric_limits<double>::quiet_NaN() << QString();
}

void TstDates::write_number()
{
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ecrireNombre(valeur), texte);
}

void TstDates::write_number_reads_back()
{
    for (double v : {1.5, 0.25, 1.0 / 3, -2.75, 12345.678, 1e300, 5e-324, std::numeric_limits<double>::max()})
        QCOMPARE(lireNombre(ecrireNombre(v)), std::optional<double>(v));
}

void TstDates::leading_number_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");
    QTest::newRow("1.5") << u"1.5"_s << 1.5;
    QTest::newRow("comma_stops_it") << u"1,5"_s << 1.0;
    QTest::newRow(".5") << u".5"_s << 0.5;
    QTest::newRow(".25") << u".25"_s << 0.25;
    QTest::newRow("007") << u"007"_s << 7.0;
    QTest::newRow("abc") << u"abc"_s << 0.0;
    QTest::newRow("12a") << u"12a"_s << 12.0;
    QTest::newRow("0") << u"0"_s << 0.0;
    QTest::newRow("negative") << u"-5"_s << -5.0;
    QTest::newRow("negative_zero") << u"-0"_s << 0.0;
    QTest::newRow("plus_sign") << u"+4"_s << 4.0;
    QTest::newRow("spaces_anywhere") << u" 1 2 . 5 "_s << 12.5;
    QTest::newRow("space_after_sign") << u"- 3"_s << -3.0;
    QTest::newRow("tab_and_line_feed") << u"\t1\n2"_s << 12.0;
    QTest::newRow("trailing_point") << u"1."_s << 1.0;
    QTest::newRow("point_only") << u"."_s << 0.0;
    QTest::newRow("sign_only") << u"-"_s << 0.0;
    QTest::newRow("second_point_stops_it") << u"1.2.3"_s << 1.2;
    QTest::newRow("no_exponent") << u"1e3"_s << 1.0;
    QTest::newRow("sign_after_digits_stops_it") << u"3-2"_s << 3.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("control_character_stops_it") << u"4\u00002"_s << 4.0;
    QTest::newRow("other_script") << u"\u0665"_s << 0.0;
    QTest::newRow("beyond_a_double") << QString(100000, u'9') << 0.0;
    QTest::newRow("long_decimals") << (u"0."_s + QString(100000, u'3')) << 1.0 / 3;
    QTest::newRow("long_leading_zeros") << (QString(100000, u'0') + u"42"_s) << 42.0;
}

void TstDates::leading_number()
{
    QFETCH(QString, texte);
    QFETCH(double, valeur);
    const double lu = nombreEnTete(texte);
    QCOMPARE(lu, valeur);
    QVERIFY(!std::signbit(lu) || lu != 0);
}

void TstDates::round_half_to_even_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<OptionalInt>("arrondi");
    QTest::newRow("0.5_down") << 0.5 << OptionalInt(0);
    QTest::newRow("1.5_up") << 1.5 << OptionalInt(2);
    QTest::newRow("2.5_down") << 2.5 << OptionalInt(2);
    QTest::newRow("-0.5") << -0.5 << OptionalInt(0);
    QTest::newRow("-1.5") << -1.5 << OptionalInt(-2);
    QTest::newRow("-2.5") << -2.5 << OptionalInt(-2);
    QTest::newRow("below_half") << 2.4999 << OptionalInt(2);
    QTest::newRow("above_half") << 2.5001 << OptionalInt(3);
    QTest::newRow("whole") << 7.0 << OptionalInt(7);
    QTest::newRow("int16_max") << 32767.0 << OptionalInt(32767);
    QTest::newRow("int16_max_plus_0.5_rounds_out") << 32767.5 << OptionalInt();
    QTest::newRow("int16_max_plus_1") << 32768.0 << OptionalInt();
    QTest::newRow("int16_min") << -32768.0 << OptionalInt(-32768);
    QTest::newRow("int16_min_minus_0.5_rounds_in") << -32768.5 << OptionalInt(-32768);
    QTest::newRow("int16_min_minus_1") << -32769.0 << OptionalInt();
    QTest::newRow("huge") << 1e300 << OptionalInt();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << OptionalInt();
    QTest::newRow("not_a_number") << std::numeric_limits<double>::quiet_NaN() << OptionalInt();
}

void TstDates::round_half_to_even()
{
    QFETCH(double, valeur);
    QFETCH(OptionalInt, arrondi);
    QCOMPARE(arrondiPair(valeur), arrondi);
}

QTEST_APPLESS_MAIN(TstDates)
#include "tst_dates.moc"
