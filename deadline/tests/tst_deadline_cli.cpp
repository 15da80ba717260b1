#include "icalendar_reader.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// delai-cli as a script sees it: a process, its exit code and its bytes.
class TstDeadlineCli : public QObject
{
    Q_OBJECT

    struct Resultat {
        int code = -1;
        QByteArray sortie, erreur;
    };

    static Resultat lancer(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral(DELAI_CLI), arguments);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

private Q_SLOTS:
    void answers_data();
    void answers();
    void worked_example_with_detail();
    void day_and_month_take_this_year();
    void help();
    void refused_data();
    void refused();
#ifndef Q_OS_WIN
    void failed_writes_data();
    void failed_writes();
    void calendar_file_read_back_by_icalendar();
#endif
};

void TstDeadlineCli::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sortie");
    QTest::newRow("defaults_calendar_days_last_day_ouvres")
        << QStringList{u"8/3/2003"_s, u"7"_s} << QByteArray("17/03/2003\tlundi 17 mars 2003\n");
    QTest::newRow("last_day_calendaires") << QStringList{u"--dernier"_s, u"calendaires"_s, u"8/3/2003"_s, u"7"_s}
                                          << QByteArray("15/03/2003\tsamedi 15 mars 2003\n");
    QTest::newRow("option_equals_value_options_after_the_arguments")
        << QStringList{u"24/12/2003"_s, u"7"_s, u"--type=ouvres"_s} << QByteArray("06/01/2004\tmardi 6 janvier 2004\n");
    QTest::newRow("ouvrables") << QStringList{u"--type"_s,    u"ouvrables"_s, u"--dernier"_s,
                                              u"ouvrables"_s, u"3/3/2003"_s,  u"5"_s}
                               << QByteArray("08/03/2003\tsamedi 8 mars 2003\n");
    QTest::newRow("period_0") << QStringList{u"7/3/2003"_s, u"0"_s} << QByteArray("10/03/2003\tlundi 10 mars 2003\n");
    QTest::newRow("period_with_leading_zeros")
        << QStringList{u"3/3/2003"_s, u"0007"_s} << QByteArray("10/03/2003\tlundi 10 mars 2003\n");
    QTest::newRow("period_9999") << QStringList{u"1/1/2003"_s, u"9999"_s}
                                 << QByteArray("20/05/2030\tlundi 20 mai 2030\n");
    QTest::newRow("date_in_words_utf8_argument")
        << QStringList{u"1er février 2003"_s, u"1"_s} << QByteArray("03/02/2003\tlundi 3 f\xc3\xa9vrier 2003\n");
    QTest::newRow("after_double_dash") << QStringList{u"--"_s, u"3/3/2003"_s, u"7"_s}
                                       << QByteArray("10/03/2003\tlundi 10 mars 2003\n");
    QTest::newRow("inverse") << QStringList{u"--inverse"_s, u"--type"_s, u"ouvres"_s, u"24/12/2003"_s, u"6/1/2004"_s}
                             << QByteArray("7\n");
    QTest::newRow("inverse_equal_dates") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"5/3/2003"_s,
                                                        u"5/3/2003"_s}
                                         << QByteArray("1\n");
    QTest::newRow("inverse_count_0_with_detail")
        << QStringList{u"--inverse"_s,   u"--type"_s,   u"ouvres"_s,   u"--dernier"_s,
                       u"calendaires"_s, u"--detail"_s, u"7/3/2003"_s, u"8/3/2003"_s}
        << QByteArray("0\n\tN\tsamedi 8 mars 2003\n");
    QTest::newRow("inverse_999_days") << QStringList{u"--inverse"_s, u"--dernier"_s, u"calendaires"_s, u"1/1/2003"_s,
                                                     u"26/9/2005"_s}
                                      << QByteArray("999\n");
    QTest::newRow("day_mark_of_a_holiday") << QStringList{u"--jour"_s, u"25/12/2003"_s}
                                           << QByteArray("F\tNo\xc3\xabl\tjeudi 25 d\xc3\xa9"
                                                         "cembre 2003\n");
    QTest::newRow("day_mark_of_a_working_day_one_space")
        << QStringList{u"--jour"_s, u"5/3/2003"_s} << QByteArray(" \t\tmercredi 5 mars 2003\n");
    QTest::newRow("day_mark_of_a_saturday")
        << QStringList{u"--jour=8/3/2003"_s} << QByteArray("N\t\tsamedi 8 mars 2003\n");
    QTest::newRow("easter_2003") << QStringList{u"--paques"_s, u"2003"_s} << QByteArray("20/04/2003\n");
    QTest::newRow("easter_1981_gregorian") << QStringList{u"--paques"_s, u"1981"_s} << QByteArray("19/04/1981\n");
    QTest::newRow("easter_2100") << QStringList{u"--paques"_s, u"2100"_s} << QByteArray("28/03/2100\n");
    QTest::newRow("easter_of_year_1") << QStringList{u"--paques"_s, u"1"_s} << QByteArray("01/04/0001\n");
    QTest::newRow("version") << QStringList{u"--version"_s} << QByteArray("delai-cli 1.0.3\n");
    QTest::newRow("decimal_period_rounded_half_to_even")
        << QStringList{u"5/3/2003"_s, u"1,5"_s} << QByteArray("07/03/2003\tvendredi 7 mars 2003\n");
    QTest::newRow("day_types_with_accents_and_capitals")
        << QStringList{u"--type"_s, u"ouvrés"_s, u"--dernier"_s, u"OUVRES"_s, u"24/12/2003"_s, u"7"_s}
        << QByteArray("06/01/2004\tmardi 6 janvier 2004\n");
    QTest::newRow("one_month_in_two_arguments")
        << QStringList{u"31/1/2023"_s, u"1"_s, u"mois"_s} << QByteArray("28/02/2023\tmardi 28 f\xc3\xa9vrier 2023\n");
    QTest::newRow("calendar_name_with_an_accent")
        << QStringList{u"--calendrier"_s, u"La-Réunion"_s, u"--jour"_s, u"20/12/2025"_s}
        << QByteArray("F\tAbolition de l'esclavage\tsamedi 20 d\xc3\xa9"
                      "cembre 2025\n");
    QTest::newRow("name_in_utf8_through_the_process")
        << QStringList{u"--format"_s, u"json"_s,  u"--objet"_s, u"Appel « incident » \U0001F4C5"_s,
                       u"8/4/2025"_s, u"1 mois"_s}
        << (u"{\"calendrier\":\"national\",\"debut\":\"2025-04-08\",\"dernier\":\"ouvres\",\"distance\":\"aucune\","
            "\"duree\":1,\"fin\":\"2025-05-09\",\"fin_en_lettres\":\"vendredi 9 mai 2025\","
            "\"objet\":\"Appel « incident » \U0001F4C5\",\"type\":null,\"unite\":\"mois\"}\n"_s)
               .toUtf8();
    QTest::newRow("distance_with_an_accent") << QStringList{u"--distance=étranger"_s, u"15/1/2025"_s, u"15"_s}
                                             << QByteArray("31/03/2025\tlundi 31 mars 2025\n");
}

void TstDeadlineCli::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sortie);
    const Resultat r = lancer(arguments);
    QCOMPARE(r.erreur, QByteArray());
    QCOMPARE(r.sortie, sortie);
    QCOMPARE(r.code, 0);
}

void TstDeadlineCli::worked_example_with_detail()
{
    const Resultat r = lancer(
        {u"--type"_s, u"ouvres"_s, u"--dernier"_s, u"ouvres"_s, u"--detail"_s, u"24/12/2003"_s, u"7"_s});
    QCOMPARE(r.code, 0);
    const QByteArray attendu = "06/01/2004\tmardi 6 janvier 2004\n"
                               "\tF\tjeudi 25 d\xc3\xa9"
                               "cembre 2003\n"
                               " 1\t \tvendredi 26 d\xc3\xa9"
                               "cembre 2003\n"
                               "\tN\tsamedi 27 d\xc3\xa9"
                               "cembre 2003\n"
                               "\tF\tdimanche 28 d\xc3\xa9"
                               "cembre 2003\n"
                               " 2\t \tlundi 29 d\xc3\xa9"
                               "cembre 2003\n"
                               " 3\t \tmardi 30 d\xc3\xa9"
                               "cembre 2003\n"
                               " 4\t \tmercredi 31 d\xc3\xa9"
                               "cembre 2003\n"
                               "\tF\tjeudi 1 janvier 2004\n"
                               " 5\t \tvendredi 2 janvier 2004\n"
                               "\tN\tsamedi 3 janvier 2004\n"
                               "\tF\tdimanche 4 janvier 2004\n"
                               " 6\t \tlundi 5 janvier 2004\n"
                               " 7\t \tmardi 6 janvier 2004\n";
    QCOMPARE(r.sortie, attendu);
    QCOMPARE(r.erreur, QByteArray());
}

void TstDeadlineCli::day_and_month_take_this_year()
{
    const Resultat r = lancer({u"--jour"_s, u"14/7"_s});
    QCOMPARE(r.code, 0);
    const QString annee = QString::number(QDate::currentDate().year());
    QVERIFY2(r.sortie.endsWith((u" 14 juillet "_s + annee + u'\n').toUtf8()), r.sortie.constData());
}

void TstDeadlineCli::help()
{
    for (const QString &option : {u"--help"_s, u"-h"_s}) {
        const Resultat r = lancer({u"24/12/2003"_s, option});
        QCOMPARE(r.code, 0);
        QVERIFY(r.erreur.isEmpty());
        const QString texte = QString::fromUtf8(r.sortie);
        QVERIFY(texte.startsWith(u"Usage :\n"));
        for (const char *mot :
             {"--type",        "--dernier",  "--detail",  "--inverse",      "--jour",     "--paques",
              "calendaires",   "ouvres",     "ouvrables", "DUREE",          "échéance",   "--calendrier ",
              "--calendriers", "--distance", "--format",  "mois",           "1 an",       "2a",
              "1,5",           "outre-mer",  "etranger",  "alsace-moselle", "la-reunion", "saint-barthelemy",
              "json",          "ics",        "00 à 29",   "1930 à 1999",    "art. 641",   "ouvrés",
              "--avant",       "--franc",    "--objet",   "--rappel",       "04-10.138",  "96-13.391"})
            QVERIFY2(texte.contains(QString::fromUtf8(mot)), mot);
        QVERIFY(!texte.contains(u'\r'));
    }
}

void TstDeadlineCli::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // the first line on stderr
    QTest::newRow("no_argument") << QStringList() << 2 << u"Argument manquant : DEBUT"_s;
    QTest::newRow("no_period") << QStringList{u"5/3/2003"_s} << 2 << u"Argument manquant : DUREE"_s;
    QTest::newRow("no_end_date") << QStringList{u"--inverse"_s, u"5/3/2003"_s} << 2 << u"Argument manquant : FIN"_s;
    QTest::newRow("extra_argument") << QStringList{u"5/3/2003"_s, u"7"_s, u"8"_s} << 2 << u"Argument en trop : « 8 »"_s;
    QTest::newRow("impossible_date") << QStringList{u"31/02/2003"_s, u"7"_s} << 2
                                     << u"Date illisible : « 31/02/2003 »"_s;
    QTest::newRow("year_10000") << QStringList{u"1/1/10000"_s, u"7"_s} << 2 << u"Date illisible : « 1/1/10000 »"_s;
    QTest::newRow("bad_end_date") << QStringList{u"--inverse"_s, u"5/3/2003"_s, u"demain"_s} << 2
                                  << u"Date illisible : « demain »"_s;
    QTest::newRow("bad_day_date") << QStringList{u"--jour"_s, u"29/02/2003"_s} << 2
                                  << u"Date illisible : « 29/02/2003 »"_s;
    QTest::newRow("period_10000")
        << QStringList{u"5/3/2003"_s, u"10000"_s} << 2
        << u"Durée invalide : « 10000 » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s;
    QTest::newRow("negative_period") << QStringList{
        u"5/3/2003"_s,
        u"-3"_s} << 2 << u"Durée invalide : « -3 » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s;
    QTest::newRow("decimal_period_with_a_full_stop")
        << QStringList{u"5/3/2003"_s, u"1.5"_s} << 2
        << u"Durée invalide : « 1.5 » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s;
    QTest::newRow("huge_period") << QStringList{u"5/3/2003"_s, QString(5000, u'9')} << 2
                                 << u"Durée invalide : « "_s + QString(5000, u'9')
            + u" » (nombre de jours de 0 à 9999, de mois ou d'années de 0 à 999)"_s;
    QTest::newRow("unknown_option") << QStringList{u"--vite"_s, u"5/3/2003"_s, u"7"_s} << 2
                                    << u"Option inconnue : « --vite »"_s;
    QTest::newRow("unknown_day_type") << QStringList{
        u"--type"_s, u"fériés"_s, u"5/3/2003"_s,
        u"7"_s} << 2 << u"Type de jours inconnu pour --type : « fériés » (calendaires, ouvres ou ouvrables)"_s;
    QTest::newRow("unknown_single_dash_option")
        << QStringList{u"-x"_s, u"1/1/2003"_s, u"7"_s} << 2 << u"Option inconnue : « -x »"_s;
    QTest::newRow("unknown_calendar") << QStringList{u"--calendrier"_s, u"Alsace"_s, u"5/3/2003"_s, u"7"_s} << 2
                                      << u"Calendrier inconnu : « Alsace » (voir delai-cli --calendriers)"_s;
    QTest::newRow("missing_value") << QStringList{u"5/3/2003"_s, u"7"_s, u"--dernier"_s} << 2
                                   << u"Valeur manquante après « --dernier »"_s;
    QTest::newRow("bad_easter_year") << QStringList{u"--paques"_s, u"0"_s} << 2
                                     << u"Année invalide : « 0 » (nombre entier de 1 à 9999)"_s;
    QTest::newRow("day_with_other_options") << QStringList{u"--detail"_s, u"--jour"_s, u"5/3/2003"_s} << 2
                                            << u"Les options --jour et --paques s'emploient seules"_s;
    QTest::newRow("dates_not_in_order") << QStringList{u"--inverse"_s, u"6/1/2004"_s, u"24/12/2003"_s} << 1
                                        << u"Dates non croissantes"_s;
    QTest::newRow("1000_days_apart") << QStringList{u"--inverse"_s, u"1/1/2003"_s, u"27/9/2005"_s} << 1
                                     << u"Dates trop éloignées : 999 jours d'écart au plus"_s;
    QTest::newRow("past_the_last_day") << QStringList{u"25/12/9999"_s, u"30"_s} << 1
                                       << u"Échéance au-delà du 31/12/9999"_s;
}

void TstDeadlineCli::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Resultat r = lancer(arguments);
    QCOMPARE(r.code, code);
    QCOMPARE(r.sortie, QByteArray());
    const QList<QByteArray> lignes = r.erreur.split('\n');
    QCOMPARE(QString::fromUtf8(lignes.first()), u"delai-cli : "_s + message);
    QVERIFY(r.erreur.endsWith('\n'));
    if (code == 2)
        QCOMPARE(QString::fromUtf8(lignes.value(1)), u"Essayez « delai-cli --help »."_s);
}

#ifndef Q_OS_WIN
// POSIX: /dev/full, and Python's icalendar package of the Linux machine,
// which a Windows program cannot start.
void TstDeadlineCli::failed_writes_data()
{
    // Standard output on /dev/full: every write fails with ENOSPC, whatever its size.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("erreur");
    const QByteArray message = u"delai-cli : les résultats n'ont pas pu être écrits sur la sortie standard "
                               "(support plein ou en erreur).\n"_s.toUtf8();
    QTest::newRow("long_output_999_days_with_detail")
        << QStringList{u"--detail"_s, u"1/1/2003"_s, u"999"_s} << 1 << message;
    QTest::newRow("short_output") << QStringList{u"--jour"_s, u"5/3/2003"_s} << 1 << message;
    QTest::newRow("help") << QStringList{u"--help"_s} << 1 << message;
    QTest::newRow("calendar_file") << QStringList{u"--format"_s, u"ics"_s, u"15/1/2025"_s, u"15"_s} << 1 << message;
    QTest::newRow("json") << QStringList{u"--format"_s, u"json"_s, u"--calendriers"_s} << 1 << message;
    QTest::newRow("a_refusal_writes_nothing_there")
        << QStringList{u"5/3/2003"_s} << 2
        << u"delai-cli : Argument manquant : DUREE\nEssayez « delai-cli --help ».\n"_s.toUtf8();
}

void TstDeadlineCli::failed_writes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, erreur);
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("no /dev/full on this system");
    QProcess p;
    p.setStandardOutputFile(u"/dev/full"_s);
    p.start(QStringLiteral(DELAI_CLI), arguments);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.readAllStandardError(), erreur);
    QCOMPARE(p.exitCode(), code);
}

void TstDeadlineCli::calendar_file_read_back_by_icalendar()
{
    // One month in Alsace-Moselle from 26/11/2025: Friday 26/12/2025 is a
    // holiday there, the end goes to Monday 29/12/2025.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(u"echeance.ics"_s);
    const QStringList arguments{u"--format"_s,   u"ics"_s, u"--calendrier"_s, u"alsace-moselle"_s,
                                u"26/11/2025"_s, u"1"_s,   u"mois"_s};
    const QDateTime avant = QDateTime::currentDateTimeUtc().addSecs(-1);
    QProcess p;
    p.setStandardOutputFile(chemin);
    p.start(QStringLiteral(DELAI_CLI), arguments);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardError(), QByteArray());

    QByteArray erreur;
    const QJsonObject lu = lireCalendrierIcs(chemin, &erreur);
    QVERIFY2(!lu.isEmpty(), erreur.constData());
    QCOMPARE(lu.value(u"version"_s).toString(), u"2.0"_s);
    QCOMPARE(lu.value(u"events"_s).toInt(), 1);
    QCOMPARE(lu.value(u"dtstart"_s).toString(), u"2025-12-29"_s);
    QCOMPARE(lu.value(u"dtend"_s).toString(), u"2025-12-30"_s);
    QCOMPARE(lu.value(u"summary"_s).toString(), u"Échéance : lundi 29 décembre 2025"_s);
    QCOMPARE(lu.value(u"uid"_s).toString(), u"3891ae27aaeaf5aa0280cdcb2d3be17a@delai.talvanie"_s);
    QVERIFY(lu.value(u"description"_s)
                .toString()
                .contains(u"\nCalendrier : Alsace-Moselle ; jours en plus : Vendredi saint (vendredi avant Pâques, "
                          "depuis 1893), Saint-Étienne (26 décembre, depuis 1892)\n"_s));
    // Stamped in UTC with the moment of the run.
    const QString dtstamp = lu.value(u"dtstamp"_s).toString();
    QVERIFY2(dtstamp.endsWith(u"+00:00"_s), qPrintable(dtstamp));
    const QDateTime stamp = QDateTime::fromString(dtstamp, Qt::ISODate);
    QVERIFY2(stamp >= avant && stamp <= QDateTime::currentDateTimeUtc().addSecs(1), qPrintable(dtstamp));
}
#endif

QTEST_GUILESS_MAIN(TstDeadlineCli)
#include "tst_deadline_cli.moc"
