#include "base_fixture.h"
#include "copy_text.h"
#include "departments.h"
#include "name_order.h"
#include "search.h"
#include "suggestions.h"
#include "test_results.h"

#include <QDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using dravin::Balayage;

class TstSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    std::optional<dravin::Base> base;
    std::optional<dravin::Base> enveloppes;
    std::optional<dravin::Base> histoire;

    static QStringList departements(const QList<dravin::LigneTrouvee> &lignes)
    {
        QStringList d;
        for (const dravin::LigneTrouvee &l : lignes)
            d.append(l.departement);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        auto o = dravin::ouvrirbase(ecrireFixture(dossier));
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        base.emplace(std::move(*o));
        auto e = dravin::ouvrirbase(ecrireFixture(dossier, u"enveloppes.mdb"_s, communesEnveloppes()));
        QVERIFY2(e.ok(), qPrintable(messageErreur(e)));
        enveloppes.emplace(std::move(*e));
        auto h = dravin::ouvrirbase(ecrireFixture(dossier, u"histoire.mdb"_s, communesHistoire()));
        QVERIFY2(h.ok(), qPrintable(messageErreur(h)));
        histoire.emplace(std::move(*h));
    }

    void scan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<Balayage>("balayage");
        QTest::addColumn<QStringList>("lignes");

        // Œ as OE: CŒUVRES before COYOLLES.
        const QStringList zero{u"01000 BOURG-EN-BRESSE"_s, u"01000 SAINT-DENIS-LÈS-BOURG"_s,
                               u"01400 L'ABERGEMENT-CLÉMENCIAT"_s, u"02600 CŒUVRES-ET-VALSERY"_s, u"02600 COYOLLES"_s};
        QTest::newRow("one_digit_code_order_then_name_order") << u"0"_s << QString() << Balayage::Code << zero;
        QTest::newRow("whole_code") << u"01400"_s << QString() << Balayage::Code
                                    << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("750") << u"750"_s << QString() << Balayage::Code
                             << QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s, u"75016 PARIS 16E ARRONDISSEMENT"_s};
        QTest::newRow("prefix_between_codes") << u"03"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("prefix_past_the_last_code") << u"99"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("last_code_and_one_more_digit") << u"988000"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("duplicates_kept") << u"21"_s << QString() << Balayage::Code
                                         << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s};
        QTest::newRow("97_overseas") << u"971"_s << QString() << Balayage::Code
                                     << QStringList{u"97100 BASSE-TERRE"_s, u"97133 SAINT-BARTHÉLEMY"_s};
        QTest::newRow("both_boxes_the_code_wins")
            << u"13"_s << u"PARIS"_s << Balayage::Code
            << QStringList{u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s, u"13210 SAINT-RÉMY-DE-PROVENCE"_s,
                           u"13460 SAINTES-MARIES-DE-LA-MER"_s};
        QTest::newRow("code_with_a_letter") << u"75A"_s << QString() << Balayage::Code << QStringList();
        QTest::newRow("both_empty") << QString() << QString() << Balayage::Aucun << QStringList();

        // Digits before letters: 16E before 1ER.
        // The arrondissements by their numbers, not the stored keys' 16E before 1ER.
        const QStringList paris{u"75001 PARIS 1ER ARRONDISSEMENT"_s, u"75016 PARIS 16E ARRONDISSEMENT"_s,
                                u"75116 PARIS 16E ARRONDISSEMENT"_s};
        QTest::newRow("commune_in_capitals") << QString() << u"PARIS"_s << Balayage::Commune << paris;
        QTest::newRow("commune_in_small_letters") << QString() << u"paris"_s << Balayage::Commune << paris;
        QTest::newRow("commune_mixed_case") << QString() << u"pArIs 1"_s << Balayage::Commune << paris;
        // Letters first over the whole name, the accent only between names otherwise equal.
        const QStringList e{u"95440 ECOUEN"_s, u"27440 ÉCOUIS"_s, u"76790 ÉTRETAT"_s,
                            u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"27120 ÉZY"_s};
        QTest::newRow("plain_e_finds_é_in_dictionary_order") << QString() << u"e"_s << Balayage::Commune << e;
        QTest::newRow("small_é_finds_plain_e_too") << QString() << u"é"_s << Balayage::Commune << e;
        QTest::newRow("capital_É") << QString() << u"ÉV"_s << Balayage::Commune
                                   << QStringList{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s};
        QTest::newRow("accent_inside_the_name")
            << QString() << u"saint-denis-lè"_s << Balayage::Commune << QStringList{u"01000 SAINT-DENIS-LÈS-BOURG"_s};
        QTest::newRow("without_the_accent")
            << QString() << u"SAINT-DENIS-LE"_s << Balayage::Commune << QStringList{u"01000 SAINT-DENIS-LÈS-BOURG"_s};
        QTest::newRow("a_name_and_its_longer_names")
            << QString() << u"saint-denis"_s << Balayage::Commune
            << QStringList{u"97400 SAINT-DENIS"_s, u"01000 SAINT-DENIS-LÈS-BOURG"_s};
        QTest::newRow("longer_than_every_name")
            << QString() << u"PARIS 1ER ARRONDISSEMENTS"_s << Balayage::Commune << QStringList();
        QTest::newRow("after_every_name") << QString() << u"ZZ"_s << Balayage::Commune << QStringList();
        // An apostrophe typed stands where the name has a separator: not LA PORTE.
        QTest::newRow("apostrophe_in_a_name")
            << QString() << u"l'a"_s << Balayage::Commune << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("apostrophe_left_out")
            << QString() << u"la"_s << Balayage::Commune
            << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s, u"52220 LA PORTE DU DER"_s};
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
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*base, code, commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QCOMPARE(r->balayage, balayage);
        QCOMPARE(dravin::textes(r->lignes), lignes);
    }

    // What a commune text finds, however it is typed: exactly these lines,
    // in name order, and no other (the comments name those left out on
    // purpose).
    void typed_variants_data()
    {
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QStringList>("lignes");
        const QStringList etretat{u"76790 ÉTRETAT"_s};
        QTest::newRow("etretat_without_accent") << u"etretat"_s << etretat;
        QTest::newRow("etretat_as_stored") << u"ÉTRETAT"_s << etretat;
        const QStringList etienne{u"42000 SAINT-ÉTIENNE"_s};
        QTest::newRow("saint_etienne_with_a_space") << u"saint etienne"_s << etienne;
        QTest::newRow("st_etienne") << u"ST ETIENNE"_s << etienne;
        QTest::newRow("saint_etienne_with_a_hyphen") << u"saint-etienne"_s << etienne;
        QTest::newRow("st_étienne_small_letters") << u"st-étienne"_s << etienne;
        QTest::newRow("spaces_around") << u"  Saint-Étienne  "_s << etienne;
        QTest::newRow("separators_in_a_run") << u"saint - etienne"_s << etienne;
        const QStringList coeuvres{u"02600 CŒUVRES-ET-VALSERY"_s};
        QTest::newRow("coeuvres") << u"coeuvres"_s << coeuvres;
        QTest::newRow("cœuvres_with_the_ligature") << u"cœuvres"_s << coeuvres;
        QTest::newRow("cœuvres_as_stored") << u"CŒUVRES-ET-VALSERY"_s << coeuvres;
        QTest::newRow("saint_remy_de_provence")
            << u"saint remy de provence"_s << QStringList{u"13210 SAINT-RÉMY-DE-PROVENCE"_s};
        // A separator typed counts, of whatever kind: not LISLE-EN-RIGAULT;
        // left out, it finds both.
        const QStringList isle{u"95290 L'ISLE-ADAM"_s};
        QTest::newRow("l_typographic_apostrophe_isle") << u"L’ISLE"_s << isle;
        QTest::newRow("l_space_isle") << u"l isle"_s << isle;
        QTest::newRow("lisle_without_separator")
            << u"lisle"_s << QStringList{u"95290 L'ISLE-ADAM"_s, u"55000 LISLE-EN-RIGAULT"_s};
        QTest::newRow("saintetienne_without_separator") << u"saintetienne"_s << etienne;
        // SAINT, then SAINTE and SAINTES: the separator before the letters.
        const QStringList saint{u"97133 SAINT-BARTHÉLEMY"_s,      u"97400 SAINT-DENIS"_s,
                                u"01000 SAINT-DENIS-LÈS-BOURG"_s, u"42000 SAINT-ÉTIENNE"_s,
                                u"42620 SAINT-PIERRE-LAVAL"_s,    u"13210 SAINT-RÉMY-DE-PROVENCE"_s};
        const QStringList sainte{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s, u"13460 SAINTES-MARIES-DE-LA-MER"_s};
        QTest::newRow("saint") << u"saint"_s << saint + sainte;
        QTest::newRow("saint_and_a_separator_leaves_sainte_aside") << u"saint-"_s << saint;
        // SAINT-ÉTIENNE begins SAINTE too, separators aside.
        QTest::newRow("sainte") << u"sainte"_s << QStringList{u"42000 SAINT-ÉTIENNE"_s} + sainte;
        QTest::newRow("sainte_and_a_separator")
            << u"sainte-"_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        QTest::newRow("ste_and_a_separator") << u"ste-"_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        QTest::newRow("ste_colombe") << u"Ste Colombe"_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        // At the end of the text a word may go on: ST and STE read as typed;
        // a space after them ends the word, as a hyphen does.
        QTest::newRow("st_at_the_end") << u"st"_s << QStringList();
        QTest::newRow("ste_at_the_end") << u"ste"_s << QStringList();
        QTest::newRow("st_and_spaces_at_the_end") << u"st  "_s << saint;
        QTest::newRow("ste_and_a_space_at_the_end")
            << u"ste "_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        QTest::newRow("former_commune_by_its_own_name")
            << u"montier en der"_s << QStringList{u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s};
        // The former commune is not found by its current commune's name.
        QTest::newRow("current_commune_of_a_former_one") << u"la porte"_s << QStringList{u"52220 LA PORTE DU DER"_s};
        QTest::newRow("la_begins_l_apostrophe_a")
            << u"la"_s << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s, u"52220 LA PORTE DU DER"_s};
        QTest::newRow("mended_department_line") << u"paray vieille"_s << QStringList{u"94390 PARAY-VIEILLE-POSTE"_s};
        QTest::newRow("spaces_only") << u"   "_s << QStringList();
        QTest::newRow("a_separator_alone") << u"-"_s << QStringList();
    }

    void typed_variants()
    {
        QFETCH(QString, commune);
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*base, QString(), commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QCOMPARE(r->balayage, Balayage::Commune);
        QTEST(dravin::textes(r->lignes), "lignes");
    }

    // The forms of envelopes and address files: exactly these lines, in name
    // order (the comments name those left out on purpose).
    void envelope_forms_data()
    {
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QStringList>("lignes");
        // The article written last in brackets, La Poste's routing form.
        const QStringList baux{u"13520 LES BAUX-DE-PROVENCE"_s};
        QTest::newRow("les_in_brackets") << u"BAUX-DE-PROVENCE (LES)"_s << baux;
        QTest::newRow("les_in_brackets_small_letters") << u"baux de provence (les)"_s << baux;
        QTest::newRow("le_in_brackets") << u"PERREUX-SUR-MARNE (LE)"_s << QStringList{u"94170 LE PERREUX-SUR-MARNE"_s};
        QTest::newRow("l_apostrophe_in_brackets")
            << u"ABERGEMENT-CLEMENCIAT (L')"_s << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        QTest::newRow("l_in_brackets") << u"ABERGEMENT CLEMENCIAT (L)"_s
                                       << QStringList{u"01400 L'ABERGEMENT-CLÉMENCIAT"_s};
        // Not LA HAYE: the name is whole before the bracket.
        QTest::newRow("la_in_brackets") << u"HAYE-DU-PUITS (LA)"_s << QStringList{u"50250 LA HAYE-DU-PUITS"_s};
        QTest::newRow("la_in_brackets_name_begun")
            << u"HAYE (LA)"_s << QStringList{u"50250 LA HAYE"_s, u"50250 LA HAYE-DU-PUITS"_s};
        // Typing on: the bracket left open reads the same.
        QTest::newRow("bracket_left_open") << u"BAUX-DE-PROVENCE (LES"_s << baux;
        QTest::newRow("bracket_left_open_after_le")
            << u"PERREUX-SUR-MARNE (LE"_s << QStringList{u"94170 LE PERREUX-SUR-MARNE"_s};
        // LES BAUX-DE-BRETEUIL left aside by the name, the other by the article.
        QTest::newRow("bracket_opened") << u"BAUX-DE-PROVENCE ("_s << QStringList();
        QTest::newRow("the_wrong_article") << u"BAUX-DE-PROVENCE (LE)"_s << QStringList();
        QTest::newRow("bracket_of_two_names")
            << u"BAUX (LES)"_s << QStringList{u"27160 LES BAUX-DE-BRETEUIL"_s, u"13520 LES BAUX-DE-PROVENCE"_s};
        // The saints, abbreviated with or without a full stop.
        const QStringList malo{u"35400 SAINT-MALO"_s, u"44550 SAINT-MALO-DE-GUERSAC"_s};
        QTest::newRow("st_full_stop") << u"ST. MALO"_s << malo;
        QTest::newRow("st_full_stop_no_space") << u"st.malo"_s << malo;
        QTest::newRow("st_malo_no_separator_after_st") << u"saintmalo"_s << malo;
        const QStringList maries{u"13460 SAINTES-MARIES-DE-LA-MER"_s};
        QTest::newRow("stes") << u"STES MARIES DE LA MER"_s << maries;
        QTest::newRow("stes_full_stop") << u"STES.MARIES"_s << maries;
        QTest::newRow("les_stes") << u"LES STES MARIES DE LA MER"_s << maries;
        QTest::newRow("les_saintes_in_brackets") << u"SAINTES-MARIES-DE-LA-MER (LES)"_s << maries;
        QTest::newRow("sts") << u"STS GEOSMES"_s << QStringList{u"52200 SAINTS-GEOSMES"_s};
        QTest::newRow("ste_full_stop") << u"STE. COLOMBE"_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        // LE SAINT is a name of its own, and an article before SAINT alone
        // does not list every saint.
        QTest::newRow("le_saint") << u"LE SAINT"_s << QStringList{u"56110 LE SAINT"_s};
        // A space after ST: the word SAINT, not STAINS nor STAFFELFELDEN;
        // after STE, SAINTE, not SAINTES-MARIES nor STENAY.
        const QStringList saint{u"42000 SAINT-ÉTIENNE"_s, u"35400 SAINT-MALO"_s, u"44550 SAINT-MALO-DE-GUERSAC"_s};
        QTest::newRow("st_space") << u"st "_s << saint;
        QTest::newRow("st_full_stop_alone") << u"st."_s << saint;
        QTest::newRow("ste_space") << u"ste "_s << QStringList{u"27110 SAINTE-COLOMBE-LA-COMMANDERIE"_s};
        QTest::newRow("st_without_space_begins_stains")
            << u"st"_s << QStringList{u"68840 STAFFELFELDEN"_s, u"93240 STAINS"_s, u"55700 STENAY"_s};
        // Without the apostrophe or the separators.
        const QStringList lisle{u"95290 L'ISLE-ADAM"_s, u"55000 LISLE-EN-RIGAULT"_s};
        QTest::newRow("lisle") << u"lisle"_s << lisle;
        QTest::newRow("l_isle") << u"L'ISLE"_s << QStringList{u"95290 L'ISLE-ADAM"_s};
        QTest::newRow("isle_is_not_l_isle") << u"isle"_s << QStringList{u"87260 ISLE"_s};
        QTest::newRow("lile_saint_denis") << u"lilesaintdenis"_s << QStringList{u"93450 L'ÎLE-SAINT-DENIS"_s};
        QTest::newRow("lisleadam") << u"lisleadam"_s << QStringList{u"95290 L'ISLE-ADAM"_s};
        QTest::newRow("lesbauxdeprovence") << u"lesbauxdeprovence"_s << baux;
    }

    void envelope_forms()
    {
        QFETCH(QString, commune);
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*enveloppes, QString(), commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QCOMPARE(r->balayage, Balayage::Commune);
        QTEST(dravin::textes(r->lignes), "lignes");
    }

    void former_names_and_routing_labels_data()
    {
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QStringList>("lignes");
        // Former communes found by their own name, shown with their current
        // commune; on each of its codes, the code to check said, when the
        // former commune's own is not known.
        QTest::newRow("lomme") << u"lomme"_s << QStringList{u"59160 LOMME (LILLE)"_s, u"57650 LOMMERANGE"_s};
        QTest::newRow("hellemmes") << u"hellemmes"_s << QStringList{u"59260 HELLEMMES-LILLE (LILLE)"_s};
        QTest::newRow("saint_pol_sur_mer")
            << u"saint-pol-sur-mer"_s << QStringList{u"59430 SAINT-POL-SUR-MER (DUNKERQUE)"_s};
        QTest::newRow("annecy_le_vieux") << u"annecy-le-vieux"_s
                                         << QStringList{u"74000 ANNECY-LE-VIEUX (ANNECY : CODE À VÉRIFIER)"_s,
                                                        u"74940 ANNECY-LE-VIEUX (ANNECY : CODE À VÉRIFIER)"_s};
        QTest::newRow("annecy_alone") << u"annecy"_s
                                      << QStringList{u"74000 ANNECY"_s,
                                                     u"74000 ANNECY-LE-VIEUX (ANNECY : CODE À VÉRIFIER)"_s,
                                                     u"74940 ANNECY-LE-VIEUX (ANNECY : CODE À VÉRIFIER)"_s};
        QTest::newRow("la_glacerie") << u"la glacerie"_s
                                     << QStringList{u"50470 LA GLACERIE (CHERBOURG-EN-COTENTIN : CODE À VÉRIFIER)"_s};
        QTest::newRow("current_commune_of_a_code_to_check") << u"cherbourg"_s << QStringList();
        QTest::newRow("neuville_les_dieppe")
            << u"neuville-les-dieppe"_s << QStringList{u"76370 NEUVILLE-LÈS-DIEPPE (DIEPPE)"_s};
        QTest::newRow("pierrefitte_sur") << u"pierrefitte-sur"_s
                                         << QStringList{u"55260 PIERREFITTE-SUR-AIRE"_s,
                                                        u"93380 PIERREFITTE-SUR-SEINE (SAINT-DENIS)"_s};
        QTest::newRow("verdun_sur_le_doubs")
            << u"verdun-sur-le-doubs"_s << QStringList{u"71350 VERDUN-SUR-LE-DOUBS (VERDUN-CIEL)"_s};
        QTest::newRow("saint_gervais_en_belin")
            << u"saint-gervais-en-belin"_s << QStringList{u"72220 SAINT-GERVAIS-EN-BELIN (LAIGNÉ-SAINT-GERVAIS)"_s};
        // La Poste's routing labels, found by their name.
        QTest::newRow("puyricard") << u"PUYRICARD"_s << QStringList{u"13540 PUYRICARD (AIX-EN-PROVENCE)"_s};
        QTest::newRow("les_milles") << u"LES MILLES"_s << QStringList{u"13290 LES MILLES (AIX-EN-PROVENCE)"_s};
        QTest::newRow("plateau_d_assy") << u"PLATEAU D ASSY"_s << QStringList{u"74480 PLATEAU D ASSY (PASSY)"_s};
        QTest::newRow("plateau_d_apostrophe_assy")
            << u"plateau d'assy"_s << QStringList{u"74480 PLATEAU D ASSY (PASSY)"_s};
        QTest::newRow("passy") << u"passy"_s << QStringList{u"74190 PASSY"_s, u"74480 PASSY"_s};
        // The leading article left out finds nothing here; the nearest names
        // offer LE PERREUX-SUR-MARNE.
        QTest::newRow("perreux_sur_marne") << u"perreux-sur-marne"_s << QStringList();
    }

    void former_names_and_routing_labels()
    {
        QFETCH(QString, commune);
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*histoire, QString(), commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QTEST(dravin::textes(r->lignes), "lignes");
    }

    // A name whose leading article is left out is offered first among the
    // nearest names; a code to check comes with its current commune's
    // department.
    void article_left_out_offered()
    {
        auto noms = dravin::NomsProches::lire(*histoire);
        QVERIFY2(noms.ok(), qPrintable(messageErreur(noms)));
        const QList<dravin::LigneTrouvee> proches = dravin::lignesProches(noms->proches(u"perreux-sur-marne"_s));
        QVERIFY(!proches.isEmpty());
        QCOMPARE(proches.first().texte, u"94170 LE PERREUX-SUR-MARNE"_s);
        const auto r = dravin::rechercher(*histoire, QString(), u"la glacerie"_s);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QCOMPARE(departements(r->lignes), QStringList{u"50"_s});
    }

    // Each line comes with its commune's department, the lines of a code
    // that serves a neighbouring department too.
    void line_departments_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QStringList>("departements");
        QTest::newRow("saint") << QString() << u"saint-"_s
                               << QStringList{u"977"_s, u"974"_s, u"01"_s, u"42"_s, u"03"_s, u"13"_s};
        QTest::newRow("code_9") << u"9"_s << QString() << QStringList{u"91"_s,  u"95"_s,  u"95"_s,  u"95"_s,
                                                                      u"971"_s, u"977"_s, u"974"_s, u"988"_s};
        QTest::newRow("former_commune") << QString() << u"montier"_s << QStringList{u"52"_s};
        QTest::newRow("corsica") << u"20"_s << QString() << QStringList{u"2A"_s, u"2B"_s};
    }

    void line_departments()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*base, code, commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        QTEST(departements(r->lignes), "departements");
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
        dravin::Recherche e = *dravin::rechercher(*base, QString(), u"e"_s);
        dravin::trier(e);
        QCOMPARE(dravin::textes(e.lignes),
                 (QStringList{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"27120 ÉZY"_s, u"27440 ÉCOUIS"_s,
                              u"76790 ÉTRETAT"_s, u"95440 ECOUEN"_s}));
        // Once sorted, sorted again: the same.
        const QList<dravin::LigneTrouvee> triees = e.lignes;
        dravin::trier(e);
        QCOMPARE(e.lignes, triees);

        // The dictionary order of texts the sorted list follows: lines equal
        // but for their case keep their order.
        const QStringList melange{u"27000 évreux"_s, u"27000 EVREUX"_s, u"27000 FONTAINE"_s,
                                  u"27000 ÉVREUX"_s, u"27000 EZY"_s,    u"01000 Z"_s};
        QCOMPARE(dravin::ordreListe(melange), (QList<qsizetype>{5, 1, 0, 3, 4, 2}));

        // A postal-code search comes in the list's order already; sorted, a
        // search keeps each line's department beside it.
        dravin::Recherche parCode = *dravin::rechercher(*base, u"9"_s, QString());
        dravin::trier(parCode);
        QCOMPARE(dravin::textes(parCode.lignes),
                 (QStringList{u"94390 PARAY-VIEILLE-POSTE"_s, u"95290 L'ISLE-ADAM"_s, u"95440 ECOUEN"_s,
                              u"95870 BEZONS"_s, u"97100 BASSE-TERRE"_s, u"97133 SAINT-BARTHÉLEMY"_s,
                              u"97400 SAINT-DENIS"_s, u"98800 NOUMÉA"_s}));
        dravin::Recherche parNom = *dravin::rechercher(*base, QString(), u"saint-"_s);
        dravin::trier(parNom);
        QCOMPARE(
            dravin::textes(parNom.lignes),
            (QStringList{u"01000 SAINT-DENIS-LÈS-BOURG"_s, u"13210 SAINT-RÉMY-DE-PROVENCE"_s, u"42000 SAINT-ÉTIENNE"_s,
                         u"42620 SAINT-PIERRE-LAVAL"_s, u"97133 SAINT-BARTHÉLEMY"_s, u"97400 SAINT-DENIS"_s}));
        QCOMPARE(departements(parNom.lignes), (QStringList{u"01"_s, u"13"_s, u"42"_s, u"03"_s, u"977"_s, u"974"_s}));
    }

    // The places of lines in the order of their codes, byte by byte, a
    // shorter code before the longer ones it begins, lines of one code in
    // the walk's order; codes longer than eight bytes (a damaged base) too.
    void sorted_list_places_data()
    {
        QTest::addColumn<QByteArrayList>("codes");
        QTest::addColumn<QList<quint32>>("ordre");
        QTest::newRow("none") << QByteArrayList{} << QList<quint32>{};
        QTest::newRow("one") << QByteArrayList{"75001"} << QList<quint32>{0};
        QTest::newRow("five_digits_in_walk_order")
            << QByteArrayList{"75002", "13000", "75002", "01000", "13000"} << QList<quint32>{3, 1, 4, 0, 2};
        QTest::newRow("shorter_first") << QByteArrayList{"750", "75", "7501", "75", ""}
                                       << QList<quint32>{4, 1, 3, 0, 2};
        QTest::newRow("past_eight_bytes")
            << QByteArrayList{"123456789", "12345678", "1234567890", "123456780", "123456789", "12345679"}
            << QList<quint32>{1, 3, 0, 4, 2, 5};
        QTest::newRow("codes_apart_in_every_byte")
            << QByteArrayList{"\xff\xfe\xfd\xfc\xfb\xfa", "\x01\x02\x03\x04\x05\x06", "\xff\xfe\xfd\xfc\xfb\x01",
                              "\x7f"}
            << QList<quint32>{1, 3, 2, 0};
        QTest::newRow("bytes_past_ascii")
            << QByteArrayList{"\xc3\xa9", "z", "\xc3\xa8", "\xff"} << QList<quint32>{1, 2, 0, 3};
    }
    void sorted_list_places()
    {
        QFETCH(QByteArrayList, codes);
        QFETCH(QList<quint32>, ordre);
        dravin::ClesListe cles;
        for (const QByteArray &c : codes)
            cles.ajouter(c);
        QCOMPARE(cles.taille(), codes.size());
        QCOMPARE(cles.ordre(), ordre);
    }

    // A line found unreadable after good ones: the search gives the damage
    // and none of the lines read before it; a search that stops short of
    // the line is not troubled.
    void damaged_line_after_good_ones_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<bool>("atteinte");
        QTest::newRow("code_reaching_it_third") << u"75"_s << QString() << true;
        QTest::newRow("commune_reaching_it_second") << QString() << u"paris 1"_s << true;
        // The walk reads the row after the last line to know it is the last.
        QTest::newRow("code_reading_it_to_stop") << u"750"_s << QString() << true;
        QTest::newRow("code_stopping_before_it") << u"7500"_s << QString() << false;
        QTest::newRow("code_seeking_past_it") << u"76"_s << QString() << false;
    }

    void damaged_line_after_good_ones()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        QFETCH(bool, atteinte);
        QTemporaryDir ailleurs;
        const QString chemin = ecrireFixture(ailleurs);
        abimerLigne(chemin, u"75116 PARIS 16E ARRONDISSEMENT"_s);
        auto o = dravin::ouvrirbase(chemin);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*o, code, commune);
        QCOMPARE(r.ok(), !atteinte);
        if (atteinte) {
            QVERIFY2(r.erreur().message.contains(QDir::toNativeSeparators(chemin)), qPrintable(r.erreur().message));
            QVERIFY2(r.erreur().message.contains(u"le fichier est endommagé"_s), qPrintable(r.erreur().message));
        } else {
            QVERIFY(!r->lignes.isEmpty());
        }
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
        QTest::newRow("97133_belongs_to_saint_barthélemy")
            << u"97133 SAINT-BARTHÉLEMY"_s << true << u"977"_s << u"SAINT-BARTHÉLEMY"_s << u"(SAINT-BARTHÉLEMY)"_s;
        QTest::newRow("pacific_988") << u"98800 NOUMÉA"_s << true << u"988"_s << u"NOUVELLE-CALÉDONIE"_s
                                     << u"(NOUMÉA)"_s;
        // The line's own department, not that of its code's first characters.
        QTest::newRow("94390_in_essonne")
            << u"94390 PARAY-VIEILLE-POSTE"_s << true << u"91"_s << u"ESSONNE"_s << u"(ÉVRY-COURCOURONNES)"_s;
        QTest::newRow("42620_in_allier") << u"42620 SAINT-PIERRE-LAVAL"_s << true << u"03"_s << u"ALLIER"_s
                                         << u"(MOULINS)"_s;
        QTest::newRow("former_commune") << u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s << true << u"52"_s
                                        << u"HAUTE-MARNE"_s << u"(CHAUMONT)"_s;
        // Not a line of the base: the code's department when its lines have one.
        QTest::newRow("code_alone") << u"94390"_s << true << u"91"_s << u"ESSONNE"_s << u"(ÉVRY-COURCOURONNES)"_s;
        QTest::newRow("code_and_another_name")
            << u"97133 GUSTAVIA"_s << true << u"977"_s << u"SAINT-BARTHÉLEMY"_s << u"(SAINT-BARTHÉLEMY)"_s;
        // Else the code's first characters.
        QTest::newRow("code_not_in_the_base") << u"01990 X"_s << true << u"01"_s << u"AIN"_s << u"(BOURG-EN-BRESSE)"_s;
        QTest::newRow("pacific_code_not_in_the_base")
            << u"98850 X"_s << true << u"988"_s << u"NOUVELLE-CALÉDONIE"_s << u"(NOUMÉA)"_s;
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
        const auto lu = dravin::panneauDepartement(*base, ligne);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        const std::optional<dravin::Panneau> &p = *lu;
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
        QTest::newRow("98_three_characters") << u"98800 X"_s << u"988"_s;
        QTest::newRow("9_then_7_later") << u"79700 X"_s << u"79"_s;
    }

    void department_key()
    {
        QFETCH(QString, ligne);
        QTEST(dravin::cleDepartement(ligne), "cle");
    }

    // A line of a search with the department that came with it.
    void department_of_a_search_line_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("nodepartement");
        QTest::addColumn<bool>("panneau");
        QTest::addColumn<QString>("nom");
        QTest::newRow("its_department") << u"94390 PARAY-VIEILLE-POSTE"_s << u"91"_s << true << u"ESSONNE"_s;
        QTest::newRow("corsica_fixed_text") << u"20000 AJACCIO"_s << u"2A"_s << true << u"CORSE"_s;
        QTest::newRow("no_row") << u"99000 X"_s << u"99"_s << false << QString();
        QTest::newRow("no_department") << u"13001 X"_s << QString() << false << QString();
    }

    void department_of_a_search_line()
    {
        QFETCH(QString, ligne);
        QFETCH(QString, nodepartement);
        QFETCH(bool, panneau);
        const auto lu = dravin::panneauDepartement(*base, ligne, nodepartement);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        const std::optional<dravin::Panneau> &p = *lu;
        QCOMPARE(p.has_value(), panneau);
        if (p)
            QTEST(p->nom, "nom");
    }
};

QTEST_GUILESS_MAIN(TstSearch)
#include "tst_search.moc"
