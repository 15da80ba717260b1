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
    void every_month_and_weekday_data();
    void every_month_and_weekday();
    void from_text_data();
    void from_text();
    void detail_line_data();
    void detail_line();
};

using OptionalInt = std::optional<int>;
Q_DECLARE_METATYPE(OptionalInt)

void TstWording::forms_data()
{
    QTest::addColumn<int>("fd");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    const QDate mercredi(2003, 3, 5);
    QTest::newRow("form_0_dots") << 0 << mercredi << u"5.3.2003"_s;
    QTest::newRow("form_1_slashes") << 1 << mercredi << u"5/3/2003"_s;
    QTest::newRow("form_2_month_name") << 2 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("form_3_with_weekday") << 3 << mercredi << u"mercredi 5 mars 2003"_s;
    QTest::newRow("form_4_as_2") << 4 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("form_-1_as_2") << -1 << mercredi << u"5 mars 2003"_s;
    QTest::newRow("one_digit_day_and_month_form_0") << 0 << QDate(2004, 1, 1) << u"1.1.2004"_s;
    QTest::newRow("one_digit_day_and_month_form_3") << 3 << QDate(2004, 1, 1) << u"jeudi 1 janvier 2004"_s;
    QTest::newRow("two_digit_day_and_month") << 1 << QDate(2003, 12, 31) << u"31/12/2003"_s;
    QTest::newRow("sunday_in_lower_case") << 3 << QDate(2003, 4, 20) << u"dimanche 20 avril 2003"_s;
    QTest::newRow("accents") << 3 << QDate(2003, 8, 15) << u"vendredi 15 août 2003"_s;
    QTest::newRow("year_1_not_filled") << 2 << QDate(1, 2, 3) << u"3 février 1"_s;
    QTest::newRow("year_999_not_filled") << 0 << QDate(999, 12, 25) << u"25.12.999"_s;
    QTest::newRow("invalid_date") << 3 << QDate() << QString();
}

void TstWording::forms()
{
    QFETCH(int, fd);
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(convertdate(static_cast<FormeDate>(fd), date), texte); // any int, as the fuzz target passes
}

void TstWording::every_month_and_weekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");
    // 2003 starts on a Wednesday; the 1st of each month walks through the weekdays.
    const char *attendus[] = {
        "mercredi 1 janvier 2003", "samedi 1 février 2003",   "samedi 1 mars 2003",     "mardi 1 avril 2003",
        "jeudi 1 mai 2003",        "dimanche 1 juin 2003",    "mardi 1 juillet 2003",   "vendredi 1 août 2003",
        "lundi 1 septembre 2003",  "mercredi 1 octobre 2003", "samedi 1 novembre 2003", "lundi 1 décembre 2003",
    };
    const char *mois[] = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december",
    };
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("1_%s_2003", mois[m - 1]) << QDate(2003, m, 1) << QString::fromUtf8(attendus[m - 1]);
}

void TstWording::every_month_and_weekday()
{
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    QCOMPARE(convertdate(FormeDate::Complete, date), texte);
}

void TstWording::from_text_data()
{
    QTest::addColumn<int>("fd");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("mots");
    QTest::newRow("short_form") << 3 << u"05/03/2003"_s << u"mercredi 5 mars 2003"_s;
    QTest::newRow("month_in_words") << 0 << u"1er mars 2003"_s << u"1.3.2003"_s;
    QTest::newRow("not_a_date") << 3 << u"31/02/2003"_s << QString();
    QTest::newRow("empty") << 3 << QString() << QString();
    QTest::newRow("garbage") << 2 << u"\u0000\u202e\U0001F600"_s << QString();
    QTest::newRow("huge") << 3 << QString(100000, u'7') << QString();
}

void TstWording::from_text()
{
    QFETCH(int, fd);
    QFETCH(QString, texte);
    QFETCH(QString, mots);
    QCOMPARE(convertdate(static_cast<FormeDate>(fd), QStringView(texte)), mots);
}

void TstWording::detail_line_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QChar>("marque");
    QTest::addColumn<OptionalInt>("compte");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<bool>("douteux");

    QTest::newRow("holiday_without_a_count")
        << QDate(2003, 12, 25) << QChar(u'F') << OptionalInt() << u"\tF\tjeudi 25 décembre 2003"_s << false;
    QTest::newRow("saturday_without_a_count")
        << QDate(2003, 12, 27) << QChar(u'N') << OptionalInt() << u"\tN\tsamedi 27 décembre 2003"_s << false;
    QTest::newRow("working_day_counted") << QDate(2003, 12, 26) << QChar(u' ') << OptionalInt(1)
                                         << u" 1\t \tvendredi 26 décembre 2003"_s << false;
    QTest::newRow("saturday_counted") << QDate(2003, 3, 15) << QChar(u'N') << OptionalInt(7)
                                      << u" 7\tN\tsamedi 15 mars 2003"_s << false;
    QTest::newRow("count_of_several_digits")
        << QDate(2139, 11, 24) << QChar(u' ') << OptionalInt(50000) << u" 50000\t \tmardi 24 novembre 2139"_s << false;
    QTest::newRow("count_of_ten_digits") << QDate(9999, 9, 29) << QChar(u' ') << OptionalInt(2147483647)
                                         << u" 2147483647\t \tmercredi 29 septembre 9999"_s << false;
    QTest::newRow("a_count_of_0_is_written")
        << QDate(1, 1, 1) << QChar(u' ') << OptionalInt(0) << u" 0\t \tlundi 1 janvier 1"_s << false;
    QTest::newRow("doubtful_day_counted")
        << QDate(2026, 5, 27) << QChar(u' ') << OptionalInt(15) << u" 15\t \tmercredi 27 mai 2026\tdouteux"_s << true;
    QTest::newRow("doubtful_saturday_without_a_count")
        << QDate(2023, 5, 27) << QChar(u'N') << OptionalInt() << u"\tN\tsamedi 27 mai 2023\tdouteux"_s << true;
    QTest::newRow("longest_doubtful_line") << QDate(9999, 9, 29) << QChar(u' ') << OptionalInt(2147483647)
                                           << u" 2147483647\t \tmercredi 29 septembre 9999\tdouteux"_s << true;
}

void TstWording::detail_line()
{
    QFETCH(QDate, date);
    QFETCH(QChar, marque);
    QFETCH(OptionalInt, compte);
    QFETCH(QString, ligne);
    QFETCH(bool, douteux);
    const JourParcouru jour{date, marque, compte, douteux};
    QCOMPARE(ligneDetail(jour), ligne);
    QCOMPARE(lignesDetail({jour, jour}), (QStringList{ligne, ligne}));
}

QTEST_APPLESS_MAIN(TstWording)
#include "tst_wording.moc"
