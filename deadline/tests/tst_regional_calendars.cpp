#include "deadline.h"
#include "holidays.h"
#include "holidays_by_law.h"
#include "regional_calendars.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

Q_DECLARE_METATYPE(delai::Calendrier)
Q_DECLARE_METATYPE(delai::Regle)

// The days the regional calendars add to the national list: Alsace-Moselle
// (Code du travail, art. L3134-13) and the abolition of slavery overseas
// (art. L3422-2, décret n° 83-1003 du 23 novembre 1983); Saint-Martin's
// doubtful days (27 or 28 May since 2018); deadlines that meet them.
class TstRegionalCalendars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void day_marks_data();
    void day_marks();
    void first_years_data();
    void first_years();
    void national_calendar_unchanged();
    void holidays_in_a_year_data();
    void holidays_in_a_year();
    void every_calendar_follows_the_law();
    void read_names_data();
    void read_names();
    void extra_days_listed_data();
    void extra_days_listed();
    void doubtful_days_data();
    void doubtful_days();
    void worked_deadlines_data();
    void worked_deadlines();
};

void TstRegionalCalendars::day_marks_data()
{
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QChar>("marque");
    QTest::addColumn<QString>("nom");      // isferie with the calendar
    QTest::addColumn<QString>("regional"); // ferieRegional

    const auto N = Calendrier::National, A = Calendrier::AlsaceMoselle;
    QTest::newRow("good_friday_2024_alsace_moselle")
        << A << QDate(2024, 3, 29) << QChar(u'F') << u"Vendredi saint"_s << u"Vendredi saint"_s;
    QTest::newRow("good_friday_2025_alsace_moselle")
        << A << QDate(2025, 4, 18) << QChar(u'F') << u"Vendredi saint"_s << u"Vendredi saint"_s;
    QTest::newRow("good_friday_2024_national") << N << QDate(2024, 3, 29) << QChar(u' ') << QString() << QString();
    QTest::newRow("maundy_thursday_alsace_moselle") << A << QDate(2024, 3, 28) << QChar(u' ') << QString() << QString();
    QTest::newRow("easter_monday_stays_national_in_alsace_moselle")
        << A << QDate(2024, 4, 1) << QChar(u'F') << u"Lundi de Pâques"_s << QString();
    QTest::newRow("christmas_in_alsace_moselle") << A << QDate(2024, 12, 25) << QChar(u'F') << u"Noël"_s << QString();
    QTest::newRow("26_december_2024_alsace_moselle")
        << A << QDate(2024, 12, 26) << QChar(u'F') << u"Saint-Étienne"_s << u"Saint-Étienne"_s;
    QTest::newRow("26_december_2024_national") << N << QDate(2024, 12, 26) << QChar(u' ') << QString() << QString();
    QTest::newRow("26_december_on_a_sunday_keeps_the_sunday_s_name")
        << A << QDate(2027, 12, 26) << QChar(u'F') << u"Dimanche"_s << u"Saint-Étienne"_s;
    QTest::newRow("26_december_guadeloupe")
        << Calendrier::Guadeloupe << QDate(2024, 12, 26) << QChar(u' ') << QString() << QString();
    QTest::newRow("27_may_guadeloupe") << Calendrier::Guadeloupe << QDate(2025, 5, 27) << QChar(u'F')
                                       << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("27_may_2016_saint_martin") << Calendrier::SaintMartin << QDate(2016, 5, 27) << QChar(u'F')
                                              << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("28_may_2016_saint_martin")
        << Calendrier::SaintMartin << QDate(2016, 5, 28) << QChar(u'N') << QString() << QString();
    QTest::newRow("27_may_2025_saint_martin_doubtful")
        << Calendrier::SaintMartin << QDate(2025, 5, 27) << QChar(u' ') << QString() << QString();
    QTest::newRow("28_may_2025_saint_martin_doubtful")
        << Calendrier::SaintMartin << QDate(2025, 5, 28) << QChar(u' ') << QString() << QString();
    QTest::newRow("27_may_2025_saint_pierre_et_miquelon")
        << Calendrier::SaintPierreEtMiquelon << QDate(2025, 5, 27) << QChar(u' ') << QString() << QString();
    QTest::newRow("14_july_2025_saint_pierre_et_miquelon")
        << Calendrier::SaintPierreEtMiquelon << QDate(2025, 7, 14) << QChar(u'F') << u"Fête nationale"_s << QString();
    QTest::newRow("26_december_2025_saint_pierre_et_miquelon")
        << Calendrier::SaintPierreEtMiquelon << QDate(2025, 12, 26) << QChar(u' ') << QString() << QString();
    QTest::newRow("27_may_martinique") << Calendrier::Martinique << QDate(2025, 5, 27) << QChar(u' ') << QString()
                                       << QString();
    QTest::newRow("22_may_martinique") << Calendrier::Martinique << QDate(2025, 5, 22) << QChar(u'F')
                                       << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("22_may_on_ascension_day_martinique") << Calendrier::Martinique << QDate(2031, 5, 22) << QChar(u'F')
                                                        << u"Ascension"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("10_june_guyane") << Calendrier::Guyane << QDate(2025, 6, 10) << QChar(u'F')
                                    << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("10_june_on_whit_monday_guyane") << Calendrier::Guyane << QDate(2019, 6, 10) << QChar(u'F')
                                                   << u"Lundi de Pentecôte"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("20_december_on_a_saturday_la_reunion")
        << Calendrier::LaReunion << QDate(2025, 12, 20) << QChar(u'F') << u"Abolition de l'esclavage"_s
        << u"Abolition de l'esclavage"_s;
    QTest::newRow("20_december_on_a_saturday_national")
        << N << QDate(2025, 12, 20) << QChar(u'N') << QString() << QString();
    QTest::newRow("27_april_mayotte") << Calendrier::Mayotte << QDate(2026, 4, 27) << QChar(u'F')
                                      << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("9_october_saint_barthelemy") << Calendrier::SaintBarthelemy << QDate(2025, 10, 9) << QChar(u'F')
                                                << u"Abolition de l'esclavage"_s << u"Abolition de l'esclavage"_s;
    QTest::newRow("9_october_saint_martin")
        << Calendrier::SaintMartin << QDate(2025, 10, 9) << QChar(u' ') << QString() << QString();
    QTest::newRow("invalid_date") << A << QDate() << QChar(u'N') << QString() << QString();
}

void TstRegionalCalendars::day_marks()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QDate, date);
    QFETCH(QChar, marque);
    QFETCH(QString, nom);
    QFETCH(QString, regional);
    QCOMPARE(marquejour(date, calendrier), marque);
    QCOMPARE(isferie(date, calendrier), nom);
    QCOMPARE(ferieRegional(date, calendrier), regional);
    QCOMPARE(estFerieRegional(date, calendrier), !regional.isEmpty());
}

void TstRegionalCalendars::first_years_data()
{
    // The first day each text makes a holiday, and the same day a year before.
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QDate>("premier");
    QTest::addColumn<QDate>("avant");
    QTest::newRow("saint_etienne_from_the_ordinance_of_16_august_1892")
        << Calendrier::AlsaceMoselle << QDate(1892, 12, 26) << QDate(1891, 12, 26);
    QTest::newRow("good_friday_first_after_the_ordinance")
        << Calendrier::AlsaceMoselle << QDate(1893, 3, 31) << QDate(1892, 4, 15);
    QTest::newRow("la_reunion_after_the_decree_of_23_november_1983")
        << Calendrier::LaReunion << QDate(1983, 12, 20) << QDate(1982, 12, 20);
    QTest::newRow("guadeloupe_from_1984") << Calendrier::Guadeloupe << QDate(1984, 5, 27) << QDate(1983, 5, 27);
    QTest::newRow("martinique_from_1984") << Calendrier::Martinique << QDate(1984, 5, 22) << QDate(1983, 5, 22);
    QTest::newRow("guyane_from_1984") << Calendrier::Guyane << QDate(1984, 6, 10) << QDate(1983, 6, 10);
    QTest::newRow("mayotte_from_1984") << Calendrier::Mayotte << QDate(1984, 4, 27) << QDate(1983, 4, 27);
    QTest::newRow("saint_martin_from_the_decree_of_23_april_2012")
        << Calendrier::SaintMartin << QDate(2012, 5, 27) << QDate(2011, 5, 27);
    QTest::newRow("saint_barthelemy_from_the_decree_of_23_april_2012")
        << Calendrier::SaintBarthelemy << QDate(2012, 10, 9) << QDate(2011, 10, 9);
}

void TstRegionalCalendars::first_years()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QDate, premier);
    QFETCH(QDate, avant);
    QVERIFY(estFerieRegional(premier, calendrier));
    QVERIFY(!estFerieRegional(avant, calendrier));
    QVERIFY(ferieRegional(avant, calendrier).isEmpty());
}

void TstRegionalCalendars::national_calendar_unchanged()
{
    // With the national calendar, the marks and names are those of holidays.h,
    // day for day, over years that hold every regional day.
    for (QDate d(1890, 1, 1); d.year() < 2040; d = d.addDays(1)) {
        if (marquejour(d, Calendrier::National) != marquejour(d) || isferie(d, Calendrier::National) != isferie(d))
            QFAIL(qPrintable(d.toString(Qt::ISODate)));
        if (estFerieRegional(d, Calendrier::National))
            QFAIL(qPrintable(d.toString(Qt::ISODate)));
    }
}

void TstRegionalCalendars::holidays_in_a_year_data()
{
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("feries");    // the national days and the calendar's, each once
    QTest::addColumn<int>("dimanches"); // of them, those on a Sunday, named "Dimanche"

    const auto A = Calendrier::AlsaceMoselle;
    QTest::newRow("alsace_moselle_2003") << A << 2003 << 13 << 0;
    QTest::newRow("alsace_moselle_2008_ascension_on_labour_day") << A << 2008 << 12 << 0;
    QTest::newRow("alsace_moselle_2010_saint_etienne_on_a_sunday") << A << 2010 << 13 << 2;
    QTest::newRow("alsace_moselle_1891_before_both") << A << 1891 << 8 << 1;
    QTest::newRow("alsace_moselle_1892_saint_etienne_alone") << A << 1892 << 9 << 1;
    QTest::newRow("alsace_moselle_1893_both") << A << 1893 << 10 << 1;
    QTest::newRow("guadeloupe_2025") << Calendrier::Guadeloupe << 2025 << 12 << 0;
    QTest::newRow("guadeloupe_1983_before_its_day") << Calendrier::Guadeloupe << 1983 << 11 << 3;
    QTest::newRow("guadeloupe_1996_whit_monday_on_27_may") << Calendrier::Guadeloupe << 1996 << 11 << 1;
    QTest::newRow("guadeloupe_2049_ascension_on_27_may") << Calendrier::Guadeloupe << 2049 << 11 << 1;
    QTest::newRow("martinique_2025") << Calendrier::Martinique << 2025 << 12 << 0;
    QTest::newRow("martinique_2031_ascension_on_22_may") << Calendrier::Martinique << 2031 << 11 << 0;
    QTest::newRow("martinique_2056_whit_monday_on_22_may") << Calendrier::Martinique << 2056 << 11 << 0;
    QTest::newRow("guyane_2025") << Calendrier::Guyane << 2025 << 12 << 0;
    QTest::newRow("guyane_2019_whit_monday_on_10_june") << Calendrier::Guyane << 2019 << 11 << 1;
    QTest::newRow("la_reunion_1982_before_its_day") << Calendrier::LaReunion << 1982 << 11 << 1;
    QTest::newRow("la_reunion_1983_its_first_year") << Calendrier::LaReunion << 1983 << 12 << 3;
    QTest::newRow("la_reunion_2025") << Calendrier::LaReunion << 2025 << 12 << 0;
    QTest::newRow("mayotte_1983_before_its_day") << Calendrier::Mayotte << 1983 << 11 << 3;
    QTest::newRow("mayotte_2025_its_day_on_a_sunday") << Calendrier::Mayotte << 2025 << 12 << 1;
    QTest::newRow("saint_martin_2011_before_its_day") << Calendrier::SaintMartin << 2011 << 11 << 3;
    QTest::newRow("saint_martin_2012_its_first_year_on_a_sunday") << Calendrier::SaintMartin << 2012 << 12 << 3;
    QTest::newRow("saint_martin_2016_its_day_on_a_friday") << Calendrier::SaintMartin << 2016 << 12 << 3;
    QTest::newRow("saint_martin_2017_its_last_year_on_a_saturday") << Calendrier::SaintMartin << 2017 << 12 << 1;
    QTest::newRow("saint_martin_2025_doubtful_days_no_holiday") << Calendrier::SaintMartin << 2025 << 11 << 0;
    QTest::newRow("saint_pierre_et_miquelon_2025_the_national_list")
        << Calendrier::SaintPierreEtMiquelon << 2025 << 11 << 0;
    QTest::newRow("saint_barthelemy_2011_before_its_day") << Calendrier::SaintBarthelemy << 2011 << 11 << 3;
    QTest::newRow("saint_barthelemy_2012_its_first_year") << Calendrier::SaintBarthelemy << 2012 << 12 << 2;
    QTest::newRow("saint_barthelemy_2025") << Calendrier::SaintBarthelemy << 2025 << 12 << 0;
}

// The calendar's holidays of the year, as many days as fall apart, are named
// and marked; those on a Sunday are the Sunday.
void TstRegionalCalendars::holidays_in_a_year()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(int, annee);
    QFETCH(int, feries);
    QFETCH(int, dimanches);
    const QList<QDate> loi = loi::feries(annee, calendrier);
    QCOMPARE(loi.size(), feries);
    QCOMPARE(loi::surUnDimanche(loi), dimanches);

    int nommes = 0, marques = 0;
    for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1)) {
        if (jourSemaine(d) == 1)
            continue;
        nommes += !isferie(d, calendrier).isEmpty();
        marques += marquejour(d, calendrier) == u'F';
    }
    QCOMPARE(nommes, feries - dimanches);
    QCOMPARE(marques, feries - dimanches);
}

void TstRegionalCalendars::every_calendar_follows_the_law()
{
    // Day for day, over years on both sides of every first year: every Sunday
    // is "Dimanche", and the other days named and marked F are the holidays of
    // the calendar that do not fall on a Sunday, and no other day; the
    // doubtful days are those of the texts on which the national list makes
    // no holiday. (The
    // national calendar is that of holidays.h, which tst_holidays holds to
    // the law.)
    for (Calendrier c : tousLesCalendriers) {
        if (c == Calendrier::National)
            continue;
        for (int y = 1880; y <= 2110; ++y) {
            const QList<QDate> loi = loi::feries(y, c);
            for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
                const QString nom = isferie(d, c);
                const bool dimanche = jourSemaine(d) == 1;
                const bool ferie = loi.contains(d) && !dimanche;
                const bool douteux = loi::douteux(y, c).contains(d) && !dimanche && !loi::feries(y).contains(d);
                if ((nom == u"Dimanche") != dimanche || (!nom.isEmpty() && !dimanche) != ferie
                    || (marquejour(d, c) == u'F') != (ferie || dimanche) || estJourDouteux(d, c) != douteux)
                    QFAIL(qPrintable(nomCalendrier(c) + u' ' + d.toString(Qt::ISODate) + u' ' + nom));
            }
        }
    }
}

void TstRegionalCalendars::read_names_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QString>("nom");
    QTest::newRow("national") << u"national"_s << true << Calendrier::National << u"national"_s;
    QTest::newRow("alsace_moselle") << u"alsace-moselle"_s << true << Calendrier::AlsaceMoselle << u"alsace-moselle"_s;
    QTest::newRow("capitals") << u"Alsace-Moselle"_s << true << Calendrier::AlsaceMoselle << u"alsace-moselle"_s;
    QTest::newRow("guadeloupe") << u"guadeloupe"_s << true << Calendrier::Guadeloupe << u"guadeloupe"_s;
    QTest::newRow("martinique") << u"martinique"_s << true << Calendrier::Martinique << u"martinique"_s;
    QTest::newRow("guyane") << u"guyane"_s << true << Calendrier::Guyane << u"guyane"_s;
    QTest::newRow("la_reunion") << u"la-reunion"_s << true << Calendrier::LaReunion << u"la-reunion"_s;
    QTest::newRow("la_reunion_accented") << u"La-Réunion"_s << true << Calendrier::LaReunion << u"la-reunion"_s;
    QTest::newRow("mayotte") << u"mayotte"_s << true << Calendrier::Mayotte << u"mayotte"_s;
    QTest::newRow("saint_martin") << u"saint-martin"_s << true << Calendrier::SaintMartin << u"saint-martin"_s;
    QTest::newRow("saint_barthelemy") << u"saint-barthelemy"_s << true << Calendrier::SaintBarthelemy
                                      << u"saint-barthelemy"_s;
    QTest::newRow("saint_barthelemy_capitals_and_accent")
        << u"SAINT-BARTHÉLEMY"_s << true << Calendrier::SaintBarthelemy << u"saint-barthelemy"_s;
    QTest::newRow("saint_pierre_et_miquelon")
        << u"Saint-Pierre-et-Miquelon"_s << true << Calendrier::SaintPierreEtMiquelon << u"saint-pierre-et-miquelon"_s;
    QTest::newRow("a_space_for_the_dash") << u"la reunion"_s << false << Calendrier::National << QString();
    QTest::newRow("a_department_number") << u"67"_s << false << Calendrier::National << QString();
    QTest::newRow("alsace_alone") << u"alsace"_s << false << Calendrier::National << QString();
    QTest::newRow("empty") << QString() << false << Calendrier::National << QString();
}

void TstRegionalCalendars::read_names()
{
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(Calendrier, calendrier);
    QFETCH(QString, nom);
    const std::optional<Calendrier> c = lireCalendrier(texte);
    QCOMPARE(c.has_value(), lu);
    if (lu) {
        QCOMPARE(*c, calendrier);
        QCOMPARE(nomCalendrier(*c), nom);
    }
}

void TstRegionalCalendars::extra_days_listed_data()
{
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QString>("libelle");
    QTest::addColumn<QString>("jours");
    QTest::newRow("national") << Calendrier::National << u"national"_s
                              << u"aucun jour en plus des jours fériés nationaux"_s;
    QTest::newRow("alsace_moselle")
        << Calendrier::AlsaceMoselle << u"Alsace-Moselle"_s
        << u"Vendredi saint (vendredi avant Pâques, depuis 1893), Saint-Étienne (26 décembre, depuis 1892)"_s;
    QTest::newRow("guadeloupe") << Calendrier::Guadeloupe << u"Guadeloupe"_s
                                << u"Abolition de l'esclavage (27 mai, depuis 1984)"_s;
    QTest::newRow("martinique") << Calendrier::Martinique << u"Martinique"_s
                                << u"Abolition de l'esclavage (22 mai, depuis 1984)"_s;
    QTest::newRow("guyane") << Calendrier::Guyane << u"Guyane"_s
                            << u"Abolition de l'esclavage (10 juin, depuis 1984)"_s;
    QTest::newRow("la_reunion") << Calendrier::LaReunion << u"La Réunion"_s
                                << u"Abolition de l'esclavage (20 décembre, depuis 1983)"_s;
    QTest::newRow("mayotte") << Calendrier::Mayotte << u"Mayotte"_s
                             << u"Abolition de l'esclavage (27 avril, depuis 1984)"_s;
    QTest::newRow("saint_martin")
        << Calendrier::SaintMartin << u"Saint-Martin"_s
        << u"Abolition de l'esclavage (27 mai, de 2012 à 2017 ; depuis 2018, 27 ou 28 mai "
           u"selon le texte suivi : jours douteux, comptés comme des jours ordinaires, et comme des jours fériés "
           u"dans un délai compté à rebours, avec --avant)"_s;
    QTest::newRow("saint_barthelemy") << Calendrier::SaintBarthelemy << u"Saint-Barthélemy"_s
                                      << u"Abolition de l'esclavage (9 octobre, depuis 2012)"_s;
    QTest::newRow("saint_pierre_et_miquelon") << Calendrier::SaintPierreEtMiquelon << u"Saint-Pierre-et-Miquelon"_s
                                              << u"aucun jour en plus des jours fériés nationaux"_s;
}

void TstRegionalCalendars::extra_days_listed()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QString, libelle);
    QFETCH(QString, jours);
    QCOMPARE(libelleCalendrier(calendrier), libelle);
    QCOMPARE(joursEnPlus(calendrier), jours);
}

void TstRegionalCalendars::doubtful_days_data()
{
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("douteux");
    QTest::addColumn<QChar>("marque");
    const auto SM = Calendrier::SaintMartin;
    QTest::newRow("27_may_2017_a_holiday_by_the_texts_alone") << SM << QDate(2017, 5, 27) << false << QChar(u'F');
    QTest::newRow("28_may_2017_an_ordinary_sunday") << SM << QDate(2017, 5, 28) << false << QChar(u'F');
    QTest::newRow("27_may_2018_a_sunday_whatever_the_reading") << SM << QDate(2018, 5, 27) << false << QChar(u'F');
    QTest::newRow("28_may_2018_the_first_doubtful_day") << SM << QDate(2018, 5, 28) << true << QChar(u' ');
    QTest::newRow("27_may_2023_a_doubtful_saturday") << SM << QDate(2023, 5, 27) << true << QChar(u'N');
    QTest::newRow("27_may_2026") << SM << QDate(2026, 5, 27) << true << QChar(u' ');
    QTest::newRow("28_may_2026") << SM << QDate(2026, 5, 28) << true << QChar(u' ');
    QTest::newRow("29_may_2026") << SM << QDate(2026, 5, 29) << false << QChar(u' ');
    QTest::newRow("27_may_2049_ascension_whatever_the_reading") << SM << QDate(2049, 5, 27) << false << QChar(u'F');
    QTest::newRow("28_may_2091_whit_monday_whatever_the_reading") << SM << QDate(2091, 5, 28) << false << QChar(u'F');
    QTest::newRow("27_may_2026_guadeloupe_a_holiday")
        << Calendrier::Guadeloupe << QDate(2026, 5, 27) << false << QChar(u'F');
    QTest::newRow("28_may_2026_national") << Calendrier::National << QDate(2026, 5, 28) << false << QChar(u' ');
    QTest::newRow("invalid_date") << SM << QDate() << false << QChar(u'N');
}

void TstRegionalCalendars::doubtful_days()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QDate, date);
    QFETCH(bool, douteux);
    QFETCH(QChar, marque);
    QCOMPARE(estJourDouteux(date, calendrier), douteux);
    QCOMPARE(marquejour(date, calendrier), marque);
    const QString raison = raisonDouteux(date, calendrier);
    QCOMPARE(raison.isEmpty(), !douteux);
    if (douteux) {
        // Both readings, and what the calendar makes of the day.
        for (const QString &mot : {u"27 mai"_s, u"28 mai"_s, u"n° 83-1003"_s, u"L3422-2"_s, u"préfecture"_s,
                                   u"compté comme un jour ordinaire"_s})
            QVERIFY2(raison.contains(mot), qPrintable(mot));
        QCOMPARE(ferieRegional(date, calendrier), QString());
    }
}

void TstRegionalCalendars::worked_deadlines_data()
{
    // Each calendar's days against deadlines that end on them: a period that
    // reaches a holiday of the calendar ends on the next admitted day, from
    // the year its text applies and not before; one that reaches a doubtful
    // day ends on it, and says so.
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QDate>("debut");
    QTest::addColumn<int>("jours");
    QTest::addColumn<Regle>("type");
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<QList<QDate>>("douteux");
    const auto SM = Calendrier::SaintMartin, SPM = Calendrier::SaintPierreEtMiquelon;
    const auto C = Regle::Calendaires, O = Regle::Ouvres;
    QTest::newRow("saint_martin_2011_before_the_decree")
        << SM << QDate(2011, 5, 12) << 15 << C << QDate(2011, 5, 27) << QList<QDate>{};
    QTest::newRow("saint_martin_2016_27_may_a_holiday_moves_to_monday")
        << SM << QDate(2016, 5, 12) << 15 << C << QDate(2016, 5, 30) << QList<QDate>{};
    QTest::newRow("saint_martin_2016_working_days_skip_27_may")
        << SM << QDate(2016, 5, 23) << 4 << O << QDate(2016, 5, 30) << QList<QDate>{};
    QTest::newRow("saint_martin_2025_27_may_does_not_move")
        << SM << QDate(2025, 5, 12) << 15 << C << QDate(2025, 5, 27) << QList<QDate>{QDate(2025, 5, 27)};
    QTest::newRow("saint_martin_2025_28_may_does_not_move") << SM << QDate(2025, 5, 13) << 15 << C << QDate(2025, 5, 28)
                                                            << QList<QDate>{QDate(2025, 5, 27), QDate(2025, 5, 28)};
    QTest::newRow("saint_martin_2025_working_days_count_both")
        << SM << QDate(2025, 5, 26) << 2 << O << QDate(2025, 5, 28)
        << QList<QDate>{QDate(2025, 5, 27), QDate(2025, 5, 28)};
    QTest::newRow("saint_martin_2025_past_both") << SM << QDate(2025, 5, 20) << 15 << C << QDate(2025, 6, 4)
                                                 << QList<QDate>{QDate(2025, 5, 27), QDate(2025, 5, 28)};
    QTest::newRow("saint_martin_2023_doubtful_saturday_sunday_whit_monday_then_tuesday")
        << SM << QDate(2023, 5, 12) << 15 << C << QDate(2023, 5, 30) << QList<QDate>{QDate(2023, 5, 27)};
    QTest::newRow("guadeloupe_2025_27_may_moves")
        << Calendrier::Guadeloupe << QDate(2025, 5, 12) << 15 << C << QDate(2025, 5, 28) << QList<QDate>{};
    QTest::newRow("saint_pierre_et_miquelon_2025_27_may_an_ordinary_day")
        << SPM << QDate(2025, 5, 12) << 15 << C << QDate(2025, 5, 27) << QList<QDate>{};
    QTest::newRow("saint_pierre_et_miquelon_2025_14_july_moves")
        << SPM << QDate(2025, 6, 29) << 15 << C << QDate(2025, 7, 15) << QList<QDate>{};
    QTest::newRow("saint_pierre_et_miquelon_2025_26_december_an_ordinary_day")
        << SPM << QDate(2025, 12, 11) << 15 << C << QDate(2025, 12, 26) << QList<QDate>{};
}

void TstRegionalCalendars::worked_deadlines()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QDate, debut);
    QFETCH(int, jours);
    QFETCH(Regle, type);
    QFETCH(QDate, fin);
    QFETCH(QList<QDate>, douteux);
    Demande d;
    d.debut = debut;
    d.duree.nombre = jours;
    d.type = type;
    d.calendrier = calendrier;
    for (const bool detail : {false, true}) {
        const auto e = calculerEcheance(d, detail);
        QVERIFY(e);
        QCOMPARE(e->fin, fin);
        QCOMPARE(e->douteux, douteux);
        QList<QDate> flagged;
        for (const JourParcouru &j : e->jours)
            if (j.douteux)
                flagged.append(j.date);
        QCOMPARE(flagged, detail ? douteux : QList<QDate>{});
    }
}

QTEST_APPLESS_MAIN(TstRegionalCalendars)
#include "tst_regional_calendars.moc"
