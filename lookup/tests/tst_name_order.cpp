#include "name_key.h"
#include "name_order.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

int signe(int v) { return (v > 0) - (v < 0); }

// Names over a small alphabet in which every pitfall is close at hand:
// plain and accented forms of a letter, both cases, ligatures, separators.
QStringList nomsAuHasard()
{
    const QString alphabet = u"EeÉéÈèËFfOoŒœ -'1Ça"_s;
    QRandomGenerator hasard(2024);
    QStringList noms;
    for (int i = 0; i < 600; ++i) {
        QString nom;
        const int longueur = int(hasard.bounded(1, 6));
        for (int j = 0; j < longueur; ++j)
            nom += alphabet[hasard.bounded(alphabet.size())];
        noms << nom;
    }
    return noms;
}

} // namespace

class TstNameOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pairs_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("ordre");
        QTest::newRow("E_before_É") << u"E"_s << u"É"_s << -1;
        QTest::newRow("É_before_F") << u"É"_s << u"F"_s << -1;
        QTest::newRow("É_names_among_the_E_names") << u"EZZZ"_s << u"ÉA"_s << 1;
        QTest::newRow("é_before_è") << u"É"_s << u"È"_s << -1;
        QTest::newRow("è_before_ê") << u"È"_s << u"Ê"_s << -1;
        QTest::newRow("ê_before_ë") << u"Ê"_s << u"Ë"_s << -1;
        QTest::newRow("Ç_after_C_before_D") << u"Ç"_s << u"D"_s << -1;
        QTest::newRow("Ç_among_the_C") << u"CZ"_s << u"ÇA"_s << 1;
        QTest::newRow("Œ_after_O_and_its_accents") << u"Ô"_s << u"Œ"_s << -1;
        QTest::newRow("Œ_before_P") << u"Œ"_s << u"P"_s << -1;
        QTest::newRow("case_ignored") << u"paris"_s << u"PARIS"_s << 0;
        QTest::newRow("accented_case_ignored") << u"écouis"_s << u"ÉCOUIS"_s << 0;
        QTest::newRow("ligature_case_ignored") << u"cœur"_s << u"CŒUR"_s << 0;
        QTest::newRow("a_name_before_its_longer_names") << u"SAINT-DENIS"_s << u"SAINT-DENIS-LÈS-BOURG"_s << -1;
        QTest::newRow("hyphen_before_letters") << u"SAINT-DENIS"_s << u"SAINTE-MARIE"_s << -1;
        QTest::newRow("space_before_hyphen") << u"LA ROCHE"_s << u"LA-ROCHE"_s << -1;
        QTest::newRow("apostrophe_before_letters") << u"L'ISLE"_s << u"LA"_s << -1;
        QTest::newRow("digits_before_letters") << u"LES 2 EGLISES"_s << u"LES ABRETS"_s << -1;
        QTest::newRow("numbers_as_numbers") << u"PARIS 2E"_s << u"PARIS 10E"_s << -1;
        QTest::newRow("numbers_as_numbers_ending_otherwise") << u"PARIS 1ER"_s << u"PARIS 10E"_s << -1;
        QTest::newRow("empty_first") << QString() << u"A"_s << -1;
        QTest::newRow("the_same") << u"ÉVREUX"_s << u"ÉVREUX"_s << 0;
        QTest::newRow("same_key_other_capitals_not_equal") << u"L-ISLE"_s << u"L\u2010ISLE"_s << -1;
    }

    void pairs()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, ordre);
        QCOMPARE(signe(dravin::comparerNoms(a, b)), ordre);
        QCOMPARE(signe(dravin::comparerNoms(b, a)), -ordre);
    }

    // What the commune scan relies on: walking the names in key order from
    // the first, leaping where cleSuivante says, meets every name that a
    // typed text matches, and in that order.
    void leaping_walk_meets_every_match()
    {
        QList<QByteArray> cles;
        for (const QString &nom : nomsAuHasard())
            cles << dravin::cleTri(dravin::majuscules(nom));
        std::sort(cles.begin(), cles.end());
        QStringList tapes = nomsAuHasard();
        for (const QString &nom : nomsAuHasard()) {
            for (qsizetype n = 1; n <= nom.size(); ++n)
                tapes << nom.left(n) << nom.left(n).toLower() << nom.left(n) + u' ';
        }
        for (const QString &tape : std::as_const(tapes)) {
            const QByteArray cle = dravin::cleRecherche(tape);
            if (cle.isEmpty())
                continue;
            QList<QByteArray> parWalk, partout;
            for (const QByteArray &c : std::as_const(cles)) {
                if (dravin::correspond(c, cle))
                    partout << c;
            }
            auto i = cles.cbegin();
            while (i != cles.cend()) {
                if (dravin::correspond(*i, cle)) {
                    parWalk << *i++;
                    continue;
                }
                const std::optional<QByteArray> suivante = dravin::cleSuivante(*i, cle);
                if (!suivante)
                    break;
                QVERIFY(*suivante > *i);
                i = std::lower_bound(i, cles.cend(), *suivante);
            }
            QVERIFY2(
                parWalk == partout,
                qPrintable(u"« %1 »: %2 by the walk, %3 in all"_s.arg(tape).arg(parWalk.size()).arg(partout.size())));
        }
    }

    // The base's indexes order the stored keys byte by byte: that order is
    // the name order wherever the keys differ.
    void keys_agree_with_text()
    {
        const QStringList noms = nomsAuHasard().mid(0, 150);
        for (const QString &a : noms) {
            const QByteArray ka = dravin::cleTriNombres(dravin::cleTri(a));
            for (const QString &b : noms) {
                const QByteArray kb = dravin::cleTriNombres(dravin::cleTri(b));
                if (ka != kb)
                    QCOMPARE(signe(QByteArrayView(ka).compare(kb)), signe(dravin::comparerNoms(a, b)));
                else
                    QCOMPARE(signe(dravin::comparerNoms(a, b)),
                             signe(dravin::majuscules(a).compare(dravin::majuscules(b))));
            }
        }
    }

    void capitals_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("capitales");
        QTest::newRow("accents_kept") << u"l'abergement-clémenciat"_s << u"L'ABERGEMENT-CLÉMENCIAT"_s;
        QTest::newRow("ligature") << u"cœuvres"_s << u"CŒUVRES"_s;
        QTest::newRow("i_stays_I") << u"isle"_s << u"ISLE"_s;
        QTest::newRow("ÿ") << u"l'haÿ-les-roses"_s << u"L'HAŸ-LES-ROSES"_s;
    }

    void capitals()
    {
        QFETCH(QString, texte);
        QTEST(dravin::majuscules(texte), "capitales");
    }
};

QTEST_GUILESS_MAIN(TstNameOrder)
#include "tst_name_order.moc"
