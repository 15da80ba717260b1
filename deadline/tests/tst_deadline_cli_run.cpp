#include "command.h"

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
    void help_data();
    void help();
};

namespace {

const QDate samedi1Mars2003(2003, 3, 1);
const QDate mercredi30Juin2004(2004, 6, 30);

QByteArray refuse(const char *ligne) { return QByteArray(ligne) + "\nAide : delai-cli --help\n"; }

} // namespace

void TstDeadlineCliRun::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("sortie");
    QTest::addColumn<QByteArray>("erreur");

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
    QTest::newRow("the_last_of_a_repeated_option_holds")
        << QStringList{u"--type"_s, u"ouvres"_s, u"--type"_s, u"calendaires"_s, u"8/3/2003"_s, u"7"_s} << d2003 << 0
        << QByteArray("17/03/2003\tlundi 17 mars 2003\n") << rien;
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
                                       << QByteArray("Dates trop \xc3\xa9loign\xc3\xa9"
                                                     "es\n");
    QTest::newRow("inverse_reversed_by_one_day") << QStringList{u"--inverse"_s, u"6/3/2003"_s, u"5/3/2003"_s} << d2003
                                                 << 1 << rien << QByteArray("Dates non croissantes\n");
    QTest::newRow("inverse_reversed_and_1000_days_apart")
        << QStringList{u"--inverse"_s, u"27/9/2005"_s, u"1/1/2003"_s} << d2003 << 1 << rien
        << QByteArray("Dates non croissantes\n");
    QTest::newRow("start_on_the_last_day_of_the_calendar") << QStringList{u"31/12/9999"_s, u"0"_s} << d2003 << 1 << rien
                                                           << QByteArray("\xc3\x89"
                                                                         "ch\xc3\xa9"
                                                                         "ance au-del\xc3\xa0 du 31/12/9999\n");
    QTest::newRow("inverse_from_the_last_day_of_the_calendar")
        << QStringList{u"--inverse"_s, u"31/12/9999"_s, u"31/12/9999"_s} << d2003 << 1 << rien
        << QByteArray("\xc3\x89"
                      "ch\xc3\xa9"
                      "ance au-del\xc3\xa0 du 31/12/9999\n");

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
    QTest::newRow("single_dash_is_an_argument")
        << QStringList{u"-x"_s, u"7"_s} << d2003 << 2 << rien << refuse("Date illisible : \xc2\xab -x \xc2\xbb");
    QTest::newRow("period_10000") << QStringList{u"5/3/2003"_s, u"10000"_s} << d2003 << 2 << rien
                                  << refuse("Dur\xc3\xa9"
                                            "e invalide : \xc2\xab 10000 \xc2\xbb (nombre entier de 0 \xc3\xa0 9999)");
    QTest::newRow("empty_period") << QStringList{u"5/3/2003"_s, QString()} << d2003 << 2 << rien
                                  << refuse("Dur\xc3\xa9"
                                            "e invalide : \xc2\xab  \xc2\xbb (nombre entier de 0 \xc3\xa0 9999)");
    QTest::newRow("empty_day_type") << QStringList{u"--type="_s, u"5/3/2003"_s, u"7"_s} << d2003 << 2 << rien
                                    << refuse("Type de jours inconnu pour --type : \xc2\xab  \xc2\xbb (calendaires, "
                                              "ouvres ou ouvrables)");
    QTest::newRow("missing_value_at_the_end")
        << QStringList{u"5/3/2003"_s, u"7"_s, u"--dernier"_s} << d2003 << 2 << rien
        << refuse("Valeur manquante apr\xc3\xa8s \xc2\xab --dernier \xc2\xbb");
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
    // The inverse mode's bound, as the computation applies it.
    QVERIFY(s.sortie.contains("  --inverse      affiche le nombre de jours de DEBUT \xc3\xa0 FIN (999 jours d'\xc3\xa9"
                              "cart\n                 au plus)\n"));
    QVERIFY(s.sortie.endsWith("Codes de sortie : 0 r\xc3\xa9ussite, 1 calcul impossible, 2 argument invalide.\n"));
}

QTEST_GUILESS_MAIN(TstDeadlineCliRun)
#include "tst_deadline_cli_run.moc"
