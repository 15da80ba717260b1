#include "command.h"
#include "deadline.h"

#include <QTest>

using namespace Qt::StringLiterals;

// delai-cli run in-process: every byte of both outputs and the exit code, for
// a fixed today.
class TstDeadlineCliRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run_data();
    void run();
    void procedure_data();
    void procedure();
    void months_and_days_data();
    void months_and_days();
    void backwards_and_franc_data();
    void backwards_and_franc();
    void named_deadline_data();
    void named_deadline();
    void repeated_option_data();
    void repeated_option();
    void ics_stamped_with_the_given_moment();
    void help_data();
    void help();
};

namespace {

const QDate samedi1Mars2003(2003, 3, 1);
const QDate mercredi30Juin2004(2004, 6, 30);

// What delai-cli writes on its error output: a computation impossible, or arguments refused.
QByteArray impossible(const QString &ligne) { return "delai-cli : " + ligne.toUtf8() + '\n'; }
QByteArray refuse(const char *ligne)
{
    return "delai-cli : " + QByteArray(ligne) + "\nEssayez \xc2\xab delai-cli --help \xc2\xbb.\n";
}
QByteArray refuse(const QString &ligne) { return refuse(ligne.toUtf8().constData()); }
QByteArray utf8(const QString &texte) { return texte.toUtf8(); }

// The columns of every table that run() checks.
void colonnesExecution()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("sortie");
    QTest::addColumn<QByteArray>("erreur");
}

} // namespace

void TstDeadlineCliRun::run_data()
{
    colonnesExecution();

    const QDate d2003 = samedi1Mars2003, d2004 = mercredi30Juin2004;
    const QByteArray rien;

    // Answers.
    QTest::newRow("day_and_month_take_the_year_of_today_2003")
        << QStringList{u"5/3"_s, u"7"_s} << d2003 << 0 << QByteArray("12/03/2003\tmercredi 12 mars 2003\n") << rien;
    QTest::newRow("day_and_month_take_the_year_of_today_2004")
        << QStringList{u"5/3"_s, u"7"_s} << d2004 << 0 << QByteArray("12/03/2004\tvendredi 12 mars 2004\n") << rien;
    QTest::newRow("leap_day_without_year_in_a_leap_year")
        << QStringList{u"--jour"_s, u"29/2"_s} << d2004 << 0
        << QByteArray("F\tDimanche\tdimanche 29 f\xc3\xa9vrier 2004\n") << rien;
    QTest::newRow("month_in_words_without_year")
        << QStringList{u"--jour"_s, u"14 juillet"_s} << d2003 << 0
        << QByteArray("F\tF\xc3\xaate nationale\tlundi 14 juillet 2003\n") << rien;
    QTest::newRow("result_line_then_detail_lines")
        << QStringList{u"--detail"_s, u"--dernier"_s, u"calendaires"_s, u"7/3/2003"_s, u"1"_s} << d2003 << 0
        << QByteArray("08/03/2003\tsamedi 8 mars 2003\n 1\tN\tsamedi 8 mars 2003\n") << rien;
    QTest::newRow("period_0") << QStringList{u"--dernier=calendaires"_s, u"7/3/2003"_s, u"0"_s} << d2003 << 0
                              << QByteArray("08/03/2003\tsamedi 8 mars 2003\n") << rien;
    QTest::newRow("period_9999") << QStringList{u"1/1/2003"_s, u"9999"_s} << d2003 << 0
                                 << QByteArray("20/05/2030\tlundi 20 mai 2030\n") << rien;
    QTest::newRow("last_day_of_the_calendar_reached") << QStringList{u"30/12/9999"_s, u"1"_s} << d2003 << 0
                                                      << QByteArray("31/12/9999\tvendredi 31 d\xc3\xa9"
                                                                    "cembre 9999\n")
                                                      << rien;
    QTest::newRow("inverse_equal_dates") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"5/3/2003"_s,
                                                        u"5/3/2003"_s}
                                         << d2003 << 0 << QByteArray("1\n") << rien;
    QTest::newRow("inverse_998_days") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"1/1/2003"_s,
                                                     u"25/9/2005"_s}
                                      << d2003 << 0 << QByteArray("998\n") << rien;
    QTest::newRow("inverse_999_days") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"1/1/2003"_s,
                                                     u"26/9/2005"_s}
                                      << d2003 << 0 << QByteArray("999\n") << rien;
    QTest::newRow("easter_year_with_leading_zeros")
        << QStringList{u"--paques"_s, u"0001"_s} << d2003 << 0 << QByteArray("01/04/0001\n") << rien;
    QTest::newRow("easter_year_9999") << QStringList{u"--paques=9999"_s} << d2003 << 0 << QByteArray("28/03/9999\n")
                                      << rien;
    QTest::newRow("version") << QStringList{u"--version"_s} << d2003 << 0 << QByteArray("delai-cli 1.0.3\n") << rien;

    // Computations refused: exit code 1, no help line.
    QTest::newRow("inverse_1000_days") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"1/1/2003"_s,
                                                      u"27/9/2005"_s}
                                       << d2003 << 1 << rien
                                       << impossible(u"Dates trop éloignées : 999 jours d'écart au plus"_s);
    QTest::newRow("inverse_reversed_by_one_day") << QStringList{u"--inverse"_s, u"6/3/2003"_s, u"5/3/2003"_s} << d2003
                                                 << 1 << rien << impossible(u"Dates non croissantes"_s);
    QTest::newRow("inverse_reversed_and_1000_days_apart")
        << QStringList{u"--inverse"_s, u"27/9/2005"_s, u"1/1/2003"_s} << d2003 << 1 << rien
        << impossible(u"Dates non croissantes"_s);
    QTest::newRow("start_on_the_last_day_of_the_calendar") << QStringList{u"31/12/9999"_s, u"0"_s} << d2003 << 1 << rien
                                                           << impossible(u"Échéance au-delà du 31/12/9999"_s);
    QTest::newRow("inverse_from_the_last_day_of_the_calendar")
        << QStringList{u"--inverse"_s, u"31/12/9999"_s, u"31/12/9999"_s} << d2003 << 1 << rien
        << impossible(u"Échéance au-delà du 31/12/9999"_s);

    // Arguments refused: exit code 2, then the help line.
    QTest::newRow("leap_day_without_year_in_a_common_year") << QStringList{u"--jour"_s, u"29/2"_s} << d2003 << 2 << rien
                                                            << refuse("Date illisible : \xc2\xab 29/2 \xc2\xbb");
    QTest::newRow("options_only") << QStringList{u"--detail"_s} << d2003 << 2 << rien
                                  << refuse("Argument manquant : DEBUT");
    QTest::newRow("no_period") << QStringList{u"5/3/2003"_s} << d2003 << 2 << rien
                               << refuse("Argument manquant : DUREE");
    QTest::newRow("no_end_date") << QStringList{u"5/3/2003"_s, u"--inverse"_s} << d2003 << 2 << rien
                                 << refuse("Argument manquant : FIN");
    QTest::newRow("extra_argument") << QStringList{u"5/3/2003"_s, u"7"_s, u"8"_s} << d2003 << 2 << rien
                                    << refuse("Argument en trop : \xc2\xab 8 \xc2\xbb");
    QTest::newRow("a_period_where_the_end_date_goes") << QStringList{u"--inverse"_s, u"5/3/2003"_s, u"7"_s} << d2003
                                                      << 2 << rien << refuse("Date illisible : \xc2\xab 7 \xc2\xbb");
    QTest::newRow("after_--_an_option_is_an_argument") << QStringList{u"--"_s, u"--detail"_s, u"7"_s} << d2003 << 2
                                                       << rien << refuse("Date illisible : \xc2\xab --detail \xc2\xbb");
    QTest::newRow("single_dash_unknown_option")
        << QStringList{u"-x"_s, u"7"_s} << d2003 << 2 << rien << refuse("Option inconnue : \xc2\xab -x \xc2\xbb");
    QTest::newRow("dash_alone_is_an_argument")
        << QStringList{u"-"_s, u"7"_s} << d2003 << 2 << rien << refuse("Date illisible : \xc2\xab - \xc2\xbb");
    QTest::newRow("period_10000")
        << QStringList{u"5/3/2003"_s, u"10000"_s} << d2003 << 2 << rien
        << refuse("Dur\xc3\xa9"
                  "e invalide : \xc2\xab 10000 \xc2\xbb (nombre de jours de 0 \xc3\xa0 9999, de mois ou d'ann\xc3\xa9"
                  "es de 0 \xc3\xa0 999)");
    QTest::newRow("empty_period")
        << QStringList{u"5/3/2003"_s, QString()} << d2003 << 2 << rien
        << refuse("Dur\xc3\xa9"
                  "e invalide : \xc2\xab  \xc2\xbb (nombre de jours de 0 \xc3\xa0 9999, de mois ou d'ann\xc3\xa9"
                  "es de 0 \xc3\xa0 999)");
    QTest::newRow("empty_day_type") << QStringList{u"--type="_s, u"5/3/2003"_s, u"7"_s} << d2003 << 2 << rien
                                    << refuse("Type de jours inconnu pour --type : \xc2\xab  \xc2\xbb (calendaires, "
                                              "ouvres ou ouvrables)");
    QTest::newRow("missing_value_at_the_end")
        << QStringList{u"5/3/2003"_s, u"7"_s, u"--dernier"_s} << d2003 << 2 << rien
        << refuse("Valeur manquante apr\xc3\xa8s \xc2\xab --dernier \xc2\xbb");
    // An option never takes the next option for its value: a script's empty
    // variable must not turn a deadline counted back into one counted forward.
    const auto sansValeur = [](const char *option, const char *suivante) {
        return refuse(u"Valeur manquante après « %1 » : « %2 » est une option ; une valeur qui commence par -- "
                      "s'écrit %1=--valeur"_s.arg(QLatin1StringView(option), QLatin1StringView(suivante)));
    };
    QTest::newRow("name_takes_no_option_avant") << QStringList{u"--objet"_s, u"--avant"_s, u"31/7/2024"_s, u"8"_s}
                                                << d2003 << 2 << rien << sansValeur("--objet", "--avant");
    QTest::newRow("name_takes_no_option_franc") << QStringList{u"--objet"_s, u"--franc"_s, u"1/10/2007"_s, u"2m"_s}
                                                << d2003 << 2 << rien << sansValeur("--objet", "--franc");
    QTest::newRow("name_takes_no_option_detail") << QStringList{u"--objet"_s, u"--detail"_s, u"7/3/2003"_s, u"1"_s}
                                                 << d2003 << 2 << rien << sansValeur("--objet", "--detail");
    QTest::newRow("type_takes_no_option_with_its_value")
        << QStringList{u"--type"_s, u"--dernier=ouvres"_s, u"7/3/2003"_s, u"1"_s} << d2003 << 2 << rien
        << sansValeur("--type", "--dernier=ouvres");
    QTest::newRow("a_value_beginning_with_dashes_after_equals")
        << QStringList{u"--objet=--avant"_s, u"7/3/2003"_s, u"1"_s} << d2003 << 0
        << QByteArray("10/03/2003\tlundi 10 mars 2003\n") << rien;
    QTest::newRow("a_single_dash_value_is_a_value") << QStringList{u"--objet"_s, u"-"_s, u"7/3/2003"_s, u"1"_s} << d2003
                                                    << 0 << QByteArray("10/03/2003\tlundi 10 mars 2003\n") << rien;
    // Bytes of the command line that are no UTF-8 reach the program as U+FFFD.
    QTest::newRow("value_not_utf8") << QStringList{u"--objet"_s, u"Ap\uFFFDpel"_s, u"7/3/2003"_s, u"1"_s} << d2003 << 2
                                    << rien
                                    << refuse(u"Valeur illisible pour --objet : texte qui n'est pas de l'UTF-8 valide "
                                              "au caractère 3"_s);
    QTest::newRow("value_not_utf8_after_equals")
        << QStringList{u"--calendrier=\U0001F4C5\uFFFD"_s, u"7/3/2003"_s, u"1"_s} << d2003 << 2 << rien
        << refuse(u"Valeur illisible pour --calendrier : texte qui n'est pas de l'UTF-8 valide au caractère 2"_s);
    // The kind of days goes in --type, not in the period.
    QTest::newRow("working_days_in_the_period")
        << QStringList{u"7/3/2003"_s, u"15 jours ouvrés"_s} << d2003 << 2 << rien
        << refuse(u"Durée invalide : « 15 jours ouvrés » (les jours comptés se donnent par --type : --type ouvres)"_s);
    QTest::newRow("business_days_in_three_arguments")
        << QStringList{u"7/3/2003"_s, u"15"_s, u"jours"_s, u"OUVRABLES"_s} << d2003 << 2 << rien
        << refuse(
               u"Durée invalide : « 15 jours OUVRABLES » (les jours comptés se donnent par --type : --type ouvrables)"_s);
    QTest::newRow("calendar_days_without_the_word_days")
        << QStringList{u"7/3/2003"_s, u"15 calendaires"_s} << d2003 << 2 << rien
        << refuse(
               u"Durée invalide : « 15 calendaires » (les jours comptés se donnent par --type : --type calendaires)"_s);
    QTest::newRow("unknown_option_before_help") << QStringList{u"--vite"_s, u"--help"_s} << d2003 << 2 << rien
                                                << refuse("Option inconnue : \xc2\xab --vite \xc2\xbb");
    QTest::newRow("day_and_easter_together")
        << QStringList{u"--jour"_s, u"5/3/2003"_s, u"--paques"_s, u"2003"_s} << d2003 << 2 << rien
        << refuse("Les options --jour et --paques s'emploient seules");
    QTest::newRow("easter_with_a_day_type") << QStringList{u"--type"_s, u"ouvres"_s, u"--paques"_s, u"2003"_s} << d2003
                                            << 2 << rien << refuse("Les options --jour et --paques s'emploient seules");
    QTest::newRow("easter_with_an_argument") << QStringList{u"--paques"_s, u"2003"_s, u"5/3/2003"_s} << d2003 << 2
                                             << rien << refuse("Les options --jour et --paques s'emploient seules");
    QTest::newRow("easter_year_10000")
        << QStringList{u"--paques"_s, u"10000"_s} << d2003 << 2 << rien
        << refuse("Ann\xc3\xa9"
                  "e invalide : \xc2\xab 10000 \xc2\xbb (nombre entier de 1 \xc3\xa0 9999)");
}

void TstDeadlineCliRun::procedure_data()
{
    colonnesExecution();
    const QDate d = samedi1Mars2003;
    const QByteArray rien;

    // Periods in months and years (Code de procédure civile, art. 641).
    QTest::newRow("appeal_in_one_month_from_31_january") << QStringList{u"31/1/2023"_s, u"1"_s, u"mois"_s} << d << 0
                                                         << utf8(u"28/02/2023\tmardi 28 février 2023\n"_s) << rien;
    QTest::newRow("one_month_written_1m_in_a_leap_year")
        << QStringList{u"31/1/2024"_s, u"1m"_s} << d << 0 << utf8(u"29/02/2024\tjeudi 29 février 2024\n"_s) << rien;
    QTest::newRow("one_year_from_29_february") << QStringList{u"29/2/2024"_s, u"1 an"_s} << d << 0
                                               << utf8(u"28/02/2025\tvendredi 28 février 2025\n"_s) << rien;
    QTest::newRow("two_years_from_29_february_end_on_a_saturday")
        << QStringList{u"29/2/2024"_s, u"2a"_s} << d << 0 << utf8(u"02/03/2026\tlundi 2 mars 2026\n"_s) << rien;
    QTest::newRow("one_year_written_annee") << QStringList{u"31/1/2023"_s, u"1 année"_s} << d << 0
                                            << utf8(u"31/01/2024\tmercredi 31 janvier 2024\n"_s) << rien;
    QTest::newRow("two_years_written_annees_in_capitals") << QStringList{u"29/2/2024"_s, u"2"_s, u"ANNÉES"_s} << d << 0
                                                          << utf8(u"02/03/2026\tlundi 2 mars 2026\n"_s) << rien;
    QTest::newRow("two_years_last_day_ouvrables")
        << QStringList{u"--dernier"_s, u"ouvrables"_s, u"29/2/2024"_s, u"2"_s, u"ans"_s} << d << 0
        << utf8(u"28/02/2026\tsamedi 28 février 2026\n"_s) << rien;
    QTest::newRow("zero_months_on_a_saturday") << QStringList{u"8/3/2003"_s, u"0"_s, u"mois"_s} << d << 0
                                               << utf8(u"10/03/2003\tlundi 10 mars 2003\n"_s) << rien;
    QTest::newRow("fraction_of_a_month_refused")
        << QStringList{u"31/1/2023"_s, u"1,5"_s, u"mois"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1,5 mois » (les mois et les années se comptent en nombres entiers)"_s);
    QTest::newRow("months_with_detail_reach_a_holiday")
        << QStringList{u"--detail"_s, u"8/4/2025"_s, u"1"_s, u"mois"_s} << d << 0
        << utf8(u"09/05/2025\tvendredi 9 mai 2025\n\tF\tjeudi 8 mai 2025\n\t \tvendredi 9 mai 2025\n"_s) << rien;

    // Distance (art. 643 and 644): the months first, then the days, then the last day.
    QTest::newRow("party_abroad") << QStringList{u"--distance"_s, u"etranger"_s, u"15/1/2025"_s, u"15"_s} << d << 0
                                  << utf8(u"31/03/2025\tlundi 31 mars 2025\n"_s) << rien;
    QTest::newRow("party_abroad_last_day_calendaires")
        << QStringList{u"--distance"_s, u"etranger"_s, u"--dernier"_s, u"calendaires"_s, u"15/1/2025"_s, u"15"_s} << d
        << 0 << utf8(u"30/03/2025\tdimanche 30 mars 2025\n"_s) << rien;
    QTest::newRow("overseas_party_months_then_days")
        << QStringList{u"--distance"_s, u"outre-mer"_s, u"12/2/2017"_s, u"15"_s} << d << 0
        << utf8(u"27/03/2017\tlundi 27 mars 2017\n"_s) << rien;
    QTest::newRow("overseas_party_period_in_months")
        << QStringList{u"--distance"_s, u"outre-mer"_s, u"31/12/2024"_s, u"1"_s, u"mois"_s} << d << 0
        << utf8(u"28/02/2025\tvendredi 28 février 2025\n"_s) << rien;
    QTest::newRow("distance_with_detail_lists_the_days_after_the_months")
        << QStringList{u"--detail"_s,    u"--distance"_s, u"outre-mer"_s, u"--dernier"_s,
                       u"calendaires"_s, u"12/2/2017"_s,  u"2"_s}
        << d << 0 << utf8(u"14/03/2017\tmardi 14 mars 2017\n 1\t \tlundi 13 mars 2017\n 2\t \tmardi 14 mars 2017\n"_s)
        << rien;

    // Regional calendars: their days count as holidays under every rule.
    QTest::newRow("alsace_moselle_around_christmas")
        << QStringList{u"--calendrier"_s, u"alsace-moselle"_s, u"--type"_s, u"ouvres"_s, u"22/12/2025"_s, u"3"_s} << d
        << 0 << utf8(u"29/12/2025\tlundi 29 décembre 2025\n"_s) << rien;
    QTest::newRow("same_on_the_national_calendar")
        << QStringList{u"--type"_s, u"ouvres"_s, u"22/12/2025"_s, u"3"_s} << d << 0
        << utf8(u"26/12/2025\tvendredi 26 décembre 2025\n"_s) << rien;
    QTest::newRow("good_friday_in_alsace_moselle")
        << QStringList{u"--calendrier"_s, u"alsace-moselle"_s, u"27/3/2024"_s, u"2"_s} << d << 0
        << utf8(u"02/04/2024\tmardi 2 avril 2024\n"_s) << rien;
    QTest::newRow("good_friday_on_the_national_calendar")
        << QStringList{u"27/3/2024"_s, u"2"_s} << d << 0 << utf8(u"29/03/2024\tvendredi 29 mars 2024\n"_s) << rien;
    QTest::newRow("la_reunion_abolition_on_a_saturday_ouvrables")
        << QStringList{u"--calendrier"_s, u"la-reunion"_s, u"--type"_s,     u"ouvrables"_s,
                       u"--dernier"_s,    u"ouvrables"_s,  u"18/12/2025"_s, u"2"_s}
        << d << 0 << utf8(u"22/12/2025\tlundi 22 décembre 2025\n"_s) << rien;
    QTest::newRow("same_saturday_on_the_national_calendar")
        << QStringList{u"--type"_s, u"ouvrables"_s, u"--dernier"_s, u"ouvrables"_s, u"18/12/2025"_s, u"2"_s} << d << 0
        << utf8(u"20/12/2025\tsamedi 20 décembre 2025\n"_s) << rien;
    QTest::newRow("inverse_on_alsace_moselle")
        << QStringList{u"--inverse"_s,      u"--type"_s,   u"ouvres"_s,     u"--calendrier"_s,
                       u"alsace-moselle"_s, u"--detail"_s, u"24/12/2024"_s, u"31/12/2024"_s}
        << d << 0
        << utf8(u"3\n\tF\tmercredi 25 décembre 2024\n\tF\tjeudi 26 décembre 2024\n 1\t \tvendredi 27 décembre 2024\n"
                "\tN\tsamedi 28 décembre 2024\n\tF\tdimanche 29 décembre 2024\n 2\t \tlundi 30 décembre 2024\n"
                " 3\t \tmardi 31 décembre 2024\n"_s)
        << rien;
    QTest::newRow("inverse_same_dates_national")
        << QStringList{u"--inverse"_s, u"--type"_s, u"ouvres"_s, u"24/12/2024"_s, u"31/12/2024"_s} << d << 0
        << QByteArray("4\n") << rien;
    QTest::newRow("inverse_on_guyane") << QStringList{u"--inverse"_s, u"--calendrier"_s, u"guyane"_s,   u"--type"_s,
                                                      u"ouvrables"_s, u"9/6/2025"_s,     u"11/6/2025"_s}
                                       << d << 0 << QByteArray("1\n") << rien;
    QTest::newRow("inverse_same_dates_national_ouvrables")
        << QStringList{u"--inverse"_s, u"--type"_s, u"ouvrables"_s, u"9/6/2025"_s, u"11/6/2025"_s} << d << 0
        << QByteArray("2\n") << rien;
    QTest::newRow("day_mark_of_good_friday_in_alsace_moselle")
        << QStringList{u"--jour"_s, u"18/4/2025"_s, u"--calendrier"_s, u"alsace-moselle"_s} << d << 0
        << utf8(u"F\tVendredi saint\tvendredi 18 avril 2025\n"_s) << rien;
    QTest::newRow("day_mark_of_the_same_day_national")
        << QStringList{u"--jour"_s, u"18/4/2025"_s} << d << 0 << utf8(u" \t\tvendredi 18 avril 2025\n"_s) << rien;
    // Each holiday in the years its texts made it one.
    QTest::newRow("8_may_1980_no_holiday")
        << QStringList{u"7/5/1980"_s, u"1"_s} << d << 0 << utf8(u"08/05/1980\tjeudi 8 mai 1980\n"_s) << rien;
    QTest::newRow("8_may_1975_ascension")
        << QStringList{u"7/5/1975"_s, u"1"_s} << d << 0 << utf8(u"09/05/1975\tvendredi 9 mai 1975\n"_s) << rien;
    QTest::newRow("day_mark_of_8_may_1975")
        << QStringList{u"--jour"_s, u"8/5/1975"_s} << d << 0 << utf8(u"F\tAscension\tjeudi 8 mai 1975\n"_s) << rien;
    QTest::newRow("day_mark_of_11_november_1921")
        << QStringList{u"--jour"_s, u"11/11/1921"_s} << d << 0 << utf8(u" \t\tvendredi 11 novembre 1921\n"_s) << rien;
    QTest::newRow("day_mark_of_a_holiday_on_a_sunday")
        << QStringList{u"--jour"_s, u"25/12/2022"_s} << d << 0
        << utf8(u"F\tNoël, un dimanche\tdimanche 25 décembre 2022\n"_s) << rien;
    QTest::newRow("day_mark_of_a_regional_holiday_on_a_sunday")
        << QStringList{u"--calendrier"_s, u"mayotte"_s, u"--jour"_s, u"27/4/2025"_s} << d << 0
        << utf8(u"F\tAbolition de l'esclavage, un dimanche\tdimanche 27 avril 2025\n"_s) << rien;
    QTest::newRow("calendars_listed")
        << QStringList{u"--calendriers"_s} << d << 0
        << utf8(u"national\tles jours fériés du code du travail (art. L3133-1), chacun depuis l'année où un texte "
                "l'a fait férié : Jour de l'an (1er janvier), depuis 1811 (avis du Conseil d'État du 23 mars 1810) ; "
                "Lundi de Pâques, depuis 1886 (loi du 8 mars 1886) ; Fête du travail (1er mai), en 1919, depuis 1941 "
                "(journée chômée de 1919 ; acte d'avril 1941 ; loi n° 47-778 du 30 avril 1947 ; loi n° 48-746 du 29 "
                "avril 1948) ; Victoire 1945 (8 mai), de 1953 à 1958, en 1965, depuis 1982 (loi n° 53-225 du 20 mars "
                "1953 ; décret n° 59-533 du 11 avril 1959 ; décret du 1er avril 1965 ; loi n° 81-893 du 2 octobre "
                "1981) ; Ascension (jeudi, 39 jours après Pâques), depuis 1802 (arrêté du 29 germinal an X) ; Lundi "
                "de Pentecôte, depuis 1886 (loi du 8 mars 1886) ; Fête nationale (14 juillet), depuis 1880 (loi du 6 "
                "juillet 1880) ; Assomption (15 août), depuis 1802 (arrêté du 29 germinal an X) ; Toussaint (1er "
                "novembre), depuis 1802 (arrêté du 29 germinal an X) ; Victoire 1918 (11 novembre), depuis 1922 (loi "
                "du 24 octobre 1922) ; Noël (25 décembre), depuis 1802 (arrêté du 29 germinal an X) ; avant 1802, "
                "aucun ; le dimanche, toujours\n"
                "alsace-moselle\tVendredi saint (vendredi avant Pâques, depuis 1893), Saint-Étienne (26 décembre, "
                "depuis 1892)\n"
                "guadeloupe\tAbolition de l'esclavage (27 mai, depuis 1984)\n"
                "martinique\tAbolition de l'esclavage (22 mai, depuis 1984)\n"
                "guyane\tAbolition de l'esclavage (10 juin, depuis 1984)\n"
                "la-reunion\tAbolition de l'esclavage (20 décembre, depuis 1983)\n"
                "mayotte\tAbolition de l'esclavage (27 avril, depuis 1984)\n"
                "saint-martin\tAbolition de l'esclavage (27 mai, de 2012 à 2017 ; depuis 2018, 27 ou 28 mai selon le "
                "texte suivi : jours douteux, comptés comme des jours ordinaires, et comme des jours fériés dans un "
                "délai compté à rebours, avec --avant)\n"
                "saint-barthelemy\tAbolition de l'esclavage (9 octobre, depuis 2012)\n"
                "saint-pierre-et-miquelon\taucun jour en plus des jours fériés nationaux\n"_s)
        << rien;

    // Saint-Martin's 27 and 28 May since 2018: neither extends a period, and
    // a line after the result tells of each one walked.
    const QString douteux27 =
        u"Jour douteux : mardi 27 mai 2025 (abolition de l'esclavage à Saint-Martin : le 27 mai selon le décret "
        u"n° 83-1003 du 23 novembre 1983 modifié et le code du travail (art. L3422-2), le 28 mai selon la préfecture "
        u"depuis 2018 ; compté comme un jour ordinaire)\n"_s;
    QString douteux28 = douteux27;
    douteux28.replace(u"mardi 27 mai 2025 ("_s, u"mercredi 28 mai 2025 ("_s);
    QTest::newRow("doubtful_day_reached_not_passed")
        << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"12/5/2025"_s, u"15"_s} << d << 0
        << utf8(u"27/05/2025\tmardi 27 mai 2025\n"_s + douteux27) << rien;
    QTest::newRow("doubtful_day_flagged_in_its_detail_line")
        << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"--detail"_s, u"25/5/2025"_s, u"2"_s} << d << 0
        << utf8(u"27/05/2025\tmardi 27 mai 2025\n"_s + douteux27
                + u" 1\t \tlundi 26 mai 2025\n 2\t \tmardi 27 mai 2025\tdouteux\n"_s)
        << rien;
    QTest::newRow("doubtful_days_counted_as_working_days_in_inverse")
        << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"--type"_s,   u"ouvres"_s,
                       u"--inverse"_s,    u"26/5/2025"_s,    u"29/5/2025"_s}
        << d << 0 << utf8(u"3\n"_s + douteux27 + douteux28) << rien;
    QTest::newRow("doubtful_day_of_jour")
        << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"--jour"_s, u"27/5/2025"_s} << d << 0
        << utf8(u" \t\tmardi 27 mai 2025\n"_s + douteux27) << rien;
    QTest::newRow("27_may_2016_a_holiday_of_saint_martin")
        << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"12/5/2016"_s, u"15"_s} << d << 0
        << utf8(u"30/05/2016\tlundi 30 mai 2016\n"_s) << rien;
    QTest::newRow("doubtful_day_in_json")
        << QStringList{u"--format"_s,  u"json"_s, u"--calendrier"_s, u"saint-martin"_s, u"--detail"_s,
                       u"26/5/2025"_s, u"1"_s}
        << d << 0
        << utf8(u"{\"calendrier\":\"saint-martin\",\"debut\":\"2025-05-26\",\"dernier\":\"ouvres\",\"detail\":["
                u"{\"compte\":1,\"date\":\"2025-05-27\",\"douteux\":true,\"marque\":\" \"}],\"distance\":\"aucune\","
                u"\"duree\":1,\"fin\":\"2025-05-27\",\"fin_en_lettres\":\"mardi 27 mai 2025\",\"jours_douteux\":["
                u"{\"date\":\"2025-05-27\",\"raison\":\""_s
                + douteux27.mid(douteux27.indexOf(u'(') + 1).chopped(2)
                + u"\"}],\"type\":\"calendaires\",\"unite\":\"jours\"}\n"_s)
        << rien;

    // Answers for other programs.
    QTest::newRow("json_deadline")
        << QStringList{u"--format"_s, u"json"_s, u"--distance"_s, u"etranger"_s, u"15/1/2025"_s, u"15"_s} << d << 0
        << QByteArray(R"({"calendrier":"national","debut":"2025-01-15","dernier":"ouvres","distance":"etranger",)"
                      R"("duree":15,"fin":"2025-03-31","fin_en_lettres":"lundi 31 mars 2025","type":"calendaires",)"
                      R"("unite":"jours"})"
                      "\n")
        << rien;
    QTest::newRow("json_months_with_detail")
        << QStringList{u"--format=json"_s, u"--detail"_s, u"8/4/2025"_s, u"1"_s, u"mois"_s} << d << 0
        << QByteArray(R"({"calendrier":"national","debut":"2025-04-08","dernier":"ouvres",)"
                      R"("detail":[{"compte":null,"date":"2025-05-08","marque":"F"},)"
                      R"({"compte":null,"date":"2025-05-09","marque":" "}],"distance":"aucune","duree":1,)"
                      R"("fin":"2025-05-09","fin_en_lettres":"vendredi 9 mai 2025","type":null,"unite":"mois"})"
                      "\n")
        << rien;
    QTest::newRow("json_detail_dates_after_the_months_of_distance")
        << QStringList{u"--format"_s,  u"json"_s,        u"--detail"_s,  u"--distance"_s, u"outre-mer"_s,
                       u"--dernier"_s, u"calendaires"_s, u"12/2/2017"_s, u"2"_s}
        << d << 0
        << QByteArray(R"({"calendrier":"national","debut":"2017-02-12","dernier":"calendaires",)"
                      R"("detail":[{"compte":1,"date":"2017-03-13","marque":" "},)"
                      R"({"compte":2,"date":"2017-03-14","marque":" "}],"distance":"outre-mer","duree":2,)"
                      R"("fin":"2017-03-14","fin_en_lettres":"mardi 14 mars 2017","type":"calendaires",)"
                      R"("unite":"jours"})"
                      "\n")
        << rien;
    // Inverse mode counts on past FIN, a Saturday, to the first day the last-day rule admits.
    QTest::newRow("inverse_counts_on_past_a_saturday")
        << QStringList{u"--inverse"_s, u"1/3/2003"_s, u"8/3/2003"_s} << d << 0 << QByteArray("9\n") << rien;
    QTest::newRow("json_inverse_gives_the_last_day_counted")
        << QStringList{u"--format=json"_s, u"--inverse"_s, u"1/3/2003"_s, u"8/3/2003"_s} << d << 0
        << QByteArray(R"({"calendrier":"national","compte":9,"debut":"2003-03-01","dernier":"ouvres",)"
                      R"("dernier_jour_compte":"2003-03-10","fin":"2003-03-08","type":"calendaires"})"
                      "\n")
        << rien;
    QTest::newRow("json_inverse")
        << QStringList{u"--format"_s,     u"json"_s,           u"--inverse"_s,  u"--type"_s,    u"ouvres"_s,
                       u"--calendrier"_s, u"alsace-moselle"_s, u"24/12/2024"_s, u"31/12/2024"_s}
        << d << 0
        << QByteArray(R"({"calendrier":"alsace-moselle","compte":3,"debut":"2024-12-24","dernier":"ouvres",)"
                      R"("dernier_jour_compte":"2024-12-31","fin":"2024-12-31","type":"ouvres"})"
                      "\n")
        << rien;
    QTest::newRow("json_day")
        << QStringList{u"--format"_s, u"json"_s, u"--jour"_s, u"27/5/2025"_s, u"--calendrier"_s, u"guadeloupe"_s} << d
        << 0
        << QByteArray(R"({"calendrier":"guadeloupe","date":"2025-05-27","en_lettres":"mardi 27 mai 2025",)"
                      R"("ferie":"Abolition de l'esclavage","marque":"F"})"
                      "\n")
        << rien;
    QTest::newRow("json_easter") << QStringList{u"--paques"_s, u"2003"_s, u"--format"_s, u"json"_s} << d << 0
                                 << QByteArray(R"({"annee":2003,"paques":"2003-04-20"})"
                                               "\n")
                                 << rien;
    QTest::newRow("format_name_in_capitals") << QStringList{u"--paques"_s, u"2003"_s, u"--format=JSON"_s} << d << 0
                                             << QByteArray(R"({"annee":2003,"paques":"2003-04-20"})"
                                                           "\n")
                                             << rien;
    QTest::newRow("text_format_named") << QStringList{u"--format"_s, u"Texte"_s, u"--paques"_s, u"2003"_s} << d << 0
                                       << QByteArray("20/04/2003\n") << rien;

    // Computations refused.
    QTest::newRow("months_past_the_calendar") << QStringList{u"15/12/9999"_s, u"1"_s, u"mois"_s} << d << 1 << rien
                                              << impossible(u"Échéance au-delà du 31/12/9999"_s);
    QTest::newRow("distance_past_the_calendar") << QStringList{u"--distance"_s, u"etranger"_s, u"1/12/9999"_s, u"1"_s}
                                                << d << 1 << rien << impossible(u"Échéance au-delà du 31/12/9999"_s);

    // Arguments refused.
    QTest::newRow("day_type_with_months")
        << QStringList{u"--type"_s, u"ouvres"_s, u"5/3/2003"_s, u"1"_s, u"mois"_s} << d << 2 << rien
        << refuse(u"L'option --type ne s'emploie pas avec un délai en mois ou en années"_s);
    QTest::newRow("day_type_calendaires_with_years")
        << QStringList{u"--type=calendaires"_s, u"5/3/2003"_s, u"1a"_s} << d << 2 << rien
        << refuse(u"L'option --type ne s'emploie pas avec un délai en mois ou en années"_s);
    QTest::newRow("1000_months") << QStringList{u"5/3/2003"_s, u"1000"_s, u"mois"_s} << d << 2 << rien
                                 << refuse(u"Durée invalide : « 1000 mois » (nombre de 0 à 999 pour un délai en mois "
                                           "ou en années)"_s);
    QTest::newRow("1000_years_in_one_argument")
        << QStringList{u"5/3/2003"_s, u"1000ans"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1000ans » (nombre de 0 à 999 pour un délai en mois ou en années)"_s);
    QTest::newRow("unknown_unit")
        << QStringList{u"5/3/2003"_s, u"3"_s, u"semaines"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 3 semaines » (unité inconnue : « semaines » ; jours, mois ou ans)"_s);
    QTest::newRow("unknown_unit_in_one_argument")
        << QStringList{u"5/3/2003"_s, u"3 semaines"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 3 semaines » (unité inconnue : « semaines » ; jours, mois ou ans)"_s);
    QTest::newRow("inverse_with_a_unit") << QStringList{u"--inverse"_s, u"5/3/2003"_s, u"6/3/2003"_s, u"mois"_s} << d
                                         << 2 << rien << refuse(u"Argument en trop : « mois »"_s);
    QTest::newRow("empty_calendar") << QStringList{u"--calendrier="_s, u"5/3/2003"_s, u"7"_s} << d << 2 << rien
                                    << refuse(u"Calendrier inconnu : «  » (voir delai-cli --calendriers)"_s);
    QTest::newRow("unknown_distance") << QStringList{u"--distance"_s, u"loin"_s, u"5/3/2003"_s, u"7"_s} << d << 2
                                      << rien
                                      << refuse(u"Distance inconnue : « loin » (aucune, outre-mer ou etranger)"_s);
    QTest::newRow("unknown_format") << QStringList{u"--format"_s, u"xml"_s, u"5/3/2003"_s, u"7"_s} << d << 2 << rien
                                    << refuse(u"Format inconnu : « xml » (texte, json ou ics)"_s);
    QTest::newRow("ics_for_a_day") << QStringList{u"--format"_s, u"ics"_s, u"--jour"_s, u"5/3/2003"_s} << d << 2 << rien
                                   << refuse(u"Le format ics ne s'emploie que pour une échéance : DEBUT DUREE"_s);
    QTest::newRow("ics_for_inverse") << QStringList{u"--format"_s, u"ics"_s, u"--inverse"_s, u"5/3/2003"_s,
                                                    u"6/3/2003"_s}
                                     << d << 2 << rien
                                     << refuse(u"Le format ics ne s'emploie que pour une échéance : DEBUT DUREE"_s);
    QTest::newRow("distance_with_inverse")
        << QStringList{u"--inverse"_s, u"--distance"_s, u"outre-mer"_s, u"5/3/2003"_s, u"6/3/2003"_s} << d << 2 << rien
        << refuse(u"L'option --distance ne s'emploie pas avec --inverse"_s);
    QTest::newRow("calendars_with_an_argument") << QStringList{u"--calendriers"_s, u"5/3/2003"_s} << d << 2 << rien
                                                << refuse(u"L'option --calendriers s'emploie seule"_s);
    QTest::newRow("calendar_with_easter")
        << QStringList{u"--paques"_s, u"2003"_s, u"--calendrier"_s, u"guyane"_s} << d << 2 << rien
        << refuse(u"Les options --jour et --paques s'emploient seules"_s);
    QTest::newRow("distance_with_a_day") << QStringList{u"--jour"_s, u"5/3/2003"_s, u"--distance"_s, u"etranger"_s} << d
                                         << 2 << rien << refuse(u"Les options --jour et --paques s'emploient seules"_s);
}

void TstDeadlineCliRun::procedure() { run(); }

void TstDeadlineCliRun::months_and_days_data()
{
    colonnesExecution();
    const QDate d = samedi1Mars2003;
    const QByteArray rien;
    const QByteArray lundi17Fevrier = utf8(u"17/02/2025\tlundi 17 février 2025\n"_s);

    // Code de procédure civile, art. 641: the months first, then the days; art.
    // 642: a last day on a Sunday goes on to the next working day.
    QTest::newRow("one_month_and_15_days")
        << QStringList{u"1/1/2025"_s, u"1 mois et 15 jours"_s} << d << 0 << lundi17Fevrier << rien;
    QTest::newRow("in_several_arguments") << QStringList{u"1/1/2025"_s, u"1"_s, u"mois"_s, u"et"_s, u"15"_s, u"jours"_s}
                                          << d << 0 << lundi17Fevrier << rien;
    QTest::newRow("without_et") << QStringList{u"1/1/2025"_s, u"1 mois 15 jours"_s} << d << 0 << lundi17Fevrier << rien;
    QTest::newRow("joined") << QStringList{u"1/1/2025"_s, u"1m15j"_s} << d << 0 << lundi17Fevrier << rien;
    QTest::newRow("last_day_calendaires_keeps_the_sunday")
        << QStringList{u"--dernier"_s, u"calendaires"_s, u"1/1/2025"_s, u"1m15j"_s} << d << 0
        << utf8(u"16/02/2025\tdimanche 16 février 2025\n"_s) << rien;
    // Months first: 30/01 + 1 month is 28/02, then 2 days; the days first would give 01/03.
    QTest::newRow("months_first_at_a_month_end") << QStringList{u"30/1/2023"_s, u"1 mois et 2 jours"_s} << d << 0
                                                 << utf8(u"02/03/2023\tjeudi 2 mars 2023\n"_s) << rien;
    // A year and two months are fourteen months from the start's day of the month.
    QTest::newRow("one_year_and_two_months_from_29_february")
        << QStringList{u"29/2/2024"_s, u"1"_s, u"an"_s, u"et"_s, u"2"_s, u"mois"_s} << d << 0
        << utf8(u"29/04/2025\tmardi 29 avril 2025\n"_s) << rien;
    // The counting rule counts the days only, from the day the months reach (a Saturday).
    QTest::newRow("working_days_after_the_months")
        << QStringList{u"--type"_s, u"ouvres"_s, u"1/1/2025"_s, u"1 mois et 5 jours"_s} << d << 0
        << utf8(u"07/02/2025\tvendredi 7 février 2025\n"_s) << rien;
    // Art. 643: the distance's month comes with the period's months, before the days.
    QTest::newRow("distance_before_the_days")
        << QStringList{u"--distance"_s, u"outre-mer"_s, u"1/1/2025"_s, u"1 mois et 15 jours"_s} << d << 0
        << utf8(u"17/03/2025\tlundi 17 mars 2025\n"_s) << rien;
    QTest::newRow("detail_from_the_day_the_months_reach")
        << QStringList{u"--detail"_s, u"--type"_s, u"ouvres"_s, u"31/1/2025"_s, u"1 mois et 1 jour"_s} << d << 0
        << utf8(u"03/03/2025\tlundi 3 mars 2025\n\tN\tsamedi 1 mars 2025\n\tF\tdimanche 2 mars 2025\n"
                u" 1\t \tlundi 3 mars 2025\n"_s)
        << rien;
    QTest::newRow("json_gives_both_parts")
        << QStringList{u"--format"_s, u"json"_s, u"1/1/2025"_s, u"1 mois et 15 jours"_s} << d << 0
        << utf8(uR"({"calendrier":"national","debut":"2025-01-01","dernier":"ouvres","distance":"aucune","duree":15,)"
                uR"("fin":"2025-02-17","fin_en_lettres":"lundi 17 février 2025","mois":1,"type":"calendaires",)"
                uR"("unite":"jours"})"
                u"\n"_s)
        << rien;
    QTest::newRow("months_and_days_past_the_calendar") << QStringList{u"1/12/9999"_s, u"1 mois et 1 jour"_s} << d << 1
                                                       << rien << impossible(u"Échéance au-delà du 31/12/9999"_s);

    // What is refused, and why.
    QTest::newRow("weeks")
        << QStringList{u"1/1/2025"_s, u"1"_s, u"semaine"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1 semaine » (unité inconnue : « semaine » ; jours, mois ou ans)"_s);
    QTest::newRow("fraction_under_a_month")
        << QStringList{u"1/1/2025"_s, u"0,4 mois"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 0,4 mois » (les mois et les années se comptent en nombres entiers)"_s);
    QTest::newRow("fraction_of_a_year")
        << QStringList{u"1/1/2025"_s, u"1,5"_s, u"an"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1,5 an » (les mois et les années se comptent en nombres entiers)"_s);
    QTest::newRow("days_before_months")
        << QStringList{u"1/1/2025"_s, u"15 jours et 1 mois"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 15 jours et 1 mois » (les années d'abord, puis les mois, puis les jours, "
                  u"chacun une fois)"_s);
    QTest::newRow("et_with_nothing_after")
        << QStringList{u"1/1/2025"_s, u"1"_s, u"mois"_s, u"et"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1 mois et » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s);
    QTest::newRow("1000_months_and_days")
        << QStringList{u"1/1/2025"_s, u"1000 mois et 3 jours"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1000 mois et 3 jours » (nombre de 0 à 999 pour un délai en mois ou en "
                  u"années)"_s);
    QTest::newRow("months_and_10000_days")
        << QStringList{u"1/1/2025"_s, u"1 mois et 10000 jours"_s} << d << 2 << rien
        << refuse(u"Durée invalide : « 1 mois et 10000 jours » (nombre de jours de 0 à 9999, de mois ou d'années "
                  u"de 0 à 999)"_s);
    QTest::newRow("day_type_with_years_and_months")
        << QStringList{u"--type"_s, u"ouvres"_s, u"1/1/2025"_s, u"1 an et 2 mois"_s} << d << 2 << rien
        << refuse(u"L'option --type ne s'emploie pas avec un délai en mois ou en années"_s);
    // A negative period, however its dash is set.
    const QByteArray negative = refuse(
        u"Durée invalide : « - 1 » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s);
    QTest::newRow("minus_one") << QStringList{u"1/1/2025"_s, u"-1"_s} << d << 2 << rien
                               << refuse(u"Durée invalide : « -1 » (nombre de jours de 0 à 9999, de mois ou d'années "
                                         u"de 0 à 999)"_s);
    QTest::newRow("dash_space_one") << QStringList{u"1/1/2025"_s, u"- 1"_s} << d << 2 << rien << negative;
    QTest::newRow("dash_then_one") << QStringList{u"1/1/2025"_s, u"-"_s, u"1"_s} << d << 2 << rien << negative;
    QTest::newRow("a_number_too_many_after_months_and_days")
        << QStringList{u"1/1/2025"_s, u"1"_s, u"mois"_s, u"8"_s, u"9"_s} << d << 2 << rien
        << refuse(u"Argument en trop : « 9 »"_s);
}

void TstDeadlineCliRun::months_and_days() { run(); }

namespace {

// The second line of a délai franc's text output.
QByteArray noteAvant(const QString &evenement, const QString &atteint, const QString &echeance)
{
    return utf8(u"Délai franc compté avant le "_s + evenement + u" : compté à rebours, le délai atteint le "_s + atteint
                + u", son dernier jour, qui reste libre comme celui de l'événement ; l'acte se fait au plus tard le "_s
                + echeance
                + u", la veille du jour atteint ou, si elle n'est pas un jour admis, le jour admis qui la précède, "
                  "jamais un jour après (Cass. 2e civ., 20 octobre 2005, n° 04-10.138 ; 4 février 1998, "
                  "n° 96-13.391).\n"_s);
}
QByteArray noteFranc(const QString &atteint)
{
    return utf8(u"Délai franc : le dernier jour du délai, le "_s + atteint
                + u", ne compte pas ; l'acte se fait encore le lendemain ou, s'il n'est pas un jour admis, le premier "
                  "jour admis qui le suit (délai franc : texte du recours, ainsi le code de justice administrative, "
                  "art. R. 421-1 ; prorogation : code de procédure civile, art. 642).\n"_s);
}

} // namespace

void TstDeadlineCliRun::backwards_and_franc_data()
{
    colonnesExecution();
    const QDate d = samedi1Mars2003;
    const QByteArray rien;

    // Counted back from the event, neither its day nor the day reached
    // counts (Civ. 2e, 20 octobre 2005); a deadline that is not an admitted
    // day moves earlier (Civ. 2e, 4 février 1998).
    // Eight days before a hearing: the detail numbers the day reached as the
    // eighth, and the note names it, and the deadline the day before.
    QTest::newRow("8_days_before_a_hearing_with_detail")
        << QStringList{u"--avant"_s, u"--detail"_s, u"31/7/2024"_s, u"8"_s} << d << 0
        << utf8(u"22/07/2024\tlundi 22 juillet 2024\n"_s)
            + noteAvant(u"mercredi 31 juillet 2024"_s, u"mardi 23 juillet 2024"_s, u"lundi 22 juillet 2024"_s)
            + utf8(u" 1\t \tmardi 30 juillet 2024\n 2\t \tlundi 29 juillet 2024\n 3\tF\tdimanche 28 juillet 2024\n"
                   " 4\tN\tsamedi 27 juillet 2024\n 5\t \tvendredi 26 juillet 2024\n 6\t \tjeudi 25 juillet 2024\n"
                   " 7\t \tmercredi 24 juillet 2024\n 8\t \tmardi 23 juillet 2024\n\t \tlundi 22 juillet 2024\n"_s)
        << rien;
    QTest::newRow("15_days_before_a_monday_hearing") << QStringList{u"--avant"_s, u"6/10/2025"_s, u"15"_s} << d << 0
                                                     << utf8(u"19/09/2025\tvendredi 19 septembre 2025\n"_s)
            + noteAvant(u"lundi 6 octobre 2025"_s, u"dimanche 21 septembre 2025"_s, u"vendredi 19 septembre 2025"_s)
                                                     << rien;
    QTest::newRow("eve_on_a_sunday_last_day_ouvrables")
        << QStringList{u"--avant"_s, u"--dernier"_s, u"ouvrables"_s, u"7/10/2025"_s, u"15"_s} << d << 0
        << utf8(u"20/09/2025\tsamedi 20 septembre 2025\n"_s)
            + noteAvant(u"mardi 7 octobre 2025"_s, u"lundi 22 septembre 2025"_s, u"samedi 20 septembre 2025"_s)
        << rien;
    QTest::newRow("eve_on_8_may_goes_earlier") << QStringList{u"--avant"_s, u"19/5/2025"_s, u"10"_s} << d << 0
                                               << utf8(u"07/05/2025\tmercredi 7 mai 2025\n"_s)
            + noteAvant(u"lundi 19 mai 2025"_s, u"vendredi 9 mai 2025"_s, u"mercredi 7 mai 2025"_s)
                                               << rien;
    // Months back: 31 March less one month is 28 February (the earlier
    // reading), which does not count; its eve is the deadline.
    QTest::newRow("one_month_before_31_march") << QStringList{u"--avant"_s, u"31/3/2025"_s, u"1"_s, u"mois"_s} << d << 0
                                               << utf8(u"27/02/2025\tjeudi 27 février 2025\n"_s)
            + noteAvant(u"lundi 31 mars 2025"_s, u"vendredi 28 février 2025"_s, u"jeudi 27 février 2025"_s)
                                               << rien;
    QTest::newRow("one_month_before_31_march_of_a_leap_year_with_detail")
        << QStringList{u"--avant"_s, u"--detail"_s, u"31/3/2024"_s, u"1m"_s} << d << 0
        << utf8(u"28/02/2024\tmercredi 28 février 2024\n"_s)
            + noteAvant(u"dimanche 31 mars 2024"_s, u"jeudi 29 février 2024"_s, u"mercredi 28 février 2024"_s)
            + utf8(u"\t \tjeudi 29 février 2024\n\t \tmercredi 28 février 2024\n"_s)
        << rien;
    QTest::newRow("months_then_days_back")
        << QStringList{u"--avant"_s, u"31/3/2025"_s, u"1 mois et 15 jours"_s} << d << 0
        << utf8(u"12/02/2025\tmercredi 12 février 2025\n"_s)
            + noteAvant(u"lundi 31 mars 2025"_s, u"jeudi 13 février 2025"_s, u"mercredi 12 février 2025"_s)
        << rien;
    // A summons to a party overseas (art. 643): its month first, then the days.
    QTest::newRow("distance_months_back_first")
        << QStringList{u"--avant"_s, u"--distance"_s, u"outre-mer"_s, u"15/3/2025"_s, u"15"_s} << d << 0
        << utf8(u"30/01/2025\tjeudi 30 janvier 2025\n"_s)
            + noteAvant(u"samedi 15 mars 2025"_s, u"vendredi 31 janvier 2025"_s, u"jeudi 30 janvier 2025"_s)
        << rien;
    QTest::newRow("five_working_days_walked_back")
        << QStringList{u"--avant"_s, u"--type"_s, u"ouvres"_s, u"--detail"_s, u"20/10/2025"_s, u"5"_s} << d << 0
        << utf8(u"10/10/2025\tvendredi 10 octobre 2025\n"_s)
            + noteAvant(u"lundi 20 octobre 2025"_s, u"lundi 13 octobre 2025"_s, u"vendredi 10 octobre 2025"_s)
            + utf8(u"\tF\tdimanche 19 octobre 2025\n\tN\tsamedi 18 octobre 2025\n 1\t \tvendredi 17 octobre 2025\n"
                   u" 2\t \tjeudi 16 octobre 2025\n 3\t \tmercredi 15 octobre 2025\n 4\t \tmardi 14 octobre 2025\n"
                   u" 5\t \tlundi 13 octobre 2025\n\tF\tdimanche 12 octobre 2025\n\tN\tsamedi 11 octobre 2025\n"
                   u"\t \tvendredi 10 octobre 2025\n"_s)
        << rien;
    QTest::newRow("json_backwards_with_detail")
        << QStringList{u"--avant"_s,   u"--format"_s,    u"json"_s,       u"--detail"_s,
                       u"--dernier"_s, u"calendaires"_s, u"28/12/2026"_s, u"3"_s}
        << d << 0
        << utf8(uR"({"calendrier":"national","debut":"2026-12-28","decompte":"avant","dernier":"calendaires",)"
                uR"("detail":[{"compte":1,"date":"2026-12-27","marque":"F"},{"compte":2,"date":"2026-12-26",)"
                uR"("marque":"N"},{"compte":3,"date":"2026-12-25","marque":"F"},{"compte":null,)"
                uR"("date":"2026-12-24","marque":" "}],"distance":"aucune","duree":3,"fin":"2026-12-24",)"
                uR"("fin_en_lettres":"jeudi 24 décembre 2026","jour_atteint":"2026-12-25","type":"calendaires",)"
                uR"("unite":"jours"})"
                u"\n"_s)
        << rien;
    QTest::newRow("back_past_the_first_day") << QStringList{u"--avant"_s, u"2/1/0001"_s, u"3"_s} << d << 1 << rien
                                             << impossible(u"Échéance avant le 01/01/0001"_s);
    QTest::newRow("months_back_past_the_first_day") << QStringList{u"--avant"_s, u"5/1/0001"_s, u"1 mois"_s} << d << 1
                                                    << rien << impossible(u"Échéance avant le 01/01/0001"_s);

    // Forward, the act may still be done the day after the period's last day.
    // Two months from 1 October 2007 reach Saturday 1 December; the day
    // after is a Sunday, so Monday 3 December.
    QTest::newRow("franc_two_months_with_detail")
        << QStringList{u"--franc"_s, u"--detail"_s, u"1/10/2007"_s, u"2 mois"_s} << d << 0
        << utf8(u"03/12/2007\tlundi 3 décembre 2007\n"_s) + noteFranc(u"samedi 1 décembre 2007"_s)
            + utf8(u"\tN\tsamedi 1 décembre 2007\n\tF\tdimanche 2 décembre 2007\n\t \tlundi 3 décembre 2007\n"_s)
        << rien;
    QTest::newRow("franc_seven_days_last_day_calendaires")
        << QStringList{u"--franc"_s, u"--dernier"_s, u"calendaires"_s, u"22/3/2025"_s, u"7"_s} << d << 0
        << utf8(u"30/03/2025\tdimanche 30 mars 2025\n"_s) + noteFranc(u"samedi 29 mars 2025"_s) << rien;
    QTest::newRow("franc_seven_days") << QStringList{u"--franc"_s, u"22/3/2025"_s, u"7"_s} << d << 0
                                      << utf8(u"31/03/2025\tlundi 31 mars 2025\n"_s)
            + noteFranc(u"samedi 29 mars 2025"_s)
                                      << rien;
    QTest::newRow("franc_working_days_in_alsace_moselle")
        << QStringList{u"--franc"_s,        u"--type"_s,   u"ouvres"_s,     u"--calendrier"_s,
                       u"alsace-moselle"_s, u"--detail"_s, u"22/12/2025"_s, u"3"_s}
        << d << 0
        << utf8(u"30/12/2025\tmardi 30 décembre 2025\n"_s) + noteFranc(u"lundi 29 décembre 2025"_s)
            + utf8(u" 1\t \tmardi 23 décembre 2025\n 2\t \tmercredi 24 décembre 2025\n\tF\tjeudi 25 décembre 2025\n"
                   u"\tF\tvendredi 26 décembre 2025\n\tN\tsamedi 27 décembre 2025\n\tF\tdimanche 28 décembre 2025\n"
                   u" 3\t \tlundi 29 décembre 2025\n 4\t \tmardi 30 décembre 2025\n"_s)
        << rien;
    QTest::newRow("franc_json") << QStringList{u"--franc"_s, u"--format=json"_s, u"1/10/2007"_s, u"2"_s, u"mois"_s} << d
                                << 0
                                << utf8(uR"({"calendrier":"national","debut":"2007-10-01","decompte":"franc",)"
                                        uR"("dernier":"ouvres","distance":"aucune","duree":2,"fin":"2007-12-03",)"
                                        uR"("fin_en_lettres":"lundi 3 décembre 2007","jour_atteint":"2007-12-01",)"
                                        uR"("type":null,"unite":"mois"})"
                                        u"\n"_s)
                                << rien;
    QTest::newRow("franc_past_the_last_day") << QStringList{u"--franc"_s, u"31/12/9999"_s, u"0"_s} << d << 1 << rien
                                             << impossible(u"Échéance au-delà du 31/12/9999"_s);

    // What makes no sense together.
    QTest::newRow("avant_and_franc")
        << QStringList{u"--avant"_s, u"--franc"_s, u"6/10/2025"_s, u"15"_s} << d << 2 << rien
        << refuse(u"Les options --avant et --franc ne s'emploient pas ensemble : un délai compté avant un événement "
                  "est déjà franc"_s);
    for (const QString &option : {u"--avant"_s, u"--franc"_s})
        QTest::addRow("%s_with_inverse", qPrintable(option.mid(2)))
            << QStringList{option, u"--inverse"_s, u"1/10/2025"_s, u"6/10/2025"_s} << d << 2 << rien
            << refuse(u"L'option "_s + option
                      + u" ne s'emploie pas avec --inverse, qui compte les jours entre deux "
                        "dates"_s);
    QTest::newRow("avant_with_a_day") << QStringList{u"--avant"_s, u"--jour"_s, u"6/10/2025"_s} << d << 2 << rien
                                      << refuse(u"Les options --jour et --paques s'emploient seules"_s);
    QTest::newRow("franc_with_the_calendars") << QStringList{u"--franc"_s, u"--calendriers"_s} << d << 2 << rien
                                              << refuse(u"L'option --calendriers s'emploie seule"_s);
    QTest::newRow("avant_day_type_with_months")
        << QStringList{u"--avant"_s, u"--type"_s, u"ouvres"_s, u"31/3/2025"_s, u"1 mois"_s} << d << 2 << rien
        << refuse(u"L'option --type ne s'emploie pas avec un délai en mois ou en années"_s);
}

void TstDeadlineCliRun::backwards_and_franc() { run(); }

void TstDeadlineCliRun::named_deadline_data()
{
    colonnesExecution();
    const QDate d = samedi1Mars2003;
    const QByteArray rien;

    // The text output is that of the deadline without a name.
    QTest::newRow("text_output_unchanged")
        << QStringList{u"--objet"_s, u"Appel"_s, u"--rappel"_s, u"3"_s, u"--detail"_s, u"7/3/2003"_s, u"1"_s} << d << 0
        << QByteArray("10/03/2003\tlundi 10 mars 2003\n 1\tN\tsamedi 8 mars 2003\n 2\tF\tdimanche 9 mars 2003\n"
                      " 3\t \tlundi 10 mars 2003\n")
        << rien;
    // JSON escapes what it must; blanks at the ends are dropped.
    QTest::newRow("json_name_and_reminder")
        << QStringList{u"--format"_s,     u"json"_s,     u"--objet"_s, u"  Appel \"TGI\"\tn° 12\\3\n"_s,
                       u"--rappel=365"_s, u"7/3/2003"_s, u"1"_s}
        << d << 0
        << utf8(uR"({"calendrier":"national","debut":"2003-03-07","dernier":"ouvres","distance":"aucune","duree":1,)"
                uR"("fin":"2003-03-10","fin_en_lettres":"lundi 10 mars 2003","objet":"Appel \"TGI\"\tn° 12\\3",)"
                uR"("rappel":365,"type":"calendaires","unite":"jours"})"
                u"\n"_s)
        << rien;
    QTest::newRow("name_of_1000_characters") << QStringList{u"--objet"_s, QString(1000, u'é'), u"7/3/2003"_s, u"1"_s}
                                             << d << 0 << QByteArray("10/03/2003\tlundi 10 mars 2003\n") << rien;

    // The name refused.
    QTest::newRow("empty_name") << QStringList{u"--objet="_s, u"7/3/2003"_s, u"1"_s} << d << 2 << rien
                                << refuse(u"Objet vide : il nomme l'échéance (« Appel », « Conclusions »)"_s);
    QTest::newRow("blank_name") << QStringList{u"--objet"_s, u" \t\n"_s, u"7/3/2003"_s, u"1"_s} << d << 2 << rien
                                << refuse(u"Objet vide : il nomme l'échéance (« Appel », « Conclusions »)"_s);
    QTest::newRow("bell_in_the_name")
        << QStringList{u"--objet"_s, u"Ap\apel"_s, u"7/3/2003"_s, u"1"_s} << d << 2 << rien
        << refuse(u"Objet invalide : caractère de contrôle U+0007 au caractère 3 (seuls la tabulation et les retours "
                  "à la ligne sont admis)"_s);
    QTest::newRow("escape_in_the_name")
        << QStringList{u"--objet"_s, u"\x1b[31mAppel"_s, u"7/3/2003"_s, u"1"_s} << d << 2 << rien
        << refuse(u"Objet invalide : caractère de contrôle U+001B au caractère 1 (seuls la tabulation et les retours "
                  "à la ligne sont admis)"_s);
    QTest::newRow("c1_control_after_an_emoji")
        << QStringList{u"--objet"_s, u"\U0001F4C5\u0085x"_s, u"7/3/2003"_s, u"1"_s} << d << 2 << rien
        << refuse(u"Objet invalide : caractère de contrôle U+0085 au caractère 2 (seuls la tabulation et les retours "
                  "à la ligne sont admis)"_s);
    QTest::newRow("lone_surrogate") << QStringList{u"--objet"_s, u"ab"_s + QChar(0xD800) + u"c"_s, u"7/3/2003"_s,
                                                   u"1"_s}
                                    << d << 2 << rien
                                    << refuse(u"Valeur illisible pour --objet : texte qui n'est pas de l'UTF-16 "
                                              "valide au caractère 3"_s);
    QTest::newRow("name_of_1001_characters")
        << QStringList{u"--objet"_s, QString(1001, u'a'), u"7/3/2003"_s, u"1"_s} << d << 2 << rien
        << refuse(u"Objet trop long : 1001 caractères, 1000 au plus"_s);
    QTest::newRow("name_with_inverse")
        << QStringList{u"--inverse"_s, u"--objet"_s, u"Appel"_s, u"1/10/2025"_s, u"6/10/2025"_s} << d << 2 << rien
        << refuse(u"L'option --objet ne s'emploie pas avec --inverse, qui compte les jours entre deux dates"_s);
    QTest::newRow("name_with_easter") << QStringList{u"--paques"_s, u"2025"_s, u"--objet"_s, u"Pâques"_s} << d << 2
                                      << rien << refuse(u"Les options --jour et --paques s'emploient seules"_s);

    // The reminder refused.
    const auto rappel = [](const QString &n) {
        return refuse(u"Rappel invalide : « "_s + n + u" » (nombre entier de jours de 1 à 365 avant l'échéance)"_s);
    };
    for (const QString &n :
         {u"0"_s, u"-3"_s, u"366"_s, u"1,5"_s, u"2.0"_s, u"99999999999999999999"_s, u"trois"_s, QString()})
        QTest::addRow("reminder_%s", n.isEmpty() ? "empty" : qPrintable(n))
            << QStringList{u"--rappel"_s, n, u"7/3/2003"_s, u"1"_s} << d << 2 << rien << rappel(n);
    QTest::newRow("reminder_with_inverse")
        << QStringList{u"--rappel"_s, u"2"_s, u"--inverse"_s, u"1/10/2025"_s, u"6/10/2025"_s} << d << 2 << rien
        << refuse(u"L'option --rappel ne s'emploie pas avec --inverse, qui compte les jours entre deux dates"_s);
}

void TstDeadlineCliRun::named_deadline() { run(); }

void TstDeadlineCliRun::repeated_option_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    QTest::newRow("type") << QStringList{u"--type"_s, u"ouvres"_s, u"--type"_s, u"calendaires"_s, u"8/3/2003"_s, u"7"_s}
                          << u"--type"_s;
    QTest::newRow("type_with_equals_then_spaced")
        << QStringList{u"--type=ouvres"_s, u"8/3/2003"_s, u"7"_s, u"--type"_s, u"ouvres"_s} << u"--type"_s;
    QTest::newRow("dernier") << QStringList{u"--dernier=ouvres"_s, u"--dernier=calendaires"_s, u"8/3/2003"_s, u"7"_s}
                             << u"--dernier"_s;
    QTest::newRow("format") << QStringList{u"--format"_s, u"json"_s, u"--format"_s, u"texte"_s, u"8/3/2003"_s, u"7"_s}
                            << u"--format"_s;
    QTest::newRow("calendrier") << QStringList{u"--calendrier=guyane"_s, u"--calendrier=guyane"_s, u"8/3/2003"_s,
                                               u"7"_s}
                                << u"--calendrier"_s;
    QTest::newRow("distance") << QStringList{u"--distance=outre-mer"_s, u"--distance=etranger"_s, u"8/3/2003"_s, u"7"_s}
                              << u"--distance"_s;
    QTest::newRow("detail") << QStringList{u"--detail"_s, u"8/3/2003"_s, u"7"_s, u"--detail"_s} << u"--detail"_s;
    QTest::newRow("inverse") << QStringList{u"--inverse"_s, u"--inverse"_s, u"8/3/2003"_s, u"9/3/2003"_s}
                             << u"--inverse"_s;
    QTest::newRow("jour") << QStringList{u"--jour"_s, u"8/3/2003"_s, u"--jour"_s, u"9/3/2003"_s} << u"--jour"_s;
    QTest::newRow("paques") << QStringList{u"--paques=2003"_s, u"--paques=2004"_s} << u"--paques"_s;
    QTest::newRow("calendriers") << QStringList{u"--calendriers"_s, u"--calendriers"_s} << u"--calendriers"_s;
    QTest::newRow("avant") << QStringList{u"--avant"_s, u"--avant"_s, u"8/3/2003"_s, u"7"_s} << u"--avant"_s;
    QTest::newRow("franc") << QStringList{u"--franc"_s, u"8/3/2003"_s, u"7"_s, u"--franc"_s} << u"--franc"_s;
    QTest::newRow("objet") << QStringList{u"--objet=Appel"_s, u"--objet"_s, u"Appel"_s, u"8/3/2003"_s, u"7"_s}
                           << u"--objet"_s;
    QTest::newRow("rappel") << QStringList{u"--rappel=1"_s, u"--rappel=2"_s, u"8/3/2003"_s, u"7"_s} << u"--rappel"_s;
    QTest::newRow("help") << QStringList{u"--help"_s, u"--help"_s} << u"--help"_s;
    QTest::newRow("help_by_both_names") << QStringList{u"-h"_s, u"8/3/2003"_s, u"--help"_s} << u"--help"_s;
    QTest::newRow("version") << QStringList{u"--version"_s, u"--version"_s} << u"--version"_s;
}

void TstDeadlineCliRun::repeated_option()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    const delai::Sortie s = delai::executer(arguments, samedi1Mars2003);
    QCOMPARE(s.erreur, refuse(u"L'option "_s + option + u" est donnée deux fois"_s));
    QCOMPARE(s.sortie, QByteArray());
    QCOMPARE(s.code, 2);
}

void TstDeadlineCliRun::ics_stamped_with_the_given_moment()
{
    const QDateTime moment(QDate(2025, 1, 15), QTime(9, 30), Qt::UTC);
    const delai::Sortie s = delai::executer(
        {u"--format"_s, u"ics"_s, u"--distance"_s, u"etranger"_s, u"15/1/2025"_s, u"15"_s}, samedi1Mars2003, moment);
    QCOMPARE(s.code, 0);
    QCOMPARE(s.erreur, QByteArray());
    QVERIFY(s.sortie.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(s.sortie.contains("\r\nUID:e9e98af096b95fc8fef33d6065ccf36d@delai.talvanie\r\n"));
    QVERIFY(s.sortie.contains("\r\nDTSTAMP:20250115T093000Z\r\n"));
    QVERIFY(s.sortie.contains("\r\nDTSTART;VALUE=DATE:20250331\r\nDTEND;VALUE=DATE:20250401\r\n"));
    QVERIFY(s.sortie.endsWith("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    QVERIFY(!QByteArray(s.sortie).replace("\r\n", "").contains('\n'));
}

void TstDeadlineCliRun::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QDate, aujourdhui);
    QFETCH(int, code);
    QFETCH(QByteArray, sortie);
    QFETCH(QByteArray, erreur);

    const delai::Sortie s = delai::executer(arguments, aujourdhui);
    QCOMPARE(s.sortie, sortie);
    QCOMPARE(s.erreur, erreur);
    QCOMPARE(s.code, code);
}

void TstDeadlineCliRun::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{u"--help"_s};
    QTest::newRow("-h") << QStringList{u"-h"_s};
    QTest::newRow("after_the_arguments") << QStringList{u"24/12/2003"_s, u"7"_s, u"--help"_s};
    QTest::newRow("before_an_unknown_option") << QStringList{u"-h"_s, u"--vite"_s};
    QTest::newRow("with_a_bad_date") << QStringList{u"31/02/2003"_s, u"--help"_s};
}

void TstDeadlineCliRun::help()
{
    QFETCH(QStringList, arguments);
    const delai::Sortie s = delai::executer(arguments, samedi1Mars2003);
    QCOMPARE(s.code, 0);
    QCOMPARE(s.erreur, QByteArray());
    QVERIFY(s.sortie.startsWith("Usage :\n  delai-cli [--type T] [--dernier T] [--detail] DEBUT DUREE\n"));
    // What inverse mode counts, and its bound as the computation applies it.
    QVERIFY(s.sortie.contains(
        u"  --inverse      affiche le nombre de jours comptés du lendemain de DEBUT\n"
        "                 jusqu'au premier jour admis comme dernier jour (--dernier)\n"
        "                 le jour FIN ou après : le compte va au-delà de FIN quand FIN\n"
        "                 n'est pas admis (999 jours d'écart au plus entre DEBUT et FIN)\n"_s.toUtf8()));
    QVERIFY(s.sortie.endsWith("Codes de sortie : 0 r\xc3\xa9ussite, 1 calcul impossible, 2 argument invalide.\n"));
    // Every calendar, rule and distance the options take is named, as typed.
    const QString aide = QString::fromUtf8(s.sortie);
    const auto nomme = [&aide](QStringView nom) {
        return aide.contains(u' ' + nom.toString() + u' ') || aide.contains(u' ' + nom.toString() + u',');
    };
    for (const auto &n : delai::nomsCalendrier)
        QVERIFY2(nomme(n.nom), qPrintable(n.nom.toString()));
    for (const auto &n : delai::nomsRegle)
        QVERIFY2(nomme(n.nom), qPrintable(n.nom.toString()));
    for (const auto &n : delai::nomsDistance)
        QVERIFY2(nomme(n.nom), qPrintable(n.nom.toString()));
}

QTEST_GUILESS_MAIN(TstDeadlineCliRun)
#include "tst_deadline_cli_run.moc"
