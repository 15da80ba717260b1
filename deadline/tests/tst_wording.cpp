#include "wording.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

class TstWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forms_data();
    void forms();
    void everyMonthAndWeekday_data();
    void everyMonthAndWeekday();
    void fromText_data();
    void fromText();
};

void TstWording::forms_data()
{
    QTest::addColumn<int>("fd");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    const QDate mercredi(2003, 3, 5);
    QTest::newRow("0 dots") << 0 << mercredi << u"5.3.2003"_s;
    QTest::newRow("1 slashes") << 1 << mercredi << u"5/3/2003"_s;
    QTest::newRow("2 month name") << 2 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("3 with weekday") << 3 << mercredi << u"mercredi 5 mars 2003"_s;
    QTest::newRow("4 as 2") << 4 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("-1 as 2") << -1 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("one-digit day and month, 0") << 0 << QDate(2004, 1, 1) << u"1.1.2004"_s;
    QTest::newRow("one-digit day and month, 3") << 3 << QDate(2004, 1, 1) << u"jeudi 1 janvier 2004"_s;
    QTest::newRow("two-digit day and month") << 1 << QDate(2003, 12, 31) << u"31/12/2003"_s;
    QTest::newRow("Sunday in lower case") << 3 << QDate(2003, 4, 20) << u"dimanche 20 avril 2003"_s;
    QTest::newRow("accents") << 3 << QDate(2003, 8, 15) << u"vendredi 15 août 2003"_s;
    QTest::newRow("year 1 not filled") << 2 << QDate(1, 2, 3) << u"3 février 1"_s;
    QTest::newRow("year 999 not filled") << 0 << QDate(999, 12, 25) << u"25.12.999"_s;
    QTest::newRow("invalid date") << 3 << QDate() << QString();
}

void TstWording::forms()
{
    QFETCH(int, fd);
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(convertdate(fd, date), texte);
}

void TstWording::everyMonthAndWeekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    // 2003 starts on a Wednesday; the 1st of each month walks through the weekdays.
    const char *attendus[] = {
        "mercredi 1 janvier 2003", "samedi 1 février 2003",   "samedi 1 mars 2003",     "mardi 1 avril 2003",
        "jeudi 1 mai 2003",        "dimanche 1 juin 2003",    "mardi 1 juillet 2003",   "vendredi 1 août 2003",
        "lundi 1 septembre 2003",  "mercredi 1 octobre 2003", "samedi 1 novembre 2003", "lundi 1 décembre 2003",
    };
    for (int m = 1; m <= 12; ++m)
        QTest::newRow(attendus[m - 1]) << QDate(2003, m, 1) << QString::fromUtf8(attendus[m - 1]);
}

void TstWording::everyMonthAndWeekday()
{
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(convertdate(3, date), texte);
}

void TstWording::fromText_data()
{
    QTest::addColumn<int>("fd");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("mots");
    QTest::newRow("short form") << 3 << u"05/03/2003"_s << u"mercredi 5 mars 2003"_s;
    QTest::newRow("month in words") << 0 << u"1er mars 2003"_s << u"1.3.2003"_s;
    QTest::newRow("not a date") << 3 << u"31/02/2003"_s << QString();
    QTest::newRow("empty") << 3 << QString() << QString();
    QTest::newRow("garbage") << 2 << u"\u0000\u202e\U0001F600"_s << QString();
    QTest::newRow("huge") << 3 << QString(100000, u'7') << QString();
}

void TstWording::fromText()
{
    QFETCH(int, fd);
    QFETCH(QString, texte);
    QFETCH(QString, mots);
    QCOMPARE(convertdate(fd, QStringView(texte)), mots);
}

QTEST_APPLESS_MAIN(TstWording)
#include "tst_wording.moc"
