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
        QTest::newRow("straight_apostrophe") << u"L'ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("typographic_apostrophe") << u"L’ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("modifier_apostrophe") << u"Lʼisle"_s << QByteArray("L ISLE");
        QTest::newRow("hyphen") << u"L-ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("en_dash") << u"L–ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("no_break_space") << u"L\u00A0ISLE"_s << QByteArray("L ISLE");
        QTest::newRow("a_run_of_separators_is_one") << u"SARROUX - SAINT"_s << QByteArray("SARROUX SAINT");
        QTest::newRow("apostrophe_and_space") << u"l' isle"_s << QByteArray("L ISLE");
        QTest::newRow("spaces_around") << u"  saint  "_s << QByteArray("SAINT");
        QTest::newRow("tab_around") << u"\tsaint\n"_s << QByteArray("SAINT");
        QTest::newRow("separator_at_the_end_kept") << u"saint-"_s << QByteArray("SAINT ");
        QTest::newRow("hyphen_first_kept") << u"-saint"_s << QByteArray(" SAINT");
        QTest::newRow("st_word") << u"ST ETIENNE"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("st_word_small_letters") << u"st-étienne"_s << QByteArray("SAINT ETIENNE");
        QTest::newRow("ste_word") << u"Ste Anne"_s << QByteArray("SAINTE ANNE");
        QTest::newRow("st_inside_a_name") << u"saint-rémy-de-st-"_s << QByteArray("SAINT REMY DE SAINT ");
        QTest::newRow("st_at_the_end_may_begin_a_word") << u"st"_s << QByteArray("ST");
        QTest::newRow("ste_at_the_end_may_begin_a_word") << u"ste"_s << QByteArray("STE");
        QTest::newRow("st_with_a_space_after_only") << u"st "_s << QByteArray("ST");
        QTest::newRow("st_beginning_a_word") << u"STRASBOURG"_s << QByteArray("STRASBOURG");
        QTest::newRow("ste_is_no_abbreviation") << u"sté-"_s << QByteArray("STE ");
        QTest::newRow("est_is_no_abbreviation") << u"est-"_s << QByteArray("EST ");
        QTest::newRow("digits") << u"paris 1er"_s << QByteArray("PARIS 1ER");
        QTest::newRow("brackets") << u"bors (canton"_s << QByteArray("BORS (CANTON");
        QTest::newRow("percent_and_underscore_as_they_are") << u"%_"_s << QByteArray("%_");
        QTest::newRow("control_character_matches_nothing") << u"PARIS"_s + QChar(0) << QByteArray("PARIS\x7F");
        QTest::newRow("soft_hyphen_weighs_nothing") << u"PA\u00ADRIS"_s << QByteArray("PARIS");
        QTest::newRow("letter_without_decomposition") << u"ø"_s << QByteArray("\xC3\x98");
        QTest::newRow("emoji") << u"\U0001F600"_s << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("lone_surrogate") << QString(QChar(0xD800)) << QByteArray("\xEF\xBF\xBD");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("spaces_only") << u"   "_s << QByteArray();
    }

    void search_key()
    {
        QFETCH(QString, texte);
        QFETCH(QByteArray, cle);
        QCOMPARE(dravin::cleRecherche(texte), cle);
        // The sort key begins with the key for matching, then the later levels.
        QVERIFY(dravin::cleTri(texte).startsWith(cle + '\0'));
    }

    // What the issue asks of the search, name by name.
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
        QTest::newRow("saint_hyphen_is_not_sainte") << u"saint-"_s << u"SAINTE-MARIE"_s << false;
        QTest::newRow("sainte_is_not_saint") << u"sainte"_s << u"SAINT-ÉTIENNE"_s << false;
        QTest::newRow("st_hyphen_is_not_strasbourg") << u"st-"_s << u"STRASBOURG"_s << false;
        QTest::newRow("st_begins_strasbourg") << u"st"_s << u"STRASBOURG"_s << true;
        QTest::newRow("the_separator_counts") << u"lisle"_s << u"L'ISLE-ADAM"_s << false;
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
        QCOMPARE(dravin::correspond(dravin::cleTri(nom), dravin::cleRecherche(tape)), trouve);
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
                    // as SAINT and SAINTE, and names in the base never hold.
                    static const QRegularExpression separateurs(u"[ '’-]"_s);
                    const QStringList mots = tape.toUpper().split(separateurs);
                    if (mots.contains(u"ST"_s) || mots.contains(u"STE"_s))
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
