#include "name_key.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

int signe(int v) { return (v > 0) - (v < 0); }

int ordre(const QString &a, const QString &b)
{
    const QByteArray ka = dravin::cleTri(a), kb = dravin::cleTri(b);
    const int octets = std::memcmp(ka.constData(), kb.constData(), size_t(std::min(ka.size(), kb.size())));
    return octets != 0 ? signe(octets) : int(ka.size() > kb.size()) - int(ka.size() < kb.size());
}

// The same text without its accents, written apart from the code under test:
// the canonical decomposition without its combining marks.
QString sansAccents(const QString &texte)
{
    QString t = texte.normalized(QString::NormalizationForm_D);
    t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return t;
}

// Names over a small alphabet in which every pitfall is close at hand:
// plain and accented forms of a letter, ligatures, the separators, ST.
QStringList nomsAuHasard()
{
    const QStringList morceaux{u"E"_s, u"É"_s, u"È"_s, u"Ë"_s, u"F"_s, u"O"_s, u"Œ"_s, u"OE"_s, u"A"_s,
                               u"Æ"_s, u" "_s, u"-"_s, u"'"_s, u"’"_s, u"1"_s, u"Ç"_s, u"ST"_s, u"SAINT"_s};
    QRandomGenerator hasard(2026);
    QStringList noms;
    for (int i = 0; i < 500; ++i) {
        QString nom;
        const int longueur = int(hasard.bounded(1, 6));
        for (int j = 0; j < longueur; ++j)
            nom += morceaux[hasard.bounded(morceaux.size())];
        noms << nom;
    }
    return noms;
}

} // namespace

class TstNameKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a typed text is matched with.
    void search_key_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("cle");
        QTest::newRow("typed_as_stored") << u"SAINT-ÉTIENNE"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("small_letters_no_accent") << u"saint etienne"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("accents_of_every_kind") << u"éèêëàâîïôûüùÿç"_s << QByteArray("EEEEAAIIOUUUYC");
        QTest::newRow("capital_accents") << u"ÉÈÊËÀÂÎÏÔÛÜÙŸÇ"_s << QByteArray("EEEEAAIIOUUUYC");
        QTest::newRow("decomposed_accent") << u"E\u0301TRETAT"_s << QByteArray("ETRETAT");
        QTest::newRow("capital_oe_ligature") << u"CŒUVRES"_s << QByteArray("COEUVRES");
        QTest::newRow("small_oe_ligature") << u"cœuvres"_s << QByteArray("COEUVRES");
        QTest::newRow("ae_ligatures") << u"Æbæ"_s << QByteArray("AEBAE");
        QTest::newRow("sharp_s") << u"straße"_s << QByteArray("STRASSE");
        // Separators are no part of the key, wherever and however written.
        QTest::newRow("straight_apostrophe") << u"L'ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("typographic_apostrophe") << u"L’ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("modifier_apostrophe") << u"Lʼisle"_s << QByteArray("L ISLE");
        QTest::newRow("hyphen") << u"L-ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("en_dash") << u"L–ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("no_break_space") << u"L\u00A0ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("no_separator") << u"lisle"_s << QByteArray("LISLE");
        QTest::newRow("a_run_of_separators") << u"SARROUX - SAINT"_s << QByteArray("SARROUX SAINT");
        QTest::newRow("spaces_around") << u"  saint  "_s << QByteArray("SAINT");
        QTest::newRow("tab_around") << u"\tsaint\n"_s << QByteArray("SAINT");
        // A separator typed last ends the word: the key ends with a space.
        QTest::newRow("hyphen_at_the_end_ends_a_word") << u"saint-"_s << QByteArray("SAINT ");
        QTest::newRow("apostrophe_at_the_end_ends_a_word") << u"l'"_s << QByteArray("L ");
        QTest::newRow("space_then_hyphen_at_the_end") << u"saint -"_s << QByteArray("SAINT ");
        QTest::newRow("hyphen_first_dropped") << u"-saint"_s << QByteArray("SAINT");
        QTest::newRow("st_word") << u"ST ETIENNE"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("st_word_small_letters") << u"st-étienne"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("ste_word") << u"Ste Anne"_s << QByteArray("SAINTE ANNE");
        QTest::newRow("sts_word") << u"STS GERVAIS"_s << QByteArray("SAINTS GERVAIS");
        QTest::newRow("stes_word") << u"stes maries"_s << QByteArray("SAINTES MARIES");
        QTest::newRow("st_full_stop") << u"ST.ETIENNE"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("ste_full_stop_and_space") << u"Ste. Anne"_s << QByteArray("SAINTE ANNE");
        QTest::newRow("stes_full_stop_at_the_end") << u"stes."_s << QByteArray("SAINTES ");
        QTest::newRow("full_stop_after_another_word") << u"mt.blanc"_s << QByteArray("MT.BLANC");
        QTest::newRow("st_inside_a_name") << u"saint-rémy-de-st-"_s << QByteArray("SAINT REMY DE SAINT ");
        QTest::newRow("st_at_the_end_may_begin_a_word") << u"st"_s << QByteArray("ST");
        QTest::newRow("ste_at_the_end_may_begin_a_word") << u"ste"_s << QByteArray("STE");
        // The word typed whole: a space after it is no less a separator.
        QTest::newRow("st_and_a_space") << u"st "_s << QByteArray("SAINT ");
        QTest::newRow("ste_and_a_space") << u"ste "_s << QByteArray("SAINTE ");
        QTest::newRow("st_and_spaces") << u" st   "_s << QByteArray("SAINT ");
        QTest::newRow("space_after_another_word_dropped") << u"marseille "_s << QByteArray("MARSEILLE");
        QTest::newRow("st_beginning_a_word") << u"STRASBOURG"_s << QByteArray("STRASBOURG");
        QTest::newRow("ste_is_no_abbreviation") << u"sté-"_s << QByteArray("STE ");
        QTest::newRow("est_is_no_abbreviation") << u"est-"_s << QByteArray("EST ");
        QTest::newRow("digits") << u"paris 1er"_s << QByteArray("PARIS 1ER");
        // The article written last in brackets comes first.
        QTest::newRow("routing_les") << u"BAUX-DE-PROVENCE (LES)"_s << QByteArray("LES BAUX DE PROVENCE");
        QTest::newRow("routing_le") << u"perreux-sur-marne (le)"_s << QByteArray("LE PERREUX SUR MARNE");
        QTest::newRow("routing_la") << u"HAYE-DU-PUITS (LA)"_s << QByteArray("LA HAYE DU PUITS");
        QTest::newRow("routing_l_apostrophe")
            << u"ABERGEMENT-CLEMENCIAT (L')"_s << QByteArray("L ABERGEMENT CLEMENCIAT");
        QTest::newRow("routing_l_typographic") << u"ISLE-ADAM (L’)"_s << QByteArray("L ISLE ADAM");
        QTest::newRow("routing_l_alone") << u"ISLE-ADAM (L)"_s << QByteArray("L ISLE ADAM");
        QTest::newRow("routing_bracket_left_open") << u"BAUX-DE-PROVENCE (LES"_s << QByteArray("LES BAUX DE PROVENCE");
        QTest::newRow("routing_spaces_inside") << u"BAUX ( les ) "_s << QByteArray("LES BAUX");
        QTest::newRow("routing_with_saint")
            << u"STES MARIES DE LA MER (LES)"_s << QByteArray("LES SAINTES MARIES DE LA MER");
        QTest::newRow("open_bracket_alone_dropped") << u"BAUX-DE-PROVENCE ("_s << QByteArray("BAUX DE PROVENCE");
        QTest::newRow("brackets_of_a_name_kept") << u"bors (canton"_s << QByteArray("BORS (CANTON");
        QTest::newRow("former_commune_brackets_kept") << u"montier (la porte)"_s << QByteArray("MONTIER (LA PORTE)");
        QTest::newRow("empty_brackets_kept") << u"baux ()"_s << QByteArray("BAUX ()");
        QTest::newRow("article_alone_in_brackets") << u"(LES)"_s << QByteArray("(LES)");
        QTest::newRow("percent_and_underscore_as_they_are") << u"%_"_s << QByteArray("%_");
        QTest::newRow("control_character_matches_nothing") << u"PARIS"_s + QChar(0) << QByteArray("PARIS\x7F");
        QTest::newRow("soft_hyphen_weighs_nothing") << u"PA\u00ADRIS"_s << QByteArray("PARIS");
        QTest::newRow("letter_without_decomposition") << u"ø"_s << QByteArray("\xC3\x98");
        QTest::newRow("emoji") << u"\U0001F600"_s << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("lone_surrogate") << QString(QChar(0xD800)) << QByteArray("\xEF\xBF\xBD");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("spaces_only") << u"   "_s << QByteArray();
        QTest::newRow("separators_only") << u" - ' "_s << QByteArray();
    }

    void search_key()
    {
        QFETCH(QString, texte);
        QFETCH(QByteArray, cle);
        QCOMPARE(dravin::cleRecherche(texte), cle);
        QCOMPARE(dravin::clesRecherche(texte).front(), cle);
    }

    // What a typed text finds, name by name.
    void matches_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("trouve");
        QTest::newRow("etretat") << u"etretat"_s << u"ÉTRETAT"_s << true;
        QTest::newRow("saint_space_etienne") << u"saint etienne"_s << u"SAINT-ÉTIENNE"_s << true;
        QTest::newRow("st_etienne") << u"ST ETIENNE"_s << u"SAINT-ÉTIENNE-DE-TINÉE"_s << true;
        QTest::newRow("saint_hyphen_etienne") << u"saint-etienne"_s << u"SAINT-ÉTIENNE"_s << true;
        QTest::newRow("coeuvres") << u"coeuvres"_s << u"CŒUVRES-ET-VALSERY"_s << true;
        QTest::newRow("saint_remy_de_provence") << u"saint remy de provence"_s << u"SAINT-RÉMY-DE-PROVENCE"_s << true;
        QTest::newRow("l_typographic_apostrophe_isle") << u"L’ISLE"_s << u"L'ISLE-ADAM"_s << true;
        QTest::newRow("ste") << u"ste marie"_s << u"SAINTE-MARIE"_s << true;
        QTest::newRow("as_stored") << u"SAINT-DENIS-LÈS-BOURG"_s << u"SAINT-DENIS-LÈS-BOURG"_s << true;
        QTest::newRow("separator_run_in_a_name") << u"sarroux-saint"_s << u"SARROUX - SAINT JULIEN"_s << true;
        // Separators need not be typed; one typed must stand where the name
        // has one (any kind of separator).
        QTest::newRow("lisle_finds_l_isle") << u"lisle"_s << u"L'ISLE-ADAM"_s << true;
        QTest::newRow("l_isle_is_not_lisle") << u"l'isle"_s << u"LISLE-EN-RIGAULT"_s << false;
        QTest::newRow("saintmalo") << u"saintmalo"_s << u"SAINT-MALO"_s << true;
        QTest::newRow("lilesaintdenis") << u"lilesaintdenis"_s << u"L'ÎLE-SAINT-DENIS"_s << true;
        QTest::newRow("separator_elsewhere") << u"sain tmalo"_s << u"SAINT-MALO"_s << false;
        QTest::newRow("saint_hyphen_e") << u"saint-é"_s << u"SAINT-ÉTIENNE"_s << true;
        QTest::newRow("saint_hyphen_e_is_not_sainte") << u"saint-é"_s << u"SAINTE-ANNE"_s << false;
        QTest::newRow("sainte_space_is_not_saint_etienne") << u"sainte anne"_s << u"SAINT-ÉTIENNE"_s << false;
        QTest::newRow("sainte_begins_saint_etienne") << u"sainte"_s << u"SAINT-ÉTIENNE"_s << true;
        // A separator typed last ends a word.
        QTest::newRow("saint_hyphen_is_not_sainte") << u"saint-"_s << u"SAINTE-MARIE"_s << false;
        QTest::newRow("sainte_hyphen_is_not_saint_etienne") << u"sainte-"_s << u"SAINT-ÉTIENNE"_s << false;
        QTest::newRow("word_ended_by_the_name_end") << u"dijon-"_s << u"DIJON"_s << true;
        QTest::newRow("st_hyphen_is_not_strasbourg") << u"st-"_s << u"STRASBOURG"_s << false;
        QTest::newRow("st_begins_strasbourg") << u"st"_s << u"STRASBOURG"_s << true;
        QTest::newRow("st_space_is_saint") << u"st "_s << u"SAINT-MALO"_s << true;
        QTest::newRow("st_space_is_not_strasbourg") << u"st "_s << u"STRASBOURG"_s << false;
        QTest::newRow("st_space_is_not_sainte") << u"st "_s << u"SAINTE-MARIE"_s << false;
        QTest::newRow("ste_space_is_sainte") << u"ste "_s << u"SAINTE-MARIE"_s << true;
        QTest::newRow("ste_space_is_not_saintes") << u"ste "_s << u"SAINTES-MARIES-DE-LA-MER"_s << false;
        QTest::newRow("ste_space_is_not_stenay") << u"ste "_s << u"STENAY"_s << false;
        QTest::newRow("space_after_a_word_is_dropped") << u"marseille "_s << u"MARSEILLETTE"_s << true;
        // The forms of envelopes and address files.
        QTest::newRow("st_full_stop") << u"ST. MALO"_s << u"SAINT-MALO"_s << true;
        QTest::newRow("ste_full_stop") << u"STE.MARIE"_s << u"SAINTE-MARIE"_s << true;
        QTest::newRow("stes") << u"STES MARIES DE LA MER"_s << u"SAINTES-MARIES-DE-LA-MER"_s << true;
        QTest::newRow("sts") << u"sts geosmes"_s << u"SAINTS-GEOSMES"_s << true;
        QTest::newRow("stes_is_not_sainte") << u"stes-"_s << u"SAINTE-MARIE"_s << false;
        QTest::newRow("les_stes") << u"LES STES MARIES DE LA MER"_s << u"SAINTES-MARIES-DE-LA-MER"_s << true;
        QTest::newRow("le_saint_as_stored") << u"le saint"_s << u"LE SAINT"_s << true;
        QTest::newRow("le_saint_alone_is_not_every_saint") << u"le saint"_s << u"SAINT-MALO"_s << false;
        QTest::newRow("an_article_before_another_name_stays") << u"la rochelle"_s << u"ROCHELLE"_s << false;
        QTest::newRow("routing_les") << u"BAUX-DE-PROVENCE (LES)"_s << u"LES BAUX-DE-PROVENCE"_s << true;
        QTest::newRow("routing_le") << u"PERREUX-SUR-MARNE (LE)"_s << u"LE PERREUX-SUR-MARNE"_s << true;
        QTest::newRow("routing_l") << u"ABERGEMENT-CLEMENCIAT (L')"_s << u"L'ABERGEMENT-CLÉMENCIAT"_s << true;
        QTest::newRow("routing_la") << u"HAYE-DU-PUITS (LA)"_s << u"LA HAYE-DU-PUITS"_s << true;
        QTest::newRow("routing_open") << u"BAUX-DE-PROVENCE (LES"_s << u"LES BAUX-DE-PROVENCE"_s << true;
        QTest::newRow("routing_article_counts") << u"BAUX-DE-PROVENCE (LE)"_s << u"LES BAUX-DE-PROVENCE"_s << false;
        QTest::newRow("routing_not_the_name_without") << u"BAUX (LES)"_s << u"BAUX"_s << false;
        QTest::newRow("the_open_bracket_alone") << u"BAUX ("_s << u"BAUX-DE-BRETEUIL"_s << true;
        QTest::newRow("a_letter_more") << u"etretats"_s << u"ÉTRETAT"_s << false;
        QTest::newRow("only_the_beginning") << u"tretat"_s << u"ÉTRETAT"_s << false;
        QTest::newRow("former_commune_by_its_own_name")
            << u"montier en der"_s << u"MONTIER-EN-DER (LA PORTE DU DER)"_s << true;
    }

    void matches()
    {
        QFETCH(QString, tape);
        QFETCH(QString, nom);
        QFETCH(bool, trouve);
        const QByteArray cle = dravin::cleTri(nom);
        const QList<QByteArray> cles = dravin::clesRecherche(tape);
        QCOMPARE(
            std::any_of(cles.cbegin(), cles.cend(), [&](const QByteArray &c) { return dravin::correspond(cle, c); }),
            trouve);
        // A name not found is passed by a walk that leaps: the next key it
        // would seek is further on.
        for (const QByteArray &c : cles) {
            if (!dravin::correspond(cle, c)) {
                const std::optional<QByteArray> suivante = dravin::cleSuivante(cle, c);
                QVERIFY(!suivante || *suivante > cle);
            }
        }
    }

    // Every beginning of a name, typed as stored, in small letters or
    // without its accents, matches the name.
    void typed_beginnings_match()
    {
        for (const QString &nom : nomsAuHasard()) {
            const QByteArray cle = dravin::cleTri(nom);
            for (qsizetype n = 1; n <= nom.size(); ++n) {
                for (const QString &tape : {nom.left(n), nom.left(n).toLower(), sansAccents(nom.left(n))}) {
                    // But for the words ST and STE, which a typed text reads
                    // as SAINT and SAINTE, and names in the base never hold,
                    // and STS and STES typed last, read SAINTS and SAINTES.
                    static const QRegularExpression separateurs(u"[ '’-]"_s);
                    const QStringList mots = tape.toUpper().split(separateurs);
                    if (mots.contains(u"ST"_s) || mots.contains(u"STE"_s) || mots.back() == u"STS"_s
                        || mots.back() == u"STES"_s)
                        continue;
                    QVERIFY2(dravin::correspond(cle, dravin::cleRecherche(tape)),
                             qPrintable(u"« %1 » does not match « %2 »"_s.arg(tape, nom)));
                }
            }
        }
    }

    // Hand-made pairs; the ICU table holds many more.
    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("ordre");
        QTest::newRow("letters_first_over_the_whole_name") << u"ÉPAUX-BÉZU"_s << u"ESSÔMES-SUR-MARNE"_s << -1;
        QTest::newRow("e_acute_among_the_e") << u"EZZZ"_s << u"ÉA"_s << 1;
        QTest::newRow("accent_only_between_names_otherwise_equal") << u"ETRETAT"_s << u"ÉTRETAT"_s << -1;
        QTest::newRow("accents_from_the_left") << u"CÔTE"_s << u"COTÉ"_s << 1;
        QTest::newRow("acute_before_grave") << u"É"_s << u"È"_s << -1;
        QTest::newRow("grave_before_circumflex") << u"È"_s << u"Ê"_s << -1;
        QTest::newRow("circumflex_before_diaeresis") << u"Ê"_s << u"Ë"_s << -1;
        QTest::newRow("oe_ligature_as_oe") << u"CŒUVRES-ET-VALSERY"_s << u"COYOLLES"_s << -1;
        QTest::newRow("oe_ligature_as_oe_inside") << u"SAINT-DENŒUX"_s << u"SAINT-DENOUAL"_s << -1;
        QTest::newRow("oe_letters_before_oe_ligature") << u"COEUVRES"_s << u"CŒUVRES"_s << -1;
        QTest::newRow("separator_before_letters") << u"SAINT-ÉGRÈVE"_s << u"SAINTE-ANNE"_s << -1;
        QTest::newRow("separators_are_one") << u"GRAND'COMBE"_s << u"GRAND-VERLY"_s << -1;
        QTest::newRow("space_before_hyphen_when_all_else_is_equal") << u"LA ROCHE"_s << u"LA-ROCHE"_s << -1;
        QTest::newRow("hyphen_before_apostrophe") << u"L-ISLE"_s << u"L'ISLE"_s << -1;
        QTest::newRow("apostrophe_before_typographic_apostrophe") << u"L'ISLE"_s << u"L’ISLE"_s << -1;
        QTest::newRow("a_run_of_separators_is_one") << u"SARROUX - SAINT JULIEN"_s << u"SARROUX SAINT"_s << 1;
        QTest::newRow("digits_before_letters") << u"PARIS 10E"_s << u"PARIS 1ER"_s << -1;
        QTest::newRow("a_name_before_its_longer_names") << u"SAINT-DENIS"_s << u"SAINT-DENIS-LÈS-BOURG"_s << -1;
        QTest::newRow("case_ignored") << u"évreux"_s << u"ÉVREUX"_s << 0;
        QTest::newRow("code_first_in_a_line") << u"01000 Z"_s << u"27000 A"_s << -1;
        QTest::newRow("empty_first") << QString() << u"A"_s << -1;
    }

    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, ordre);
        QCOMPARE(::ordre(a, b), ordre);
        QCOMPARE(::ordre(b, a), -ordre);
    }

    // The pairs of ICU's French order (how they were made: the file's head).
    void icu_pairs_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("separateurs");
        QFile f(QString::fromUtf8(ICU_PAIRS));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.errorString()));
        int numero = 0;
        for (const QByteArray &ligne : f.readAll().split('\n')) {
            ++numero;
            if (ligne.isEmpty() || ligne.startsWith('#'))
                continue;
            const QList<QByteArray> champs = ligne.split('\t');
            QVERIFY2(champs.size() == 2 || (champs.size() == 3 && champs[2] == "separateurs"),
                     qPrintable(u"line %1"_s.arg(numero)));
            QTest::addRow("line_%d", numero)
                << QString::fromUtf8(champs[0]) << QString::fromUtf8(champs[1]) << (champs.size() == 3);
        }
    }

    void icu_pairs()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, separateurs);
        // ICU puts a first; the marked pairs go the other way by our rule.
        QCOMPARE(ordre(a, b), separateurs ? 1 : -1);
    }
};

QTEST_GUILESS_MAIN(TstNameKey)
#include "tst_name_key.moc"
