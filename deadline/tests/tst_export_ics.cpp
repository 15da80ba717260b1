#include "export_ics.h"
#include "icalendar_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace delai;

// The calendar files of a deadline (RFC 5545), read back by the icalendar
// package of Python as a diary would read them.
class TstExportIcs : public QObject
{
    Q_OBJECT

    // 15/01/2025, 15 days, a party abroad: two months to 15/03/2025, then 15
    // days to Sunday 30/03/2025, pushed to Monday 31/03/2025.
    static Echeance etranger()
    {
        Echeance e;
        e.demande.debut = QDate(2025, 1, 15);
        e.demande.duree = {15, Unite::Jours};
        e.demande.distance = Distance::Etranger;
        e.fin = QDate(2025, 3, 31);
        return e;
    }

    // 26/11/2025, one month in Alsace-Moselle: 26/12/2025 is a holiday there.
    static Echeance alsace()
    {
        Echeance e;
        e.demande.debut = QDate(2025, 11, 26);
        e.demande.duree = {1, Unite::Mois};
        e.demande.calendrier = Calendrier::AlsaceMoselle;
        e.fin = QDate(2025, 12, 29);
        return e;
    }

    // 01/01/2025, one month and 15 working days (art. 641: the months first):
    // 01/02/2025, then 15 working days to Friday 21/02/2025.
    static Echeance moisEtJours()
    {
        Echeance e;
        e.demande.debut = QDate(2025, 1, 1);
        e.demande.duree = {15, Unite::Jours, 1, 0};
        e.demande.type = Regle::Ouvres;
        e.fin = QDate(2025, 2, 21);
        return e;
    }

    // Fifteen days before a hearing on Monday 6/10/2025, named, with a
    // reminder: the deadline is Friday 19/09/2025 (backward.h).
    static Echeance assignation()
    {
        Echeance e;
        e.demande.debut = QDate(2025, 10, 6);
        e.demande.duree = {15, Unite::Jours};
        e.demande.decompte = Decompte::Avant;
        e.demande.objet = u"Assignation, TJ; n° 12\\3\nsuite"_s;
        e.demande.rappel = 3;
        e.atteint = QDate(2025, 9, 21);
        e.fin = QDate(2025, 9, 19);
        return e;
    }

    // Two months from 1/10/2007, franc: Saturday 1/12/2007 does not count,
    // the day after is a Sunday, the deadline Monday 3/12/2007.
    static Echeance recours()
    {
        Echeance e;
        e.demande.debut = QDate(2007, 10, 1);
        e.demande.duree = {2, Unite::Mois};
        e.demande.decompte = Decompte::Franc;
        e.demande.objet = u"Recours"_s;
        e.atteint = QDate(2007, 12, 1);
        e.fin = QDate(2007, 12, 3);
        return e;
    }

    static QDateTime horodatage() { return QDateTime(QDate(2025, 1, 15), QTime(9, 30), Qt::UTC); }

private Q_SLOTS:
    void whole_file();
    void dtstamp_in_utc();
    void description_of_a_period_in_months_and_days();
    void dates_at_the_calendar_ends_data();
    void dates_at_the_calendar_ends();
    void folding_data();
    void folding();
    void every_line_within_75_octets();
    void escaping_data();
    void escaping();
    void uid_follows_the_inputs();
    void named_with_a_reminder();
    void any_name_folds_into_valid_lines_data();
    void any_name_folds_into_valid_lines();
#ifndef Q_OS_WIN
    void read_back_by_icalendar_data();
    void read_back_by_icalendar();
#endif
};

void TstExportIcs::whole_file()
{
    const QByteArray attendu =
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//Talvanie//Calcul de d\xc3\xa9lais//FR\r\n"
        "CALSCALE:GREGORIAN\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:e9e98af096b95fc8fef33d6065ccf36d@delai.talvanie\r\n"
        "DTSTAMP:20250115T093000Z\r\n"
        "DTSTART;VALUE=DATE:20250331\r\n"
        "DTEND;VALUE=DATE:20250401\r\n"
        "SUMMARY:\xc3\x89"
        "ch\xc3\xa9"
        "ance : lundi 31 mars 2025\r\n"
        "DESCRIPTION:D\xc3\xa9"
        "but : mercredi 15 janvier 2025\\nD\xc3\xa9"
        "lai : 15 jours\\nJours com\r\n"
        " pt\xc3\xa9s : calendaires\\nDernier jour : ouvr\xc3\xa9s\\nCalendrier : national\\nDistan\r\n"
        " ce : \xc3\xa9tranger (2 mois)\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    QCOMPARE(icsEcheance(etranger(), horodatage()), attendu);
}

void TstExportIcs::description_of_a_period_in_months_and_days()
{
    // Both parts, and the counting rule, which counts the days.
    const QByteArray ics = icsEcheance(moisEtJours(), horodatage()).replace("\r\n ", "");
    QVERIFY(ics.contains(u"\\nDélai : 1 mois et 15 jours\\nJours comptés : ouvrés\\n"_s.toUtf8()));
}

void TstExportIcs::dtstamp_in_utc()
{
    // A moment given in Paris time is written in UTC.
    const QDateTime paris(QDate(2025, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Paris"));
    QVERIFY(icsEcheance(etranger(), paris).contains("\r\nDTSTAMP:20250701T120509Z\r\n"));
}

void TstExportIcs::dates_at_the_calendar_ends_data()
{
    QTest::addColumn<QDate>("fin");
    QTest::addColumn<QByteArray>("dates");
    QTest::newRow("year_1") << QDate(1, 1, 31)
                            << QByteArray("DTSTART;VALUE=DATE:00010131\r\n"
                                          "DTEND;VALUE=DATE:00010201\r\n");
    QTest::newRow("end_of_a_year") << QDate(2025, 12, 31)
                                   << QByteArray("DTSTART;VALUE=DATE:20251231\r\n"
                                                 "DTEND;VALUE=DATE:20260101\r\n");
    QTest::newRow("last_day_of_the_calendar_no_dtend_in_year_10000")
        << QDate(9999, 12, 31) << QByteArray("DTSTART;VALUE=DATE:99991231\r\nSUMMARY:");
}

void TstExportIcs::dates_at_the_calendar_ends()
{
    QFETCH(QDate, fin);
    QFETCH(QByteArray, dates);
    Echeance e = etranger();
    e.fin = fin;
    const QByteArray ics = icsEcheance(e, horodatage());
    QVERIFY2(ics.contains(dates), ics.constData());
    QCOMPARE(ics.count("DTEND"), dates.count("DTEND"));
}

void TstExportIcs::folding_data()
{
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QByteArray>("pliee");
    const QByteArray a75(75, 'a'), a74(74, 'a'), a73(73, 'a');
    QTest::newRow("short") << QByteArray("VERSION:2.0") << QByteArray("VERSION:2.0\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("75_octets_one_line") << a75 << a75 + "\r\n";
    QTest::newRow("76_octets_two") << a75 + "b" << a75 + "\r\n b\r\n";
    QTest::newRow("continuation_lines_hold_74_octets_after_the_space")
        << a75 + a74 + "c" << a75 + "\r\n " + a74 + "\r\n c\r\n";
    QTest::newRow("never_inside_a_two_octet_sequence") << a74 + "\xc3\xa9" << a74 + "\r\n \xc3\xa9\r\n";
    QTest::newRow("a_two_octet_sequence_that_fits") << a73 + "\xc3\xa9" << a73 + "\xc3\xa9\r\n";
    QTest::newRow("never_inside_a_three_octet_sequence") << a73 + "\xe2\x82\xac" << a73 + "\r\n \xe2\x82\xac\r\n";
    QTest::newRow("never_inside_a_four_octet_sequence")
        << a73 + "\xf0\x9f\x93\x85" << a73 + "\r\n \xf0\x9f\x93\x85\r\n";
    QTest::newRow("accents_all_along") << QByteArray("\xc3\xa9").repeated(40)
                                       << QByteArray("\xc3\xa9").repeated(37) + "\r\n "
            + QByteArray("\xc3\xa9").repeated(3) + "\r\n";
}

void TstExportIcs::folding()
{
    QFETCH(QByteArray, ligne);
    QFETCH(QByteArray, pliee);
    QCOMPARE(plierLigne(ligne), pliee);
}

void TstExportIcs::every_line_within_75_octets()
{
    // The Alsace-Moselle description is the longest: every line of the file
    // ends with CRLF, holds at most 75 octets and is valid UTF-8 on its own.
    const QByteArray ics = icsEcheance(alsace(), horodatage());
    QVERIFY(ics.endsWith("\r\n"));
    const QList<QByteArray> lignes = ics.chopped(1).split('\n');
    QVERIFY(lignes.size() > 15);
    for (const QByteArray &l : lignes) {
        QVERIFY2(l.endsWith('\r'), l.constData());
        const QByteArray sans = l.chopped(1);
        QVERIFY2(!sans.contains('\r'), l.constData());
        QVERIFY2(sans.size() <= 75, l.constData());
        QVERIFY2(QString::fromUtf8(sans).toUtf8() == sans, l.constData());
    }
}

void TstExportIcs::escaping_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("echappe");
    QTest::newRow("comma") << u"a,b"_s << u"a\\,b"_s;
    QTest::newRow("semicolon") << u"a;b"_s << u"a\\;b"_s;
    QTest::newRow("backslash") << u"a\\b"_s << u"a\\\\b"_s;
    QTest::newRow("line_feed") << u"a\nb"_s << u"a\\nb"_s;
    QTest::newRow("crlf_is_one_break") << u"a\r\nb"_s << u"a\\nb"_s;
    QTest::newRow("carriage_return") << u"a\rb"_s << u"a\\nb"_s;
    QTest::newRow("two_breaks") << u"a\n\nb"_s << u"a\\n\\nb"_s;
    QTest::newRow("colon_and_accents_stay") << u"Échéance : 5 mars"_s << u"Échéance : 5 mars"_s;
    QTest::newRow("all_at_once") << u"\\;,\n"_s << u"\\\\\\;\\,\\n"_s;
}

void TstExportIcs::escaping()
{
    QFETCH(QString, texte);
    QFETCH(QString, echappe);
    QCOMPARE(echapperTexte(texte), echappe);
}

void TstExportIcs::uid_follows_the_inputs()
{
    const Demande base = etranger().demande;
    const QString uid = uidEcheance(base);
    QVERIFY(QRegularExpression(u"^[0-9a-f]{32}@delai\\.talvanie$"_s).match(uid).hasMatch());
    QCOMPARE(uidEcheance(base), uid);

    // The end date and the moment play no part: only what was asked.
    Echeance autre = etranger();
    autre.fin = QDate(2030, 1, 1);
    QVERIFY(icsEcheance(autre, horodatage().addDays(3)).contains((u"UID:"_s + uid).toUtf8()));

    QStringList uids{uid};
    auto varier = [&](auto changer) {
        Demande d = base;
        changer(d);
        uids.append(uidEcheance(d));
    };
    varier([](Demande &d) { d.debut = d.debut.addDays(1); });
    varier([](Demande &d) { d.duree.nombre = 16; });
    varier([](Demande &d) { d.duree.unite = Unite::Mois; });
    varier([](Demande &d) { d.duree.unite = Unite::Ans; });
    varier([](Demande &d) { d.duree.mois = 1; });
    varier([](Demande &d) { d.duree.ans = 1; });
    varier([](Demande &d) {
        d.duree.mois = 1;
        d.duree.ans = 1;
    });
    varier([](Demande &d) { d.type = Regle::Ouvres; });
    varier([](Demande &d) { d.dernier = Regle::Ouvrables; });
    varier([](Demande &d) { d.calendrier = Calendrier::Guyane; });
    varier([](Demande &d) { d.distance = Distance::OutreMer; });
    varier([](Demande &d) { d.decompte = Decompte::Franc; });
    varier([](Demande &d) { d.decompte = Decompte::Avant; });
    varier([](Demande &d) { d.objet = u"Appel"_s; });
    varier([](Demande &d) { d.objet = u"Appel incident"_s; });
    // A name cannot pass for other entries.
    varier([](Demande &d) { d.objet = u"Appel;decompte=franc"_s; });
    varier([](Demande &d) {
        d.objet = u"Appel"_s;
        d.decompte = Decompte::Franc;
    });
    for (qsizetype i = 0; i < uids.size(); ++i)
        for (qsizetype j = i + 1; j < uids.size(); ++j)
            QVERIFY2(uids.at(i) != uids.at(j), qPrintable(u"variants %1 and %2"_s.arg(i).arg(j)));

    // A request without the newer inputs keeps the UID it always had, and a
    // reminder changes no UID: imported again, the event is updated.
    QCOMPARE(uid, u"e9e98af096b95fc8fef33d6065ccf36d@delai.talvanie"_s);
    Demande rappel = base;
    rappel.rappel = 7;
    QCOMPARE(uidEcheance(rappel), uid);

    // A period in months counts no days: the counting rule is no input of it.
    Demande mois = alsace().demande;
    const QString uidMois = uidEcheance(mois);
    mois.type = Regle::Ouvrables;
    QCOMPARE(uidEcheance(mois), uidMois);
}

void TstExportIcs::named_with_a_reminder()
{
    const QByteArray ics = icsEcheance(assignation(), horodatage());
    const QByteArray deplie = QByteArray(ics).replace("\r\n ", "");
    QVERIFY(deplie.contains(u"\r\nSUMMARY:Assignation\\, TJ\\; n° 12\\\\3\\nsuite : échéance vendredi 19 "
                            "septembre 2025\r\n"_s.toUtf8()));
    QVERIFY(deplie.contains(u"\r\nDESCRIPTION:Objet : Assignation\\, TJ\\; n° 12\\\\3\\nsuite\\nÉvénement : "
                            "lundi 6 octobre 2025\\nDélai : 15 jours avant l'événement\\n"_s.toUtf8()));
    // The alarm closes the event, three days before it.
    QVERIFY(
        deplie.endsWith("TRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Assignation\\, TJ\\; n"
                        "\xc2\xb0 12\\\\3\\nsuite : \xc3\xa9"
                        "ch\xc3\xa9"
                        "ance vendredi 19 septembre 2025 (dans 3 jours)\r\nTRIGGER:-P3D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                        "END:VCALENDAR\r\n"));
    // One day is no plural; no reminder, no alarm.
    Echeance un = assignation();
    un.demande.rappel = 1;
    QVERIFY(icsEcheance(un, horodatage()).contains("2025 (dans 1 jour)\r\nTRIGGER:-P1D\r\n"));
    Echeance sans = assignation();
    sans.demande.rappel = 0;
    QVERIFY(!icsEcheance(sans, horodatage()).contains("VALARM"));
}

void TstExportIcs::any_name_folds_into_valid_lines_data()
{
    QTest::addColumn<QString>("objet");
    QTest::newRow("long_ascii") << QString(400, u'a');
    QTest::newRow("accents") << QString(300, u'é');
    QTest::newRow("euro_signs") << QString(200, u'€');
    QTest::newRow("emoji") << u"\U0001F4C5"_s.repeated(120);
    QTest::newRow("escapes_at_every_fold") << u"a,;\\\n\t"_s.repeated(80);
}

void TstExportIcs::any_name_folds_into_valid_lines()
{
    // Whatever the name, every line ends with CRLF, holds at most 75 octets,
    // is valid UTF-8 on its own and holds no control character but the tab.
    QFETCH(QString, objet);
    Echeance e = assignation();
    e.demande.objet = objet;
    const QByteArray ics = icsEcheance(e, horodatage());
    for (const QByteArray &l : ics.chopped(1).split('\n')) {
        QVERIFY2(l.endsWith('\r'), l.constData());
        const QByteArray sans = l.chopped(1);
        QVERIFY2(sans.size() <= 75, l.constData());
        QVERIFY2(QString::fromUtf8(sans).toUtf8() == sans, l.constData());
        for (char c : sans)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t', l.constData());
    }
}

#ifndef Q_OS_WIN
// Python's icalendar package is a tool of the Linux machine; a Windows
// program cannot start it.
void TstExportIcs::read_back_by_icalendar_data()
{
    QTest::addColumn<QByteArray>("ics");
    QTest::addColumn<QString>("dtstart");
    QTest::addColumn<QString>("dtend");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QJsonArray>("alarms");

    QTest::newRow("days_abroad") << icsEcheance(etranger(), horodatage()) << u"2025-03-31"_s << u"2025-04-01"_s
                                 << u"Échéance : lundi 31 mars 2025"_s
                                 << u"Début : mercredi 15 janvier 2025\n"
                                    "Délai : 15 jours\n"
                                    "Jours comptés : calendaires\n"
                                    "Dernier jour : ouvrés\n"
                                    "Calendrier : national\n"
                                    "Distance : étranger (2 mois)"_s
                                 << u"e9e98af096b95fc8fef33d6065ccf36d@delai.talvanie"_s << QJsonArray();
    QTest::newRow("one_month_alsace_moselle_commas_and_semicolon_escaped")
        << icsEcheance(alsace(), horodatage()) << u"2025-12-29"_s << u"2025-12-30"_s
        << u"Échéance : lundi 29 décembre 2025"_s
        << u"Début : mercredi 26 novembre 2025\n"
           "Délai : 1 mois\n"
           "Jours comptés : sans objet (délai en mois ou en années)\n"
           "Dernier jour : ouvrés\n"
           "Calendrier : Alsace-Moselle ; jours en plus : Vendredi saint (vendredi avant Pâques, depuis 1893), "
           "Saint-Étienne (26 décembre, depuis 1892)\n"
           "Distance : aucune"_s
        << u"3891ae27aaeaf5aa0280cdcb2d3be17a@delai.talvanie"_s << QJsonArray();
    QTest::newRow("one_month_and_15_working_days") << icsEcheance(moisEtJours(), horodatage()) << u"2025-02-21"_s
                                                   << u"2025-02-22"_s << u"Échéance : vendredi 21 février 2025"_s
                                                   << u"Début : mercredi 1 janvier 2025\n"
                                                      "Délai : 1 mois et 15 jours\n"
                                                      "Jours comptés : ouvrés\n"
                                                      "Dernier jour : ouvrés\n"
                                                      "Calendrier : national\n"
                                                      "Distance : aucune"_s
                                                   << uidEcheance(moisEtJours().demande) << QJsonArray();
    const QString note = u"Délai franc compté avant le lundi 6 octobre 2025 : compté à rebours, le délai atteint le "
                         "dimanche 21 septembre 2025, son dernier jour, qui reste libre comme celui de l'événement ; "
                         "l'acte se fait au plus tard le vendredi 19 septembre 2025, la veille du jour atteint ou, si "
                         "elle n'est pas un jour admis, le jour admis qui la précède, jamais un jour après (Cass. 2e "
                         "civ., 20 octobre 2005, n° 04-10.138 ; 4 février 1998, n° 96-13.391)"_s;
    QTest::newRow("named_backwards_with_a_reminder")
        << icsEcheance(assignation(), horodatage()) << u"2025-09-19"_s << u"2025-09-20"_s
        << u"Assignation, TJ; n° 12\\3\nsuite : échéance vendredi 19 septembre 2025"_s
        << u"Objet : Assignation, TJ; n° 12\\3\nsuite\n"
           "Événement : lundi 6 octobre 2025\n"
           "Délai : 15 jours avant l'événement\n"
           "Jours comptés : calendaires\n"
           "Dernier jour : ouvrés\n"
           "Calendrier : national\n"
           "Distance : aucune\n"
           "Règle : "_s
            + note
        << uidEcheance(assignation().demande)
        << QJsonArray{QJsonObject{{u"action"_s, u"DISPLAY"_s},
                                  {u"trigger"_s, -3 * 86400},
                                  {u"description"_s,
                                   u"Assignation, TJ; n° 12\\3\nsuite : échéance vendredi 19 septembre 2025 (dans 3 "
                                   "jours)"_s}}};
    QTest::newRow("franc_named") << icsEcheance(recours(), horodatage()) << u"2007-12-03"_s << u"2007-12-04"_s
                                 << u"Recours : échéance lundi 3 décembre 2007"_s
                                 << u"Objet : Recours\n"
                                    "Début : lundi 1 octobre 2007\n"
                                    "Délai : 2 mois\n"
                                    "Jours comptés : sans objet (délai en mois ou en années)\n"
                                    "Dernier jour : ouvrés\n"
                                    "Calendrier : national\n"
                                    "Distance : aucune\n"
                                    "Règle : Délai franc : le dernier jour du délai, le samedi 1 décembre 2007, ne "
                                    "compte pas ; l'acte se fait encore le lendemain ou, s'il n'est pas un jour admis, "
                                    "le premier jour admis qui le suit (délai franc : texte du recours, ainsi le code "
                                    "de justice administrative, art. R. 421-1 ; prorogation : code de procédure "
                                    "civile, art. 642)"_s
                                 << uidEcheance(recours().demande) << QJsonArray();
}

void TstExportIcs::read_back_by_icalendar()
{
    QFETCH(QByteArray, ics);
    QFETCH(QString, dtstart);
    QFETCH(QString, dtend);
    QFETCH(QString, summary);
    QFETCH(QString, description);
    QFETCH(QString, uid);
    QFETCH(QJsonArray, alarms);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QFile fichier(dossier.filePath(u"echeance.ics"_s));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(ics), ics.size());
    fichier.close();

    QByteArray erreur;
    const QJsonObject lu = lireCalendrierIcs(fichier.fileName(), &erreur);
    QVERIFY2(!lu.isEmpty(), erreur.constData());
    QCOMPARE(lu.value(u"version"_s).toString(), u"2.0"_s);
    QCOMPARE(lu.value(u"prodid"_s).toString(), u"-//Talvanie//Calcul de délais//FR"_s);
    QCOMPARE(lu.value(u"events"_s).toInt(), 1);
    QCOMPARE(lu.value(u"uid"_s).toString(), uid);
    QCOMPARE(lu.value(u"dtstamp"_s).toString(), u"2025-01-15T09:30:00+00:00"_s);
    QCOMPARE(lu.value(u"dtstart"_s).toString(), dtstart);
    QCOMPARE(lu.value(u"dtend"_s).toString(), dtend);
    QCOMPARE(lu.value(u"summary"_s).toString(), summary);
    QCOMPARE(lu.value(u"description"_s).toString(), description);
    QCOMPARE(lu.value(u"alarms"_s).toArray(), alarms);
}
#endif

QTEST_GUILESS_MAIN(TstExportIcs)
#include "tst_export_ics.moc"
