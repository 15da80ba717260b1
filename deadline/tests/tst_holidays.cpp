#include "holidays.h"
#include "holidays_by_law.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

class TstHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekday_sunday_first_data();
    void weekday_sunday_first();
    void easter_data();
    void easter();
    void easter_agrees_with_reference_table();
    void easter_is_always_sunday();
    void easter_only_uses_the_year();
    void holiday_name_data();
    void holiday_name();
    void movable_feasts_follow_easter_data();
    void movable_feasts_follow_easter();
    void working_weekday_ignores_holidays_data();
    void working_weekday_ignores_holidays();
    void day_mark_data();
    void day_mark();
    void holidays_in_a_year_data();
    void holidays_in_a_year();
    void marks_and_names_follow_the_law_over_many_years();
    void every_year_has_its_holidays();
    void years_of_the_texts_data();
    void years_of_the_texts();
    void invalid_date();
};

void TstHolidays::weekday_sunday_first_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("jour");
    QTest::newRow("sunday_2_march_2003") << QDate(2003, 3, 2) << 1;
    QTest::newRow("monday_3_march_2003") << QDate(2003, 3, 3) << 2;
    QTest::newRow("wednesday_5_march_2003") << QDate(2003, 3, 5) << 4;
    QTest::newRow("saturday_8_march_2003") << QDate(2003, 3, 8) << 7;
}

void TstHolidays::weekday_sunday_first()
{
    QFETCH(QDate, date);
    QFETCH(int, jour);
    QCOMPARE(jourSemaine(date), jour);
}

void TstHolidays::easter_data()
{
    QTest::addColumn<int>("annee");
    QTest::addColumn<QDate>("paques");
    QTest::newRow("2003") << 2003 << QDate(2003, 4, 20);
    QTest::newRow("2004") << 2004 << QDate(2004, 4, 11);
    QTest::newRow("2008_early") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2011_late") << 2011 << QDate(2011, 4, 24);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    // The years where the short formula valid for 1900-2099 only is a week late.
    QTest::newRow("1954_gregorian") << 1954 << QDate(1954, 4, 18);
    QTest::newRow("1981_gregorian") << 1981 << QDate(1981, 4, 19);
    QTest::newRow("2049_gregorian") << 2049 << QDate(2049, 4, 18);
    QTest::newRow("2076_gregorian") << 2076 << QDate(2076, 4, 19);
    QTest::newRow("2100_a_sunday") << 2100 << QDate(2100, 3, 28);
    QTest::newRow("1583_first_gregorian_year") << 1583 << QDate(1583, 4, 10);
    QTest::newRow("1818_earliest_possible") << 1818 << QDate(1818, 3, 22);
    QTest::newRow("1943_latest_possible") << 1943 << QDate(1943, 4, 25);
    QTest::newRow("2285_earliest_possible") << 2285 << QDate(2285, 3, 22);
    QTest::newRow("9999") << 9999 << QDate(9999, 3, 28);
}

void TstHolidays::easter()
{
    QFETCH(int, annee);
    QFETCH(QDate, paques);
    QCOMPARE(jourdepaque(QDate(annee, 7, 1)), paques);
}

void TstHolidays::easter_agrees_with_reference_table()
{
    // One date a line, made by another implementation of the computus.
    QFile f(QStringLiteral(DELAI_TEST_DATA "/easter_1583_4099.txt"));
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(f.fileName()));
    int annees = 0;
    while (!f.atEnd()) {
        const QByteArray ligne = f.readLine().trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        const QDate attendu = QDate::fromString(QString::fromLatin1(ligne), Qt::ISODate);
        QVERIFY(attendu.isValid());
        if (jourdepaque(attendu) != attendu)
            QFAIL(ligne.constData());
        ++annees;
    }
    QCOMPARE(annees, 4099 - 1583 + 1);
}

void TstHolidays::easter_is_always_sunday()
{
    // Also for the years before the Gregorian calendar, reckoned proleptically.
    for (int y = 1; y <= 9999; ++y) {
        const QDate p = jourdepaque(QDate(y, 1, 1));
        if (!p.isValid() || jourSemaine(p) != 1 || p < QDate(y, 3, 22) || p > QDate(y, 4, 25))
            QFAIL(qPrintable(u"Easter of %1 is %2"_s.arg(y).arg(p.toString(Qt::ISODate))));
    }
}

void TstHolidays::easter_only_uses_the_year()
{
    QCOMPARE(jourdepaque(QDate(2003, 1, 1)), jourdepaque(QDate(2003, 12, 31)));
}

void TstHolidays::holiday_name_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("nom");
    QTest::newRow("christmas") << QDate(2003, 12, 25) << u"Noël"_s;
    QTest::newRow("national_day_on_a_saturday") << QDate(2001, 7, 14) << u"Fête nationale"_s;
    QTest::newRow("national_day_on_a_sunday") << QDate(2002, 7, 14) << u"Dimanche"_s;
    QTest::newRow("new_year") << QDate(2004, 1, 1) << u"Jour de l'an"_s;
    QTest::newRow("armistice_1918") << QDate(2003, 11, 11) << u"Victoire 1918"_s;
    QTest::newRow("labour_day") << QDate(2003, 5, 1) << u"Fête du travail"_s;
    QTest::newRow("victory_1945") << QDate(2003, 5, 8) << u"Victoire 1945"_s;
    QTest::newRow("all_saints") << QDate(2003, 11, 1) << u"Toussaint"_s;
    QTest::newRow("assumption") << QDate(2003, 8, 15) << u"Assomption"_s;
    QTest::newRow("easter_sunday") << QDate(2003, 4, 20) << u"Dimanche"_s;
    QTest::newRow("easter_monday") << QDate(2003, 4, 21) << u"Lundi de Pâques"_s;
    QTest::newRow("ascension") << QDate(2003, 5, 29) << u"Ascension"_s;
    QTest::newRow("pentecost_sunday") << QDate(2003, 6, 8) << u"Dimanche"_s;
    QTest::newRow("whit_monday") << QDate(2003, 6, 9) << u"Lundi de Pentecôte"_s;
    QTest::newRow("ascension_on_labour_day") << QDate(2008, 5, 1) << u"Fête du travail"_s;
    QTest::newRow("ascension_on_victory_1945") << QDate(1997, 5, 8) << u"Victoire 1945"_s;
    QTest::newRow("ordinary_wednesday") << QDate(2003, 3, 5) << QString();
    QTest::newRow("ordinary_saturday") << QDate(2003, 3, 8) << QString();
    QTest::newRow("monday_after_whit_monday") << QDate(2003, 6, 16) << QString();
    QTest::newRow("tuesday_after_easter") << QDate(2003, 4, 22) << QString();
    QTest::newRow("christmas_before_the_first_text") << QDate(1801, 12, 25) << QString();
    QTest::newRow("christmas_in_the_first_year_of_its_text") << QDate(1802, 12, 25) << u"Noël"_s;
    QTest::newRow("ascension_on_8_may_while_8_may_was_none") << QDate(1975, 5, 8) << u"Ascension"_s;
    QTest::newRow("national_day_before_its_law") << QDate(1879, 7, 14) << QString();
    QTest::newRow("armistice_before_its_law") << QDate(1921, 11, 11) << QString();
}

void TstHolidays::holiday_name()
{
    QFETCH(QDate, date);
    QFETCH(QString, nom);
    QCOMPARE(isferie(date), nom);
}

void TstHolidays::movable_feasts_follow_easter_data()
{
    QTest::addColumn<int>("annee");
    QTest::addColumn<QDate>("lundiPaques");
    QTest::addColumn<QDate>("ascension");
    QTest::addColumn<QDate>("pentecote");
    QTest::addColumn<QDate>("jourOrdinaire"); // a holiday by the short formula of 1900-2099
    QTest::newRow("1954") << 1954 << QDate(1954, 4, 19) << QDate(1954, 5, 27) << QDate(1954, 6, 7)
                          << QDate(1954, 4, 26);
    QTest::newRow("1981") << 1981 << QDate(1981, 4, 20) << QDate(1981, 5, 28) << QDate(1981, 6, 8)
                          << QDate(1981, 4, 27);
    QTest::newRow("2049") << 2049 << QDate(2049, 4, 19) << QDate(2049, 5, 27) << QDate(2049, 6, 7)
                          << QDate(2049, 4, 26);
    QTest::newRow("2076") << 2076 << QDate(2076, 4, 20) << QDate(2076, 5, 28) << QDate(2076, 6, 8)
                          << QDate(2076, 4, 27);
    QTest::newRow("2100") << 2100 << QDate(2100, 3, 29) << QDate(2100, 5, 6) << QDate(2100, 5, 17) << QDate(2100, 5, 5);
}

void TstHolidays::movable_feasts_follow_easter()
{
    QFETCH(QDate, lundiPaques);
    QFETCH(QDate, ascension);
    QFETCH(QDate, pentecote);
    QFETCH(QDate, jourOrdinaire);
    QCOMPARE(isferie(lundiPaques), u"Lundi de Pâques"_s);
    QCOMPARE(isferie(ascension), u"Ascension"_s);
    QCOMPARE(isferie(pentecote), u"Lundi de Pentecôte"_s);
    QCOMPARE(isferie(jourOrdinaire), QString());
    QCOMPARE(marquejour(jourOrdinaire), QChar(u' '));
}

void TstHolidays::working_weekday_ignores_holidays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("ouvre");
    QTest::newRow("christmas_thursday") << QDate(2003, 12, 25) << true;
    QTest::newRow("monday") << QDate(2003, 3, 3) << true;
    QTest::newRow("friday") << QDate(2003, 3, 7) << true;
    QTest::newRow("saturday") << QDate(2003, 3, 8) << false;
    QTest::newRow("sunday") << QDate(2003, 3, 9) << false;
}

void TstHolidays::working_weekday_ignores_holidays()
{
    QFETCH(QDate, date);
    QFETCH(bool, ouvre);
    QCOMPARE(isouvre(date), ouvre);
}

void TstHolidays::day_mark_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QChar>("marque");
    QTest::newRow("working_wednesday") << QDate(2003, 3, 5) << QChar(u' ');
    QTest::newRow("plain_saturday") << QDate(2003, 3, 8) << QChar(u'N');
    QTest::newRow("sunday") << QDate(2003, 3, 9) << QChar(u'F');
    QTest::newRow("holiday_on_a_saturday") << QDate(2001, 7, 14) << QChar(u'F');
    QTest::newRow("holiday_on_a_thursday") << QDate(2003, 12, 25) << QChar(u'F');
    QTest::newRow("ascension_under_labour_day") << QDate(2008, 5, 1) << QChar(u'F');
    QTest::newRow("whit_monday") << QDate(2003, 6, 9) << QChar(u'F');
}

void TstHolidays::day_mark()
{
    QFETCH(QDate, date);
    QFETCH(QChar, marque);
    QCOMPARE(marquejour(date), marque);
}

void TstHolidays::holidays_in_a_year_data()
{
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("feries");    // the days of the list, each once
    QTest::addColumn<int>("dimanches"); // of them, those on a Sunday, named "Dimanche"

    QTest::newRow("2003_none_on_a_sunday") << 2003 << 11 << 0;
    QTest::newRow("2025_none_on_a_sunday") << 2025 << 11 << 0;
    QTest::newRow("2008_ascension_on_labour_day") << 2008 << 10 << 0;
    QTest::newRow("1997_ascension_on_victory_1945") << 1997 << 10 << 0;
    QTest::newRow("2059_ascension_on_victory_1945") << 2059 << 10 << 0;
    QTest::newRow("2011_1_may_8_may_christmas_on_sundays") << 2011 << 11 << 3;
    QTest::newRow("2026_all_saints_on_a_sunday") << 2026 << 11 << 1;
    QTest::newRow("year_1_sundays_alone") << 1 << 0 << 0;
    QTest::newRow("1801_before_the_first_text") << 1801 << 0 << 0;
    QTest::newRow("1802_the_four_feasts_of_the_concordat") << 1802 << 4 << 1;
    QTest::newRow("1811_new_year_added") << 1811 << 5 << 0;
    QTest::newRow("1886_easter_and_whit_mondays_added") << 1886 << 8 << 1;
    QTest::newRow("1919_the_day_off_of_1_may") << 1919 << 9 << 0;
    QTest::newRow("1930_neither_1_nor_8_may") << 1930 << 9 << 0;
    QTest::newRow("1953_victory_1945_added") << 1953 << 11 << 1;
    QTest::newRow("1965_victory_1945_for_its_twentieth_year") << 1965 << 11 << 1;
    QTest::newRow("1975_ascension_on_8_may_no_victory_1945") << 1975 << 10 << 0;
    QTest::newRow("1982_the_eleven") << 1982 << 11 << 1;
    QTest::newRow("9999_assumption_on_a_sunday") << 9999 << 11 << 1;
}

// The eleven holidays of the year, as many days as fall apart, are named and
// marked; those on a Sunday are the Sunday.
void TstHolidays::holidays_in_a_year()
{
    QFETCH(int, annee);
    QFETCH(int, feries);
    QFETCH(int, dimanches);
    const QList<QDate> loi = loi::feries(annee);
    QCOMPARE(loi.size(), feries);
    QCOMPARE(loi::surUnDimanche(loi), dimanches);

    int nommes = 0, marques = 0;
    for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1)) {
        if (jourSemaine(d) == 1)
            continue;
        nommes += !isferie(d).isEmpty();
        marques += marquejour(d) == u'F';
    }
    QCOMPARE(nommes, feries - dimanches);
    QCOMPARE(marques, feries - dimanches);
}

void TstHolidays::marks_and_names_follow_the_law_over_many_years()
{
    // The mark is worked out without the name; both must tell the same story:
    // every Sunday is "Dimanche", and the other days named are the holidays of
    // the list that do not fall on a Sunday, and no other day.
    for (int y = 1780; y <= 2110; ++y) {
        const QList<QDate> loi = loi::feries(y);
        int dimanches = 0;
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
            const QString nom = isferie(d);
            const QChar m = marquejour(d);
            const QChar attendu = !nom.isEmpty() ? u'F' : (isouvre(d) ? u' ' : u'N');
            const bool dimanche = jourSemaine(d) == 1;
            const bool nomme = !nom.isEmpty() && !dimanche;
            const bool ferie = loi.contains(d) && !dimanche;
            if (m != attendu || (nom == u"Dimanche") != dimanche || nomme != ferie)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + u' ' + nom));
            dimanches += dimanche;
        }
        QVERIFY(dimanches == 52 || dimanches == 53);
    }
}

void TstHolidays::every_year_has_its_holidays()
{
    // Each day of the list, in every year its texts make it a holiday, and
    // not on the days either side of it; a fixed day named "Dimanche" on a
    // Sunday.
    for (int y = 1; y <= 9999; ++y) {
        for (const loi::JourDeLaLoi &j : loi::joursDeLaLoi()) {
            if (!loi::enVigueur(j, y))
                continue;
            const QDate d = loi::dateDe(j, y);
            const QString nom = QString::fromUtf16(j.nom);
            const QString attendu = jourSemaine(d) == 1 ? u"Dimanche"_s : nom;
            // Ascension on 1 or 8 May takes the fixed day's name.
            const bool sousUnJourFixe = j.mois == 0 && isferie(d) != attendu && d.month() == 5
                && (d.day() == 1 || d.day() == 8) && !isferie(d).isEmpty();
            if ((isferie(d) != attendu && !sousUnJourFixe) || nomDuFerie(d.addDays(-1)) == nom
                || nomDuFerie(d.addDays(1)) == nom)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + u' ' + nom));
        }
    }
}

void TstHolidays::years_of_the_texts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("nom"); // the holiday's name, a Sunday or not; empty: no holiday that year

    // For each day of the list: the year before its text, its first year,
    // and the first and last years a text took it away, with the year after.
    for (const loi::JourDeLaLoi &j : loi::joursDeLaLoi()) {
        QList<int> annees{j.premiereAnnee - 1, j.premiereAnnee};
        for (const loi::JourDeLaLoi::Annees &r : j.retire)
            annees << r.de << r.a << r.a + 1;
        for (int y : annees) {
            const QDate d = loi::dateDe(j, y);
            // Another day of the list on the same date keeps it a holiday.
            QString nom;
            for (const loi::JourDeLaLoi &k : loi::joursDeLaLoi())
                if (nom.isEmpty() && loi::enVigueur(k, y) && loi::dateDe(k, y) == d)
                    nom = QString::fromUtf16(k.nom);
            QTest::addRow("%s_%d", qPrintable(QString::fromUtf16(j.nom)), y) << d << nom;
        }
    }
}

void TstHolidays::years_of_the_texts()
{
    QFETCH(QDate, date);
    QFETCH(QString, nom);
    QCOMPARE(nomDuFerie(date), nom);
    QCOMPARE(marquejour(date) == u'F', !nom.isEmpty() || jourSemaine(date) == 1);
}

void TstHolidays::invalid_date()
{
    QCOMPARE(jourSemaine(QDate()), 0);
    QCOMPARE(jourdepaque(QDate()), QDate());
    QCOMPARE(isferie(QDate()), QString());
    QCOMPARE(isouvre(QDate()), false);
    QCOMPARE(marquejour(QDate()), QChar(u'N'));
    // Before year 1 (QDate has no year 0) Easter is still a Sunday.
    for (int y = -5000; y < 0; ++y)
        if (jourSemaine(jourdepaque(QDate(y, 6, 1))) != 1)
            QFAIL(qPrintable(QString::number(y)));
}

QTEST_APPLESS_MAIN(TstHolidays)
#include "tst_holidays.moc"
