#include "base_fixture.h"
#include "copy_text.h"
#include "departments.h"
#include "search.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using dravin::Balayage;

class TstSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    std::optional<dravin::Base> base;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        dravin::OuvertureBase o = dravin::ouvrirbase(ecrireFixture(dossier));
        QVERIFY2(o.base, qPrintable(o.erreur));
        base = std::move(o.base);
    }

    void scan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<Balayage>("balayage");
        QTest::addColumn<QStringList>("lignes");

        const QStringList zero{u"01000 BOURG-EN-BRESSE"_s, u"01000 SAINT-DENIS-LÈS-BOURG"_s,
                               u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("one_digit_code_order_then_name_order") << u"0"_s << QString() << Balayage::Code << zero;
        QTest::newRow("whole_code") << u"01400"_s << QString() << Balayage::Code
                                    << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("750") << u"750"_s << QString() << Balayage::Code
                             << QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s, u"75016 PARIS 16E ARRONDISSEMENT"_s};
        QTest::newRow("prefix_between_codes") << u"02"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("prefix_past_the_last_code") << u"99"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("last_code_and_one_more_digit") << u"988000"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("duplicates_kept") << u"21"_s << QString() << Balayage::Code
                                         << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s};
        QTest::newRow("97_overseas") << u"971"_s << QString() << Balayage::Code
                                     << QStringList{u"97100 BASSE-TERRE"_s, u"97133 SAINT-BARTHÉLEMY"_s};
        QTest::newRow("both_boxes_the_code_wins")
            << u"13"_s << u"PARIS"_s << Balayage::Code << QStringList{u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s};
        QTest::newRow("code_with_a_letter") << u"75A"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("both_empty") << QString() << QString() << Balayage::Aucun << QStringList();

        // Digits before letters: 16E before 1ER.
        const QStringList paris{u"75016 PARIS 16E ARRONDISSEMENT"_s, u"75116 PARIS 16E ARRONDISSEMENT"_s,
                                u"75001 PARIS 1ER ARRONDISSEMENT"_s};
        QTest::newRow("commune_in_capitals") << QString() << u"PARIS"_s << Balayage::Commune << paris;
        QTest::newRow("commune_in_small_letters") << QString() << u"paris"_s << Balayage::Commune << paris;
        QTest::newRow("commune_mixed_case") << QString() << u"pArIs 1"_s << Balayage::Commune << paris;
        QTest::newRow("plain_E_leaves_É_aside")
            << QString() << u"e"_s << Balayage::Commune << QStringList{u"95440 ECOUEN"_s, u"27000 EVREUX"_s};
        QTest::newRow("small_é_finds_É_only") << QString() << u"é"_s << Balayage::Commune
                                              << QStringList{u"27440 ÉCOUIS"_s, u"27000 ÉVREUX"_s, u"27120 ÉZY"_s};
        QTest::newRow("capital_É") << QString() << u"ÉV"_s << Balayage::Commune << QStringList{u"27000 ÉVREUX"_s};
        QTest::newRow("accent_inside_the_name")
            << QString() << u"saint-denis-lè"_s << Balayage::Commune << QStringList{u"01000 SAINT-DENIS-LÈS-BOURG"_s};
        QTest::newRow("without_the_accent_finds_nothing")
            << QString() << u"SAINT-DENIS-LE"_s << Balayage::Commune << QStringList();
        QTest::newRow("a_name_and_its_longer_names")
            << QString() << u"saint-denis"_s << Balayage::Commune
            << QStringList{u"97400 SAINT-DENIS"_s, u"01000 SAINT-DENIS-LÈS-BOURG"_s};
        QTest::newRow("longer_than_every_name")
            << QString() << u"PARIS 1ER ARRONDISSEMENTS"_s << Balayage::Commune << QStringList();
        QTest::newRow("after_every_name") << QString() << u"ZZ"_s << Balayage::Commune << QStringList();
        QTest::newRow("apostrophe_in_a_name")
            << QString() << u"l'a"_s << Balayage::Commune << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("duplicate_communes")
            << QString() << u"dijon"_s << Balayage::Commune << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s};

        // The typed text is only ever a prefix: no character means more.
        const QString longue(10000, u'A');
        const QString emoji = u"PARIS \U0001F600"_s;
        for (const auto &[etiquette, texte] : {std::pair{"quote", u"'"_s},
                                               {"percent", u"%"_s},
                                               {"underscore", u"_"_s},
                                               {"backslash", u"\\"_s},
                                               {"percent_after_letters", u"PAR%"_s},
                                               {"underscore_inside", u"PAR_S"_s},
                                               {"sql", u"' OR 1=1 --"_s},
                                               {"nul", u"PARIS"_s + QChar(0)},
                                               {"10000_characters", longue},
                                               {"emoji", emoji},
                                               {"lone_surrogate", QString(QChar(0xD800))}}) {
            QTest::addRow("commune_%s", etiquette) << QString() << texte << Balayage::Commune << QStringList();
            QTest::addRow("code_%s", etiquette) << texte << QString() << Balayage::Code << QStringList();
        }
        QTest::newRow("code_percent_after_a_digit") << u"7%"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("code_underscore_for_a_digit") << u"7_001"_s << QString() << Balayage::Code << QStringList();
    }

    void scan()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        QFETCH(Balayage, balayage);
        QFETCH(QStringList, lignes);
        const dravin::Recherche r = dravin::rechercher(*base, code, commune);
        QCOMPARE(r.erreur, QString());
        QCOMPARE(r.balayage, balayage);
        QCOMPARE(r.lignes, lignes);
    }

    void counter_data()
    {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("none") << 0 << u"0 commune"_s;
        QTest::newRow("one") << 1 << u"1 commune"_s;
        QTest::newRow("two") << 2 << u"2 communes"_s;
        QTest::newRow("thousands_no_separator") << 12345 << u"12345 communes"_s;
    }

    void counter()
    {
        QFETCH(int, nombre);
        QFETCH(QString, texte);
        QCOMPARE(dravin::texteCompteur(nombre), texte);
    }

    // What the postal-code box may be left holding.
    void numeric_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("numerique");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("digits") << u"75001"_s << true;
        QTest::newRow("leading_zero") << u"01"_s << true;
        QTest::newRow("spaces_around") << u" 75 "_s << true;
        QTest::newRow("french_decimal") << u"1,5"_s << true;
        QTest::newRow("negative") << u"-7"_s << true;
        // Whatever the French locale reads, wider than a number in the host's settings.
        QTest::newRow("exponent") << u"1e3"_s << true;
        QTest::newRow("group_separator") << u"1 000"_s << true;
        QTest::newRow("a_letter") << u"75A"_s << false;
        QTest::newRow("spaces_only") << u"   "_s << false;
        QTest::newRow("full_stop_as_decimal") << u"1.5"_s << false;
        QTest::newRow("punctuation") << u"'%_"_s << false;
    }
    void numeric()
    {
        QFETCH(QString, texte);
        QFETCH(bool, numerique);
        QCOMPARE(dravin::estNumerique(texte), numerique);
    }

    void sorted_list()
    {
        // A commune search comes in name order; the sorted list puts codes first.
        const dravin::Recherche r = dravin::rechercher(*base, QString(), u"e"_s);
        QCOMPARE(dravin::listeTriee(r.lignes), (QStringList{u"27000 EVREUX"_s, u"95440 ECOUEN"_s}));

        const QStringList melange{u"27000 évreux"_s, u"27000 EVREUX"_s, u"27000 FONTAINE"_s,
                                  u"27000 ÉVREUX"_s, u"27000 EZY"_s,    u"01000 Z"_s};
        const QStringList triee = dravin::listeTriee(melange);
        QCOMPARE(triee,
                 (QStringList{u"01000 Z"_s, u"27000 EVREUX"_s, u"27000 EZY"_s, u"27000 évreux"_s, u"27000 ÉVREUX"_s,
                              u"27000 FONTAINE"_s}));
        // Lines added one by one land where the whole sort puts them.
        QStringList uneAUne;
        for (const QString &ligne : melange)
            uneAUne.insert(dravin::placeTriee(uneAUne, ligne), ligne);
        QCOMPARE(uneAUne, triee);
    }

    void copy_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("empty_list") << QStringList() << QString();
        QTest::newRow("one_line") << QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s}
                                  << u"75001 PARIS 1ER ARRONDISSEMENT\r"_s;
        QTest::newRow("three_lines") << QStringList{u"01000 A"_s, u"01000 A"_s, u"02000 É"_s}
                                     << u"01000 A\r01000 A\r02000 É\r"_s;
    }

    void copy()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QString, texte);
        QCOMPARE(dravin::texteCopie(lignes), texte);
    }

    void department_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("panneau");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prefecture");
        // The fixture has no row 20, 2A or 2B: Corsica never reads the base.
        QTest::newRow("corsica_20000") << u"20000 AJACCIO"_s << true << u"2A ou 2B"_s << u"CORSE"_s
                                       << u"(AJACCIO ou BASTIA)"_s;
        QTest::newRow("corsica_20200") << u"20200 BASTIA"_s << true << u"2A ou 2B"_s << u"CORSE"_s
                                       << u"(AJACCIO ou BASTIA)"_s;
        QTest::newRow("metropolitan") << u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s << true << u"13"_s
                                      << u"BOUCHES-DU-RHÔNE"_s << u"(MARSEILLE)"_s;
        QTest::newRow("leading_zero") << u"01400 L'ABERGEMENT-CLÉMENCIAT"_s << true << u"01"_s << u"AIN"_s
                                      << u"(BOURG-EN-BRESSE)"_s;
        QTest::newRow("overseas_three_characters")
            << u"97400 SAINT-DENIS"_s << true << u"974"_s << u"LA RÉUNION"_s << u"(SAINT-DENIS)"_s;
        QTest::newRow("97133_belongs_to_guadeloupe")
            << u"97133 SAINT-BARTHÉLEMY"_s << true << u"971"_s << u"GUADELOUPE"_s << u"(BASSE-TERRE)"_s;
        QTest::newRow("pacific_98_two_characters")
            << u"98800 NOUMÉA"_s << true << u"98"_s << u"COLLECTIVITÉS DU PACIFIQUE"_s
            << u"(MATA-UTU, PAPEETE ou NOUMÉA)"_s;
        QTest::newRow("key_with_no_row") << u"99000 NULLE PART"_s << false << QString() << QString() << QString();
        QTest::newRow("overseas_key_with_no_row")
            << u"97500 SAINT-PIERRE"_s << false << QString() << QString() << QString();
        QTest::newRow("no_line") << QString() << false << QString() << QString() << QString();
        QTest::newRow("one_character") << u"1"_s << false << QString() << QString() << QString();
        QTest::newRow("just_97") << u"97"_s << false << QString() << QString() << QString();
        QTest::newRow("just_20") << u"20"_s << true << u"2A ou 2B"_s << u"CORSE"_s << u"(AJACCIO ou BASTIA)"_s;
        QTest::newRow("quote_in_the_key") << u"'1"_s << false << QString() << QString() << QString();
    }

    void department()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, panneau);
        const std::optional<dravin::Panneau> p = dravin::panneauDepartement(*base, ligne);
        QCOMPARE(p.has_value(), panneau);
        if (p) {
            QTEST(p->numero, "numero");
            QTEST(p->nom, "nom");
            QTEST(p->prefecture, "prefecture");
        }
    }

    void department_key_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("cle");
        QTest::newRow("two_characters") << u"13001 X"_s << u"13"_s;
        QTest::newRow("97_three_characters") << u"97133 X"_s << u"971"_s;
        QTest::newRow("98_two_characters") << u"98800 X"_s << u"98"_s;
        QTest::newRow("9_then_7_later") << u"79700 X"_s << u"79"_s;
    }

    void department_key()
    {
        QFETCH(QString, ligne);
        QTEST(dravin::cleDepartement(ligne), "cle");
    }
};

QTEST_GUILESS_MAIN(TstSearch)
#include "tst_search.moc"
