// The names a person types and the captions a reader sees, for the counting
// rules, the distances and the units; how the one reader of those tables reads
// a name. The calendars' names have their own test (tst_regional_calendars).
#include "deadline.h"
#include "enum_names.h"
#include "months.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace delai;

namespace {

enum class Sorte { Regle, Distance, Unite };

// The value, read back from a text, as an int; -1 for none.
int lire(Sorte sorte, QStringView texte)
{
    switch (sorte) {
    case Sorte::Regle: return lireRegle(texte) ? int(*lireRegle(texte)) : -1;
    case Sorte::Distance: return lireDistance(texte) ? int(*lireDistance(texte)) : -1;
    case Sorte::Unite: return lireUnite(texte) ? int(*lireUnite(texte)) : -1;
    }
    return -1;
}

// A name followed by combining accents up to `longueur` characters: the
// reader drops the accents, so only the length can refuse it.
QString allonge(const QString &nom, qsizetype longueur) { return nom + QString(longueur - nom.size(), QChar(0x301)); }

// Tables the reader could not read: the compiler refuses them.
enum class Essai { Un, Deux };
static_assert(nomsLisibles(std::array<NomEnum<Essai>, 2>{{{Essai::Un, u"un"}, {Essai::Deux, u"deux-2"}}}));
static_assert(!nomsLisibles(std::array<NomEnum<Essai>, 1>{{{Essai::Un, u"Un"}}}));
static_assert(!nomsLisibles(std::array<NomEnum<Essai>, 1>{{{Essai::Un, u"évident"}}}));
static_assert(!nomsLisibles(std::array<NomEnum<Essai>, 1>{{{Essai::Un, u"un deux"}}}));
static_assert(!nomsLisibles(std::array<NomEnum<Essai>, 1>{{{Essai::Un, u""}}}));
static_assert(!nomsLisibles(std::array<NomEnum<Essai>, 2>{{{Essai::Un, u"un"}, {Essai::Deux, u"un"}}}));

} // namespace

Q_DECLARE_METATYPE(Sorte)

class TstEnumNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_and_captions_data();
    void names_and_captions();
    void readings_data();
    void readings();
    void names_for_a_message();
};

void TstEnumNames::names_and_captions_data()
{
    QTest::addColumn<Sorte>("sorte");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("libelle"); // none for a unit

    QTest::newRow("rule_calendaires") << Sorte::Regle << int(Regle::Calendaires) << u"calendaires"_s
                                      << u"calendaires"_s;
    QTest::newRow("rule_ouvres") << Sorte::Regle << int(Regle::Ouvres) << u"ouvres"_s << u"ouvrés"_s;
    QTest::newRow("rule_ouvrables") << Sorte::Regle << int(Regle::Ouvrables) << u"ouvrables"_s << u"ouvrables"_s;
    QTest::newRow("distance_none") << Sorte::Distance << int(Distance::Aucune) << u"aucune"_s << u"aucune"_s;
    QTest::newRow("distance_overseas") << Sorte::Distance << int(Distance::OutreMer) << u"outre-mer"_s
                                       << u"outre-mer (1 mois)"_s;
    QTest::newRow("distance_abroad") << Sorte::Distance << int(Distance::Etranger) << u"etranger"_s
                                     << u"étranger (2 mois)"_s;
    QTest::newRow("unit_days") << Sorte::Unite << int(Unite::Jours) << u"jours"_s << QString();
    QTest::newRow("unit_months") << Sorte::Unite << int(Unite::Mois) << u"mois"_s << QString();
    QTest::newRow("unit_years") << Sorte::Unite << int(Unite::Ans) << u"ans"_s << QString();
}

// Each value's name and caption, and its name read back, as typed and in
// capitals, gives the value.
void TstEnumNames::names_and_captions()
{
    QFETCH(Sorte, sorte);
    QFETCH(int, valeur);
    QFETCH(QString, nom);
    QFETCH(QString, libelle);
    switch (sorte) {
    case Sorte::Regle:
        QCOMPARE(nomRegle(Regle(valeur)), nom);
        QCOMPARE(libelleRegle(Regle(valeur)), libelle);
        break;
    case Sorte::Distance:
        QCOMPARE(nomDistance(Distance(valeur)), nom);
        QCOMPARE(libelleDistance(Distance(valeur)), libelle);
        break;
    case Sorte::Unite: QCOMPARE(nomUnite(Unite(valeur)), nom); break;
    }
    QCOMPARE(lire(sorte, nom), valeur);
    QCOMPARE(lire(sorte, nom.toUpper()), valeur);
}

void TstEnumNames::readings_data()
{
    QTest::addColumn<Sorte>("sorte");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("valeur"); // -1: no value

    const int aucune = -1;
    QTest::newRow("rule_accented") << Sorte::Regle << u"ouvrés"_s << int(Regle::Ouvres);
    QTest::newRow("rule_capitals_and_accent") << Sorte::Regle << u"OUVRÉS"_s << int(Regle::Ouvres);
    QTest::newRow("rule_mixed_case") << Sorte::Regle << u"Ouvrables"_s << int(Regle::Ouvrables);
    QTest::newRow("rule_singular") << Sorte::Regle << u"ouvrable"_s << aucune;
    QTest::newRow("rule_with_a_space") << Sorte::Regle << u"ouvres "_s << aucune;
    QTest::newRow("rule_caption_of_a_distance") << Sorte::Regle << u"aucune"_s << aucune;
    QTest::newRow("rule_empty") << Sorte::Regle << QString() << aucune;
    QTest::newRow("rule_16_characters") << Sorte::Regle << allonge(u"ouvres"_s, 16) << int(Regle::Ouvres);
    QTest::newRow("rule_17_characters") << Sorte::Regle << allonge(u"ouvres"_s, 17) << aucune;

    QTest::newRow("distance_caption_is_no_name") << Sorte::Distance << u"étranger (2 mois)"_s << aucune;
    QTest::newRow("distance_16_characters")
        << Sorte::Distance << allonge(u"outre-mer"_s, 16) << int(Distance::OutreMer);
    QTest::newRow("distance_17_characters") << Sorte::Distance << allonge(u"outre-mer"_s, 17) << aucune;

    QTest::newRow("unit_j") << Sorte::Unite << u"j"_s << int(Unite::Jours);
    QTest::newRow("unit_jour") << Sorte::Unite << u"jour"_s << int(Unite::Jours);
    QTest::newRow("unit_J") << Sorte::Unite << u"J"_s << int(Unite::Jours);
    QTest::newRow("unit_m") << Sorte::Unite << u"m"_s << int(Unite::Mois);
    QTest::newRow("unit_Mois") << Sorte::Unite << u"Mois"_s << int(Unite::Mois);
    QTest::newRow("unit_a") << Sorte::Unite << u"a"_s << int(Unite::Ans);
    QTest::newRow("unit_an") << Sorte::Unite << u"an"_s << int(Unite::Ans);
    QTest::newRow("unit_AN") << Sorte::Unite << u"AN"_s << int(Unite::Ans);
    QTest::newRow("unit_annee") << Sorte::Unite << u"année"_s << int(Unite::Ans);
    QTest::newRow("unit_Annees") << Sorte::Unite << u"Années"_s << int(Unite::Ans);
    QTest::newRow("unit_anne") << Sorte::Unite << u"anne"_s << aucune;
    QTest::newRow("unit_mo") << Sorte::Unite << u"mo"_s << aucune;
    QTest::newRow("unit_js") << Sorte::Unite << u"js"_s << aucune;
    QTest::newRow("unit_empty") << Sorte::Unite << QString() << aucune;
    QTest::newRow("unit_8_characters") << Sorte::Unite << allonge(u"jours"_s, 8) << int(Unite::Jours);
    QTest::newRow("unit_9_characters") << Sorte::Unite << allonge(u"jours"_s, 9) << aucune;
}

void TstEnumNames::readings()
{
    QFETCH(Sorte, sorte);
    QFETCH(QString, texte);
    QFETCH(int, valeur);
    QCOMPARE(lire(sorte, texte), valeur);
}

// The names a refusal lists: each value once, by its name, in the table's order.
void TstEnumNames::names_for_a_message()
{
    QCOMPARE(listeDesNoms(nomsRegle), u"calendaires, ouvres ou ouvrables"_s);
    QCOMPARE(listeDesNoms(nomsDistance), u"aucune, outre-mer ou etranger"_s);
    QCOMPARE(listeDesNoms(nomsUnite), u"jours, mois ou ans"_s);
    constexpr std::array<NomEnum<Essai>, 3> deux{{{Essai::Un, u"un"}, {Essai::Un, u"u"}, {Essai::Deux, u"deux"}}};
    QCOMPARE(listeDesNoms(deux), u"un ou deux"_s);
    constexpr std::array<NomEnum<Essai>, 2> seul{{{Essai::Un, u"un"}, {Essai::Un, u"u"}}};
    QCOMPARE(listeDesNoms(seul), u"un"_s);
}

QTEST_APPLESS_MAIN(TstEnumNames)
#include "tst_enum_names.moc"
