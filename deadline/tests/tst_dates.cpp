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
    void readDate_data();
    void readDate();
    void shortForm_data();
    void shortForm();
    void shortFormReadsBack();
    void readNumber_data();
    void readNumber();
    void writeNumber_data();
    void writeNumber();
    void writeNumberReadsBack();
    void leadingNumber_data();
    void leadingNumber();
    void roundHalfToEven_data();
    void roundHalfToEven();
};

static const QDate aujourdhui(2003, 3, 1);

void TstDates::readDate_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QDate>("date"); // invalid: refused

    const QDate d(2003, 3, 5);
    QTest::newRow("j/m/aaaa") << u"5/3/2003"_s << d;
    QTest::newRow("jj/mm/aaaa") << u"05/03/2003"_s << d;
    QTest::newRow("dashes") << u"05-03-2003"_s << d;
    QTest::newRow("dots") << u"5.3.2003"_s << d;
    QTest::newRow("spaces") << u"5 3 2003"_s << d;
    QTest::newRow("spaces around separators") << u"5 / 3 / 2003"_s << d;
    QTest::newRow("surrounding spaces and tabs") << u"  \t5/3/2003 \u00a0"_s << d;
    QTest::newRow("two-digit year 03") << u"5/3/03"_s << d;
    QTest::newRow("two-digit year 00") << u"1/1/00"_s << QDate(2000, 1, 1);
    QTest::newRow("two-digit year 29") << u"1/1/29"_s << QDate(2029, 1, 1);
    QTest::newRow("two-digit year 30") << u"1/1/30"_s << QDate(1930, 1, 1);
    QTest::newRow("two-digit year 99") << u"1/1/99"_s << QDate(1999, 1, 1);
    QTest::newRow("one-digit year") << u"1/1/7"_s << QDate(2007, 1, 1);
    QTest::newRow("three-digit year") << u"1/1/999"_s << QDate(999, 1, 1);
    QTest::newRow("four-digit year 0999") << u"1/1/0999"_s << QDate(999, 1, 1);
    QTest::newRow("day and month only") << u"5/3"_s << d;
    QTest::newRow("month in words") << u"1 mars 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("1er") << u"1er mars 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("1ER upper case") << u"1ER MARS 2003"_s << QDate(2003, 3, 1);
    QTest::newRow("février with accent") << u"28 février 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("fevrier without accent") << u"28 fevrier 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("FÉVRIER upper case") << u"28 FÉVRIER 2003"_s << QDate(2003, 2, 28);
    QTest::newRow("août decomposed accent") << u"15 aou\u0302t 2003"_s << QDate(2003, 8, 15);
    QTest::newRow("aout") << u"15 aout 2003"_s << QDate(2003, 8, 15);
    QTest::newRow("decembre") << u"25 decembre 2003"_s << QDate(2003, 12, 25);
    QTest::newRow("month in words, no year") << u"14 juillet"_s << QDate(2003, 7, 14);
    QTest::newRow("leap day 2004") << u"29/02/2004"_s << QDate(2004, 2, 29);
    QTest::newRow("leap day 2000") << u"29/02/2000"_s << QDate(2000, 2, 29);
    QTest::newRow("first day") << u"01/01/0001"_s << QDate(1, 1, 1);
    QTest::newRow("last day") << u"31/12/9999"_s << QDate(9999, 12, 31);

    QTest::newRow("31 February") << u"31/02/2003"_s << QDate();
    QTest::newRow("29 February 2003") << u"29/02/2003"_s << QDate();
    QTest::newRow("century not leap 1900") << u"29/02/1900"_s << QDate();
    QTest::newRow("31 April") << u"31/04/2003"_s << QDate();
    QTest::newRow("month 13") << u"1/13/2003"_s << QDate();
    QTest::newRow("day 0") << u"0/3/2003"_s << QDate();
    QTest::newRow("year 0000") << u"1/1/0000"_s << QDate();
    QTest::newRow("year 10000") << u"1/1/10000"_s << QDate();
    QTest::newRow("negative year") << u"1/1/-5"_s << QDate();
    QTest::newRow("three-digit day") << u"005/3/2003"_s << QDate();
    QTest::newRow("2er") << u"2er mars 2003"_s << QDate();
    QTest::newRow("ISO order") << u"2003-03-05"_s << QDate();
    QTest::newRow("two separators") << u"5//3/2003"_s << QDate();
    QTest::newRow("no separator") << u"0503"_s << QDate();
    QTest::newRow("day only") << u"5"_s << QDate();
    QTest::newRow("trailing separator") << u"5/3/"_s << QDate();
    QTest::newRow("trailing text") << u"5/3/2003 12:00"_s << QDate();
    QTest::newRow("unknown month") << u"5 mar 2003"_s << QDate();
    QTest::newRow("weekday name") << u"mercredi 5 mars 2003"_s << QDate();
    QTest::newRow("Arabic-Indic digits") << u"\u0665/\u0663/\u0662\u0660\u0660\u0663"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("spaces only") << u"   "_s << QDate();
    QTest::newRow("control characters") << u"5\u0000/3/2003"_s << QDate();
    QTest::newRow("huge") << QString(100000, u'1') << QDate();
    QTest::newRow("huge month word") << (u"1 "_s + QString(100000, u'a') + u" 2003"_s) << QDate();
}

void TstDates::readDate()
{
    QFETCH(QString, texte);
    QFETCH(QDate, date);
    const std::optional<QDate> lu = lireDate(texte, aujourdhui);
    QCOMPARE(lu.value_or(QDate()), date);
    QCOMPARE(estDate(texte, aujourdhui), date.isValid());
}

void TstDates::shortForm_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    QTest::newRow("filled day and month") << QDate(2003, 3, 5) << u"05/03/2003"_s;
    QTest::newRow("two-digit day and month") << QDate(2003, 12, 31) << u"31/12/2003"_s;
    QTest::newRow("year filled to four") << QDate(999, 1, 1) << u"01/01/0999"_s;
    QTest::newRow("invalid") << QDate() << QString();
}

void TstDates::shortForm()
{
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(dateCourte(date), texte);
}

void TstDates::shortFormReadsBack()
{
    for (int y : {1, 99, 100, 999, 1000, 1999, 2003, 2029, 2030, 9999})
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1))
            if (lireDate(dateCourte(d), aujourdhui) != d)
                QFAIL(qPrintable(dateCourte(d)));
}

void TstDates::readNumber_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("nombre");
    QTest::addColumn<double>("valeur");
    QTest::newRow("whole") << u"7"_s << true << 7.0;
    QTest::newRow("decimal comma") << u"1,5"_s << true << 1.5;
    QTest::newRow("negative") << u"-3"_s << true << -3.0;
    QTest::newRow("plus sign") << u"+3"_s << true << 3.0;
    QTest::newRow("leading zeros") << u"007"_s << true << 7.0;
    QTest::newRow("surrounding spaces") << u" 7 "_s << true << 7.0;
    QTest::newRow("trailing comma") << u"1,"_s << true << 1.0;
    QTest::newRow("leading comma") << u",5"_s << true << 0.5;
    QTest::newRow("negative leading comma") << u"-,5"_s << true << -0.5;
    QTest::newRow("zero") << u"0"_s << true << 0.0;
    QTest::newRow("tiny") << (u"0,"_s + QString(400, u'0') + u'1') << true << 0.0;
    QTest::newRow("decimal point") << u"1.5"_s << false << 0.0;
    QTest::newRow("trailing point") << u"1."_s << false << 0.0;
    QTest::newRow("leading point") << u".5"_s << false << 0.0;
    QTest::newRow("trailing letter") << u"12a"_s << false << 0.0;
    QTest::newRow("letters") << u"abc"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("sign only") << u"-"_s << false << 0.0;
    QTest::newRow("comma only") << u","_s << false << 0.0;
    QTest::newRow("two commas") << u"1,5,2"_s << false << 0.0;
    QTest::newRow("two signs") << u"--3"_s << false << 0.0;
    QTest::newRow("space after sign") << u"- 3"_s << false << 0.0;
    QTest::newRow("exponent") << u"1E3"_s << false << 0.0;
    QTest::newRow("thousands separator") << u"1 000"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"&H10"_s << false << 0.0;
    QTest::newRow("Arabic-Indic digit") << u"\u0667"_s << false << 0.0;
    QTest::newRow("control character") << u"7\u0000"_s << false << 0.0;
    QTest::newRow("beyond a double") << QString(400, u'9') << false << 0.0;
    QTest::newRow("huge text") << QString(100000, u'1') << false << 0.0;
}

void TstDates::readNumber()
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

void TstDates::writeNumber_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("whole") << 7.0 << u"7"_s;
    QTest::newRow("half") << 1.5 << u"1,5"_s;
    QTest::newRow("quarter") << 0.25 << u"0,25"_s;
    QTest::newRow("negative") << -5.0 << u"-5"_s;
    QTest::newRow("negative decimal") << -0.5 << u"-0,5"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("tenth, shortest") << 0.1 << u"0,1"_s;
    QTest::newRow("large, no exponent") << 1e20 << u"100000000000000000000"_s;
    QTest::newRow("small, no exponent") << 1e-7 << u"0,0000001"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
}

void TstDates::writeNumber()
{
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ecrireNombre(valeur), texte);
}

void TstDates::writeNumberReadsBack()
{
    for (double v : {1.5, 0.25, 1.0 / 3, -2.75, 12345.678, 1e300, 5e-324, std::numeric_limits<double>::max()})
        QCOMPARE(lireNombre(ecrireNombre(v)), std::optional<double>(v));
}

void TstDates::leadingNumber_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");
    QTest::newRow("1.5") << u"1.5"_s << 1.5;
    QTest::newRow("comma stops it") << u"1,5"_s << 1.0;
    QTest::newRow(".5") << u".5"_s << 0.5;
    QTest::newRow(".25") << u".25"_s << 0.25;
    QTest::newRow("007") << u"007"_s << 7.0;
    QTest::newRow("abc") << u"abc"_s << 0.0;
    QTest::newRow("12a") << u"12a"_s << 12.0;
    QTest::newRow("0") << u"0"_s << 0.0;
    QTest::newRow("negative") << u"-5"_s << -5.0;
    QTest::newRow("negative zero") << u"-0"_s << 0.0;
    QTest::newRow("plus sign") << u"+4"_s << 4.0;
    QTest::newRow("spaces anywhere") << u" 1 2 . 5 "_s << 12.5;
    QTest::newRow("space after sign") << u"- 3"_s << -3.0;
    QTest::newRow("tab and line feed") << u"\t1\n2"_s << 12.0;
    QTest::newRow("trailing point") << u"1."_s << 1.0;
    QTest::newRow("point only") << u"."_s << 0.0;
    QTest::newRow("sign only") << u"-"_s << 0.0;
    QTest::newRow("second point stops it") << u"1.2.3"_s << 1.2;
    QTest::newRow("no exponent") << u"1e3"_s << 1.0;
    QTest::newRow("sign after digits stops it") << u"3-2"_s << 3.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("control character stops it") << u"4\u00002"_s << 4.0;
    QTest::newRow("other script") << u"\u0665"_s << 0.0;
    QTest::newRow("beyond a double") << QString(100000, u'9') << 0.0;
    QTest::newRow("long decimals") << (u"0."_s + QString(100000, u'3')) << 1.0 / 3;
    QTest::newRow("long leading zeros") << (QString(100000, u'0') + u"42"_s) << 42.0;
}

void TstDates::leadingNumber()
{
    QFETCH(QString, texte);
    QFETCH(double, valeur);
    const double lu = nombreEnTete(texte);
    QCOMPARE(lu, valeur);
    QVERIFY(!std::signbit(lu) || lu != 0);
}

void TstDates::roundHalfToEven_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<OptionalInt>("arrondi");
    QTest::newRow("0.5 down") << 0.5 << OptionalInt(0);
    QTest::newRow("1.5 up") << 1.5 << OptionalInt(2);
    QTest::newRow("2.5 down") << 2.5 << OptionalInt(2);
    QTest::newRow("-0.5") << -0.5 << OptionalInt(0);
    QTest::newRow("-1.5") << -1.5 << OptionalInt(-2);
    QTest::newRow("-2.5") << -2.5 << OptionalInt(-2);
    QTest::newRow("below half") << 2.4999 << OptionalInt(2);
    QTest::newRow("above half") << 2.5001 << OptionalInt(3);
    QTest::newRow("whole") << 7.0 << OptionalInt(7);
    QTest::newRow("int16 max") << 32767.0 << OptionalInt(32767);
    QTest::newRow("int16 max + 0.5 rounds out") << 32767.5 << OptionalInt();
    QTest::newRow("int16 max + 1") << 32768.0 << OptionalInt();
    QTest::newRow("int16 min") << -32768.0 << OptionalInt(-32768);
    QTest::newRow("int16 min - 0.5 rounds in") << -32768.5 << OptionalInt(-32768);
    QTest::newRow("int16 min - 1") << -32769.0 << OptionalInt();
    QTest::newRow("huge") << 1e300 << OptionalInt();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << OptionalInt();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << OptionalInt();
}

void TstDates::roundHalfToEven()
{
    QFETCH(double, valeur);
    QFETCH(OptionalInt, arrondi);
    QCOMPARE(arrondiPair(valeur), arrondi);
}

QTEST_APPLESS_MAIN(TstDates)
#include "tst_dates.moc"
