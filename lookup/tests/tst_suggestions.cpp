#include "base_fixture.h"
#include "database.h"
#include "suggestions.h"
#include "test_results.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TstSuggestions : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    std::optional<dravin::Base> base;
    std::optional<dravin::NomsProches> noms;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        auto o = dravin::ouvrirbase(ecrireFixture(dossier));
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        base.emplace(std::move(*o));
        auto lus = dravin::NomsProches::lire(*base);
        QVERIFY2(lus.ok(), qPrintable(messageErreur(lus)));
        noms.emplace(std::move(*lus));
    }

    void distance_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("distance"); // with a bound of 2: 3 is "more than 2"

        QTest::newRow("same") << QByteArray("MARSEILLE") << QByteArray("MARSEILLE") << 0;
        QTest::newRow("both_empty") << QByteArray() << QByteArray() << 0;
        QTest::newRow("one_empty") << QByteArray() << QByteArray("PAU") << 3;
        QTest::newRow("dropped") << QByteArray("MARSEILE") << QByteArray("MARSEILLE") << 1;
        QTest::newRow("added_at_the_end") << QByteArray("DIJONS") << QByteArray("DIJON") << 1;
        QTest::newRow("first_dropped") << QByteArray("IJON") << QByteArray("DIJON") << 1;
        QTest::newRow("replaced") << QByteArray("DIJIN") << QByteArray("DIJON") << 1;
        QTest::newRow("swapped") << QByteArray("DJION") << QByteArray("DIJON") << 1;
        QTest::newRow("swapped_last_two") << QByteArray("DIJNO") << QByteArray("DIJON") << 1;
        QTest::newRow("swapped_first_two") << QByteArray("IDJON") << QByteArray("DIJON") << 1;
        QTest::newRow("two_swaps") << QByteArray("IDJNO") << QByteArray("DIJON") << 2;
        QTest::newRow("dropped_and_replaced") << QByteArray("MONTPELIEZ") << QByteArray("MONTPELLIER") << 2;
        QTest::newRow("three_slips") << QByteArray("MONTPELIEZS") << QByteArray("MONTPELLIER") << 3;
        QTest::newRow("lengths_three_apart") << QByteArray("PAUXXX") << QByteArray("PAU") << 3;
        QTest::newRow("far_in_the_middle_near_at_the_end") << QByteArray("ABCXYZDEF") << QByteArray("ABCDEF") << 3;
        // The alignment a loose band would lose: all slips at one end.
        QTest::newRow("two_added_in_front") << QByteArray("XXDIJON") << QByteArray("DIJON") << 2;
        QTest::newRow("two_dropped_at_the_end") << QByteArray("DIJ") << QByteArray("DIJON") << 2;
    }

    void distance()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, distance);
        QCOMPARE(dravin::distanceBornee(a, b, 2), distance);
        QCOMPARE(dravin::distanceBornee(b, a, 2), distance);
    }

    void proches_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("lignes"); // the names' lines, nearest name first

        QTest::newRow("letter_dropped") << u"marseile 1er arrondissement"_s
                                        << QStringList{u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s};
        QTest::newRow("letters_swapped") << u"djion"_s << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s};
        QTest::newRow("letter_missing_from_saint") << u"sant-etienne"_s << QStringList{u"42000 SAINT-ÉTIENNE"_s};
        QTest::newRow("st_read_saint") << u"st etiene"_s << QStringList{u"42000 SAINT-ÉTIENNE"_s};
        QTest::newRow("words_run_together") << u"saintetienne"_s << QStringList{u"42000 SAINT-ÉTIENNE"_s};
        QTest::newRow("words_split") << u"basse ter re"_s << QStringList{u"97100 BASSE-TERRE"_s};
        QTest::newRow("article_left_out") << u"isle-adam"_s << QStringList{u"95290 L'ISLE-ADAM"_s};
        QTest::newRow("article_left_out_and_a_slip") << u"porte du dr"_s << QStringList{u"52220 LA PORTE DU DER"_s};
        // One name, however its lines are written: EVREUX and ÉVREUX. Then
        // ÉTRETAT, whose beginning ETRE is two letters away.
        QTest::newRow("accents_make_one_name_whole_names_first")
            << u"evrex"_s << QStringList{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"76790 ÉTRETAT"_s};
        // The search finds names by their beginnings, and so do the slips.
        QTest::newRow("beginning_with_a_slip")
            << u"marseile 1"_s << QStringList{u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s};
        QTest::newRow("four_letters_one_slip") << u"dijn"_s << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s};
        QTest::newRow("four_letters_two_slips") << u"djno"_s << QStringList{};
        QTest::newRow("two_letters_are_too_few") << u"dj"_s << QStringList{};
        // A former commune is found by its own name.
        QTest::newRow("former_commune") << u"montier-en-dr"_s
                                        << QStringList{u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s};
        // Nearest first, then the dictionary: ECOUEN and ÉCOUIS are a letter
        // away each, ÉZY two.
        QTest::newRow("nearest_first_then_dictionary_order")
            << u"ecoues"_s << QStringList{u"95440 ECOUEN"_s, u"27440 ÉCOUIS"_s};
        QTest::newRow("found_name_itself_first") << u"ecouen"_s << QStringList{u"95440 ECOUEN"_s, u"27440 ÉCOUIS"_s};
        QTest::newRow("three_slips_are_too_many") << u"marsxxxe 1er arrondissement"_s << QStringList{};
        QTest::newRow("nothing_near") << u"xyzxyzxyz"_s << QStringList{};
        QTest::newRow("separators_only") << u" - ' "_s << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void proches()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, lignes);
        QCOMPARE(dravin::textes(dravin::lignesProches(noms->proches(texte))), lignes);
    }

    // The walk of the keys, its shared rows and the keys it passes over
    // together, against each name compared on its own: every slip of every
    // name of the fixture finds the same names at the same distances.
    void walk_finds_what_each_name_compared_alone_finds()
    {
        // The names' keys without separators (and without their article),
        // with their lines, straight from the base.
        struct Nom {
            QList<QByteArray> cles;
            QStringList lignes;
        };
        QList<Nom> tous;
        QByteArray precedente;
        const auto parcours = base->parcourirOctets(dravin::Index::Iville, {}, [&](const dravin::LigneOctets &l) {
            const QByteArray cle = l.cle.first(l.cle.indexOf('\0')).toByteArray();
            if (tous.isEmpty() || cle != precedente) {
                Nom nom;
                nom.cles.append(QByteArray(cle).replace(' ', QByteArray()));
                for (QByteArrayView article : {"LE ", "LA ", "LES ", "L "}) {
                    if (cle.startsWith(article)) {
                        nom.cles.append(cle.sliced(article.size()).replace(' ', QByteArray()));
                        break;
                    }
                }
                tous.append(nom);
            }
            precedente = cle;
            tous.last().lignes.append(QString::fromUtf8(l.ligne));
            return true;
        });
        QVERIFY2(parcours, qPrintable(messageErreur(parcours)));

        const auto seuls = [&](const QByteArray &texte) {
            const int borne = dravin::borneProches(texte.size());
            QStringList trouves;
            for (const Nom &nom : std::as_const(tous)) {
                int meilleure = borne + 1;
                for (const QByteArray &cle : nom.cles) {
                    for (qsizetype longueur = 0; longueur <= cle.size(); ++longueur)
                        meilleure = qMin(meilleure, dravin::distanceBornee(texte, cle.first(longueur), borne));
                }
                if (borne > 0 && meilleure <= borne) {
                    for (const QString &ligne : nom.lignes)
                        trouves.append(QString::number(meilleure) + u' ' + ligne);
                }
            }
            trouves.sort();
            return trouves;
        };
        const auto parLaMarche = [&](const QByteArray &texte) {
            QStringList trouves;
            for (const dravin::NomProche &nom : noms->proches(QString::fromLatin1(texte), 1000)) {
                for (const dravin::LigneTrouvee &ligne : nom.lignes)
                    trouves.append(QString::number(nom.distance) + u' ' + ligne.texte);
            }
            trouves.sort();
            return trouves;
        };

        QVERIFY(!tous.isEmpty());
        for (const Nom &nom : std::as_const(tous)) {
            const QByteArray &cle = nom.cles.first();
            QList<QByteArray> fautes{cle, cle + "XY", cle.first(cle.size() / 2)};
            for (qsizetype i = 0; i < cle.size(); ++i) {
                fautes.append(QByteArray(cle).remove(i, 1));
                fautes.append(QByteArray(cle).insert(i, 'E'));
                fautes.append(QByteArray(cle).replace(i, 1, "A"));
                if (i + 1 < cle.size())
                    fautes.append(QByteArray(cle).remove(i, 1).insert(i + 1, cle[i]));
                if (i + 2 < cle.size())
                    fautes.append(QByteArray(cle).remove(i, 2));
            }
            for (const QByteArray &texte : std::as_const(fautes)) {
                QCOMPARE(parLaMarche(texte), seuls(texte));
            }
        }
    }

    // Of two names a letter away, the one that differs only by a letter
    // doubled or not comes first, whatever the dictionary says.
    void doubled_letter_slip_first_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("lignes");

        QTest::newRow("letter_undoubled")
            << u"montpelier"_s << QStringList{u"34000 MONTPELLIER"_s, u"26120 MONTÉLIER"_s};
        QTest::newRow("letter_doubled") << u"montellier"_s << QStringList{u"26120 MONTÉLIER"_s, u"34000 MONTPELLIER"_s};
    }

    void doubled_letter_slip_first()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, lignes);
        QTemporaryDir autre;
        auto o = dravin::ouvrirbase(
            ecrireFixture(autre, u"dravin.mdb"_s,
                          {{u"26120"_s, u"MONTÉLIER"_s, u"26"_s, {}}, {u"34000"_s, u"MONTPELLIER"_s, u"34"_s, {}}}));
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        const auto lus = dravin::NomsProches::lire(*o);
        QVERIFY2(lus.ok(), qPrintable(messageErreur(lus)));
        QCOMPARE(dravin::textes(dravin::lignesProches(lus->proches(texte))), lignes);
    }

    void lines_keep_their_departments()
    {
        const QList<dravin::NomProche> p = noms->proches(u"pary-vieille-poste"_s);
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.first().distance, 1);
        QCOMPARE(p.first().lignes, (QList<dravin::LigneTrouvee>{{u"94390 PARAY-VIEILLE-POSTE"_s, u"91"_s}}));
    }

    void no_more_names_than_asked()
    {
        QCOMPARE(dravin::textes(dravin::lignesProches(noms->proches(u"ecoues"_s, 1))), QStringList{u"95440 ECOUEN"_s});
        QVERIFY(noms->proches(u"ecoues"_s, 0).isEmpty());
    }

    void damage_met_while_reading_is_told()
    {
        QTemporaryDir autre;
        const QString chemin = ecrireFixture(autre);
        abimerLigne(chemin, u"21000 DIJON"_s);
        auto o = dravin::ouvrirbase(chemin);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        const auto lus = dravin::NomsProches::lire(*o);
        QVERIFY(!lus.ok());
        QVERIFY2(lus.erreur().message.contains(QDir::toNativeSeparators(chemin)), qPrintable(lus.erreur().message));
    }
};

QTEST_GUILESS_MAIN(TstSuggestions)
#include "tst_suggestions.moc"
