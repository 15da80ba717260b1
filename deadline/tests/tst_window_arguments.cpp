#include "window_arguments.h"

#include <QTest>

using namespace Qt::StringLiterals;
using delai::Calendrier;

Q_DECLARE_METATYPE(Calendrier)

class TstWindowArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TstWindowArguments::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Calendrier>("calendrier");

    QTest::newRow("none_national") << QStringList() << Calendrier::National;
    QTest::newRow("empty_param_of_a_host") << QStringList{QString()} << Calendrier::National;
    QTest::newRow("name_after_a_space") << QStringList{u"--calendrier"_s, u"alsace-moselle"_s}
                                        << Calendrier::AlsaceMoselle;
    QTest::newRow("name_after_equals") << QStringList{u"--calendrier=guadeloupe"_s} << Calendrier::Guadeloupe;
    QTest::newRow("case_and_accents_aside")
        << QStringList{u"--calendrier"_s, u"SAINT-BARTHÉLEMY"_s} << Calendrier::SaintBarthelemy;
    QTest::newRow("equals_case_and_accents") << QStringList{u"--calendrier=La-Réunion"_s} << Calendrier::LaReunion;
    QTest::newRow("national_by_its_name") << QStringList{u"--calendrier"_s, u"national"_s} << Calendrier::National;
    QTest::newRow("empty_arguments_around")
        << QStringList{QString(), u"--calendrier"_s, u"mayotte"_s, QString()} << Calendrier::Mayotte;
}

void TstWindowArguments::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(Calendrier, calendrier);

    const talvanie::Resultat<Calendrier> lu = delai::lireArgumentsFenetre(arguments);
    QVERIFY2(lu.ok(), qPrintable(lu.ok() ? QString() : lu.erreur().message));
    QCOMPARE(*lu, calendrier);
}

void TstWindowArguments::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Every refusal ends on the names a host author may write.
    const QString connus = u" Calendriers connus : national, alsace-moselle, guadeloupe, martinique, guyane, "
                           u"la-reunion, mayotte, saint-martin, saint-barthelemy ou saint-pierre-et-miquelon."_s;
    QTest::newRow("unknown_name") << QStringList{u"--calendrier"_s, u"bretagne"_s}
                                  << u"Calendrier inconnu : « bretagne »."_s + connus;
    QTest::newRow("unknown_name_after_equals")
        << QStringList{u"--calendrier=alsace"_s} << u"Calendrier inconnu : « alsace »."_s + connus;
    QTest::newRow("empty_name_after_equals")
        << QStringList{u"--calendrier="_s} << u"Calendrier inconnu : «  »."_s + connus;
    QTest::newRow("empty_name_after_a_space")
        << QStringList{u"--calendrier"_s, QString()} << u"Calendrier inconnu : «  »."_s + connus;
    QTest::newRow("no_name") << QStringList{u"--calendrier"_s}
                             << u"Valeur manquante après « --calendrier »."_s + connus;
    QTest::newRow("name_without_the_option")
        << QStringList{u"alsace-moselle"_s}
        << u"Argument inconnu : « alsace-moselle » (delai ne connaît que --calendrier NOM)."_s + connus;
    QTest::newRow("option_of_delai_cli") << QStringList{
        u"--detail"_s} << u"Argument inconnu : « --detail » (delai ne connaît que --calendrier NOM)."_s + connus;
    QTest::newRow("option_in_capitals") << QStringList{
        u"--CALENDRIER"_s,
        u"national"_s} << u"Argument inconnu : « --CALENDRIER » (delai ne connaît que --calendrier NOM)."_s + connus;
    QTest::newRow("option_run_on") << QStringList{u"--calendrieralsace-moselle"_s}
                                   << u"Argument inconnu : « --calendrieralsace-moselle » (delai ne connaît que "
                                      u"--calendrier NOM)."_s
            + connus;
    QTest::newRow("given_twice") << QStringList{u"--calendrier"_s, u"saint-martin"_s, u"--calendrier"_s, u"guyane"_s}
                                 << u"L'option --calendrier est donnée deux fois."_s + connus;
    QTest::newRow("given_twice_after_equals") << QStringList{u"--calendrier=guyane"_s, u"--calendrier=guyane"_s}
                                              << u"L'option --calendrier est donnée deux fois."_s + connus;
    QTest::newRow("an_option_for_its_value")
        << QStringList{u"--calendrier"_s, u"--calendrier=guyane"_s}
        << u"Valeur manquante après « --calendrier » : « --calendrier=guyane » est une option ; une valeur qui "
           u"commence par -- s'écrit --calendrier=--valeur."_s
            + connus;
    QTest::newRow("a_good_name_then_a_wrong_argument")
        << QStringList{u"--calendrier"_s, u"alsace-moselle"_s, u"-x"_s}
        << u"Argument inconnu : « -x » (delai ne connaît que --calendrier NOM)."_s + connus;
}

void TstWindowArguments::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const talvanie::Resultat<Calendrier> lu = delai::lireArgumentsFenetre(arguments);
    QVERIFY(!lu.ok());
    QCOMPARE(lu.erreur().message, message);
}

QTEST_APPLESS_MAIN(TstWindowArguments)
#include "tst_window_arguments.moc"
