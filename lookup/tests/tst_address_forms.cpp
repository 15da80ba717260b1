#include "address_check.h"
#include "address_forms.h"
#include "byte_source.h"
#include "database.h"
#include "search.h"
#include "suggestions.h"
#include "test_results.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace dravin;

// Address lines as French files write them, checked against dravin.mdb as
// built from the committed lists: Paris, Lyon and Marseille, CEDEX, codes
// that lost their zero, code and commune in one field; and the same names
// typed in the search.
class TstAddressForms : public QObject
{
    Q_OBJECT

    std::optional<Base> base;
    std::unique_ptr<Verificateur> verificateur;
    std::unique_ptr<NomsProches> proches;

    // The rows of a file written back by the check, header aside.
    QList<QByteArray> verifierTexte(const QByteArray &fichier, const OptionsVerification &options = {})
    {
        QByteArray sortie;
        const auto bilan = verifierFichier(
            *verificateur, sourceDe(fichier),
            [&sortie](QByteArrayView o) {
                sortie += o;
                return true;
            },
            options);
        if (!bilan)
            return {"erreur: " + bilan.erreur().message.toUtf8()};
        QList<QByteArray> lignes = sortie.split('\n');
        if (lignes.back().isEmpty())
            lignes.removeLast();
        if (options.entete)
            lignes.removeFirst();
        return lignes;
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto o = ouvrirbase(QString::fromUtf8(DRAVIN_MDB));
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        base.emplace(std::move(*o));
        auto v = Verificateur::lire(*base);
        QVERIFY2(v.ok(), qPrintable(messageErreur(v)));
        verificateur = std::make_unique<Verificateur>(std::move(*v));
        auto p = NomsProches::lire(*base);
        QVERIFY2(p.ok(), qPrintable(messageErreur(p)));
        proches = std::make_unique<NomsProches>(std::move(*p));
    }

    void forms_read_data()
    {
        QTest::addColumn<QByteArray>("cle");
        QTest::addColumn<int>("ville"); // -1: none
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("nombreSeul");
        const int paris = int(VilleArrondissements::Paris), lyon = int(VilleArrondissements::Lyon),
                  marseille = int(VilleArrondissements::Marseille);
        QTest::newRow("city_alone") << "PARIS"_ba << paris << 0 << false;
        QTest::newRow("number_alone") << "PARIS 1"_ba << paris << 1 << true;
        QTest::newRow("leading_zero") << "PARIS 08"_ba << paris << 8 << false;
        QTest::newRow("er") << "PARIS 1ER"_ba << paris << 1 << false;
        QTest::newRow("ere") << "PARIS 1ERE"_ba << paris << 1 << false;
        QTest::newRow("eme_and_word") << "PARIS 7EME ARRDT"_ba << paris << 7 << false;
        QTest::newRow("arr_full_stop") << "MARSEILLE 2E ARR."_ba << marseille << 2 << false;
        QTest::newRow("ending_apart") << "LYON 3 EME"_ba << lyon << 3 << false;
        QTest::newRow("base_name") << "MARSEILLE 16E ARRONDISSEMENT"_ba << marseille << 16 << false;
        QTest::newRow("last_of_paris") << "PARIS 20"_ba << paris << 20 << true;
        QTest::newRow("past_the_last_of_paris") << "PARIS 21"_ba << -1 << 0 << false;
        QTest::newRow("past_the_last_of_lyon") << "LYON 10E"_ba << -1 << 0 << false;
        QTest::newRow("zero") << "PARIS 0"_ba << -1 << 0 << false;
        QTest::newRow("another_word") << "PARIS L HOPITAL"_ba << -1 << 0 << false;
        QTest::newRow("another_name") << "PARISOT"_ba << -1 << 0 << false;
        QTest::newRow("another_ending") << "PARIS 2BIS"_ba << -1 << 0 << false;
    }

    void forms_read()
    {
        QFETCH(QByteArray, cle);
        QFETCH(int, ville);
        QFETCH(int, numero);
        QFETCH(bool, nombreSeul);
        const auto forme = lireFormeVille(std::string_view(cle.constData(), size_t(cle.size())));
        if (ville < 0) {
            QVERIFY(!forme);
            return;
        }
        QVERIFY(forme);
        QCOMPARE(*forme, (FormeVille{VilleArrondissements(ville), numero, nombreSeul}));
    }

    // Each row as a file holds it, through the check of a whole file.
    void address_lines_data()
    {
        QTest::addColumn<QByteArray>("ligne"); // "code;commune"
        QTest::addColumn<QByteArray>("resultat");
        QTest::newRow("paris_alone") << "75008;PARIS"_ba
                                     << "correct;"_ba;
        QTest::newRow("paris_alone_on_issy_s_code") << "75015;Paris"_ba
                                                    << "correct;"_ba;
        QTest::newRow("paris_alone_on_boulogne_s_code") << "75016;PARIS"_ba
                                                        << "correct;"_ba;
        QTest::newRow("paris_number") << "75016;PARIS 16"_ba
                                      << "correct;"_ba;
        QTest::newRow("paris_second_code_of_the_16th") << "75116;Paris 16e"_ba
                                                       << "correct;"_ba;
        QTest::newRow("lyon_alone") << "69003;LYON"_ba
                                    << "correct;"_ba;
        QTest::newRow("marseille_alone") << "13004;MARSEILLE"_ba
                                         << "correct;"_ba;
        QTest::newRow("marseille_eme") << "13002;Marseille 2eme"_ba
                                       << "correct;"_ba;
        QTest::newRow("paris_eme_accent") << "75002;Paris 2ème"_ba
                                          << "correct;"_ba;
        QTest::newRow("paris_eme_arrdt") << "75007;Paris 7ème arrdt"_ba
                                         << "correct;"_ba;
        QTest::newRow("paris_leading_zero") << "75007;PARIS 07"_ba
                                            << "correct;"_ba;
        QTest::newRow("lyon_e") << "69003;Lyon 3e"_ba
                                << "correct;"_ba;
        QTest::newRow("marseille_1er_arr") << "13001;MARSEILLE 1ER ARR."_ba
                                           << "correct;"_ba;
        QTest::newRow("paris_1ere") << "75001;Paris 1ère"_ba
                                    << "correct;"_ba;
        QTest::newRow("another_code_of_the_city") << "75001;Paris 2ème"_ba
                                                  << "commune hors code;75002 PARIS 2E ARRONDISSEMENT"_ba;
        QTest::newRow("marseille_another_code")
            << "13001;Marseille 12e"_ba
            << "commune hors code;13004 MARSEILLE 12E ARRONDISSEMENT | 13011 MARSEILLE 12E ARRONDISSEMENT | 13012 "
               "MARSEILLE 12E ARRONDISSEMENT | 13013 MARSEILLE 12E ARRONDISSEMENT"_ba;
        QTest::newRow("issy_itself") << "75015;ISSY-LES-MOULINEAUX"_ba
                                     << "correct;"_ba;
        QTest::newRow("cedex_on_the_commune_s_code") << "42000;SAINT ETIENNE CEDEX"_ba
                                                     << "correct;"_ba;
        QTest::newRow("cedex_code_paris") << "75380;PARIS CEDEX 08"_ba
                                          << "cedex;"_ba;
        QTest::newRow("cedex_code_marseille") << "13284;MARSEILLE CEDEX 07"_ba
                                              << "cedex;"_ba;
        QTest::newRow("cedex_code_saint_etienne") << "42029;Saint-Étienne Cedex 1"_ba
                                                  << "cedex;"_ba;
        QTest::newRow("cedex_code_of_another_department")
            << "13284;SAINT-ETIENNE CEDEX"_ba
            << "code inconnu;42000 SAINT-ÉTIENNE | 42100 SAINT-ÉTIENNE | 42230 SAINT-ÉTIENNE"_ba;
        QTest::newRow("cedex_under_another_commune_s_code") << "42100;BOURG-EN-BRESSE CEDEX"_ba
                                                            << "commune hors code;01000 BOURG-EN-BRESSE"_ba;
        QTest::newRow("code_without_its_zero") << "1000;BOURG-EN-BRESSE"_ba
                                               << "code sans zéro;01000 BOURG-EN-BRESSE"_ba;
        QTest::newRow("five_digits_untouched") << "01000;BOURG-EN-BRESSE"_ba
                                               << "correct;"_ba;
        QTest::newRow("without_its_zero_overseas_is_no_such_thing") << "9710;BASSE-TERRE"_ba
                                                                    << "code inconnu;97100 BASSE-TERRE"_ba;
        QTest::newRow("saints_last") << "19120;La Chapelle-aux-Sts"_ba
                                     << "correct;"_ba;
    }

    void address_lines()
    {
        QFETCH(QByteArray, ligne);
        QFETCH(QByteArray, resultat);
        const QList<QByteArray> lignes = verifierTexte("CP;Ville\n" + ligne + '\n');
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(lignes.front(), ligne + ';' + resultat);
    }

    // The status that is not ASCII in the encoding of the file's rows.
    void status_in_the_file_s_encoding()
    {
        QCOMPARE(verifierTexte("CP;Ville\r\n1000;Bourg-en-Bresse\r\n27000;\xC9vreux\r\n"_ba),
                 (QList<QByteArray>{"1000;Bourg-en-Bresse;code sans z\xE9ro;01000 BOURG-EN-BRESSE\r",
                                    "27000;\xC9vreux;correct;\r"}));
        QCOMPARE(verifierTexte("CP;Ville\n1000;Bourg-en-Bresse\n"_ba),
                 QList<QByteArray>{"1000;Bourg-en-Bresse;code sans zéro;01000 BOURG-EN-BRESSE"});
    }

    // Code and commune in one field, found by its header or given.
    void one_field_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QList<QByteArray>>("lignes");
        QTest::addColumn<int>("colonne"); // given with --colonnes, from 0; -1: found in the header
        const int aucune = -1;
        QTest::newRow("cp_ville") << "Nom;CP Ville\nA;75001 PARIS\nB; 1000 BOURG EN BRESSE\n"_ba
                                  << QList<QByteArray>{"A;75001 PARIS;correct;",
                                                       "B; 1000 BOURG EN BRESSE;code sans zéro;01000 BOURG-EN-BRESSE"}
                                  << aucune;
        QTest::newRow("ligne_6") << "Ligne 1;Ligne 4;Ligne 6\nM. A;1 rue Haute;75001 PARIS CEDEX 01\n"_ba
                                 << QList<QByteArray>{"M. A;1 rue Haute;75001 PARIS CEDEX 01;correct;"} << aucune;
        QTest::newRow("code_postal_et_commune") << "Code postal et commune\n75380 PARIS CEDEX 08\n"_ba
                                                << QList<QByteArray>{"75380 PARIS CEDEX 08;cedex;"} << aucune;
        QTest::newRow("localite_that_begins_with_a_code")
            << "Localité\n69003 LYON\n"_ba << QList<QByteArray>{"69003 LYON;correct;"} << aucune;
        QTest::newRow("localite_without_a_code") << "Localité\nLYON\n"_ba << QList<QByteArray>{"erreur: "} << aucune;
        QTest::newRow("given") << "x,13002 Marseille 2eme\n"_ba << QList<QByteArray>{"x,13002 Marseille 2eme,correct,"}
                               << 1;
        QTest::newRow("given_without_a_commune") << "75001\n"_ba << QList<QByteArray>{"75001;commune hors code;"} << 0;
    }

    void one_field()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QList<QByteArray>, lignes);
        QFETCH(int, colonne);
        OptionsVerification options;
        if (colonne >= 0)
            options.colonnes = std::pair{qsizetype(colonne), qsizetype(colonne)};
        options.entete = colonne < 0;
        const QList<QByteArray> lus = verifierTexte(fichier, options);
        if (lignes.front().startsWith("erreur: ")) {
            QCOMPARE(lus.size(), 1);
            QVERIFY2(lus.front().startsWith("erreur: ") && lus.front().contains("--colonnes"), lus.front());
            return;
        }
        QCOMPARE(lus, lignes);
    }

    // The same names typed in the search: the line that comes first, in the
    // window's list and dravin-cli's alike.
    void search_first_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("premiere");
        QTest::newRow("paris") << u"paris"_s << u"75001 PARIS 1ER ARRONDISSEMENT"_s;
        QTest::newRow("lyon") << u"LYON"_s << u"69001 LYON 1ER ARRONDISSEMENT"_s;
        QTest::newRow("marseille") << u"Marseille"_s << u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s;
        QTest::newRow("number_alone") << u"paris 1"_s << u"75001 PARIS 1ER ARRONDISSEMENT"_s;
        QTest::newRow("eme") << u"Marseille 2eme"_s << u"13002 MARSEILLE 2E ARRONDISSEMENT"_s;
        QTest::newRow("eme_accent") << u"Paris 2ème"_s << u"75002 PARIS 2E ARRONDISSEMENT"_s;
        QTest::newRow("arrdt") << u"Paris 7ème arrdt"_s << u"75007 PARIS 7E ARRONDISSEMENT"_s;
        QTest::newRow("leading_zero") << u"PARIS 07"_s << u"75007 PARIS 7E ARRONDISSEMENT"_s;
        QTest::newRow("e") << u"Lyon 3e"_s << u"69003 LYON 3E ARRONDISSEMENT"_s;
        QTest::newRow("cedex") << u"SAINT ETIENNE CEDEX"_s << u"42000 SAINT-ÉTIENNE"_s;
        QTest::newRow("cedex_number") << u"Paris Cedex 08"_s << u"75001 PARIS 1ER ARRONDISSEMENT"_s;
        QTest::newRow("laval") << u"laval"_s << u"53000 LAVAL"_s;
        QTest::newRow("saintes") << u"saintes"_s << u"17100 SAINTES"_s;
        QTest::newRow("monts") << u"monts"_s << u"37260 MONTS"_s;
        QTest::newRow("leme") << u"leme"_s << u"02140 LEMÉ"_s;
        QTest::newRow("sts_last") << u"la chapelle-aux-sts"_s << u"19120 LA CHAPELLE-AUX-SAINTS"_s;
    }

    void search_first()
    {
        QFETCH(QString, tape);
        QFETCH(QString, premiere);
        const auto r = rechercher(*base, {}, tape);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QVERIFY(!r->lignes.isEmpty());
        QCOMPARE(r->lignes.front().texte, premiere);
        // dravin-cli's lines are the window's, in the same order.
        const auto e = rechercherOctets(*base, {}, tape, false);
        QVERIFY2(e, qPrintable(messageErreur(e)));
        QCOMPARE(QString::fromUtf8(e->octets).split(u'\n', Qt::SkipEmptyParts), textes(r->lignes));
    }

    // The arrondissements by their numbers, before the routing lines of
    // Issy and Boulogne, in the search's order; in the sorted list, by code.
    void paris_in_order()
    {
        QStringList attendues;
        for (int n = 1; n <= 20; ++n) {
            attendues
                << u"750%1 %2"_s.arg(n, 2, 10, QChar(u'0')).arg(nomArrondissement(VilleArrondissements::Paris, n));
            if (n == 16)
                attendues << u"75116 PARIS 16E ARRONDISSEMENT"_s;
        }
        attendues << u"75015 PARIS (ISSY-LES-MOULINEAUX)"_s << u"75016 PARIS (BOULOGNE-BILLANCOURT)"_s;
        auto r = rechercher(*base, {}, u"paris");
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QCOMPARE(textes(r->lignes).mid(0, attendues.size()), attendues);
        trier(*r);
        const QStringList triees = textes(r->lignes);
        QVERIFY(triees.indexOf(u"75001 PARIS 1ER ARRONDISSEMENT"_s)
                < triees.indexOf(u"75002 PARIS 2E ARRONDISSEMENT"_s));
        QVERIFY(triees.indexOf(u"75015 PARIS (ISSY-LES-MOULINEAUX)"_s)
                < triees.indexOf(u"75015 PARIS 15E ARRONDISSEMENT"_s));
        // Under one code, the numbers as numbers: 13004 serves the 4th and the 12th.
        const auto m = rechercherOctets(*base, {}, u"marseille", true);
        QVERIFY2(m, qPrintable(messageErreur(m)));
        const QStringList marseille = QString::fromUtf8(m->octets).split(u'\n');
        QVERIFY(marseille.indexOf(u"13004 MARSEILLE 4E ARRONDISSEMENT"_s) + 1
                == marseille.indexOf(u"13004 MARSEILLE 12E ARRONDISSEMENT"_s));
    }

    // The nearest names of an arrondissement as people type it: that one first.
    void nearest_arrondissement_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("premiere");
        for (int n = 1; n <= 16; ++n)
            QTest::addRow("marseille_%deme", n)
                << u"Marseille %1eme"_s.arg(n) << nomArrondissement(VilleArrondissements::Marseille, n);
        for (int n = 1; n <= 20; ++n)
            QTest::addRow("paris_%02d", n)
                << u"PARIS %1"_s.arg(n, 2, 10, QChar(u'0')) << nomArrondissement(VilleArrondissements::Paris, n);
        for (int n = 1; n <= 9; ++n)
            QTest::addRow("lyon_%de", n) << u"Lyon %1e"_s.arg(n) << nomArrondissement(VilleArrondissements::Lyon, n);
    }

    void nearest_arrondissement()
    {
        QFETCH(QString, tape);
        QFETCH(QString, premiere);
        const QList<NomProche> trouves = proches->proches(tape);
        QVERIFY(!trouves.isEmpty());
        QVERIFY(!trouves.front().lignes.isEmpty());
        QCOMPARE(trouves.front().lignes.front().texte.sliced(6), premiere);
    }
};

QTEST_GUILESS_MAIN(TstAddressForms)
#include "tst_address_forms.moc"
