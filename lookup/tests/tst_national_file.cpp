#include "database.h"
#include "departments.h"
#include "name_order.h"
#include "search.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// dravin.mdb as built from the committed lists.
class TstNationalFile : public QObject
{
    Q_OBJECT

    std::optional<dravin::Base> base;

private Q_SLOTS:
    void initTestCase()
    {
        dravin::OuvertureBase o = dravin::ouvrirbase(QString::fromUtf8(DRAVIN_MDB));
        QVERIFY2(o.base, qPrintable(o.erreur));
        base = std::move(o.base);
    }

    void key_conventions_and_orders()
    {
        static const QRegularExpression cinqChiffres(u"^[0-9]{5}$"_s);
        QSet<QString> sansDepartement;
        qsizetype lignes = 0;
        QString codePrecedent, villePrecedente;
        bool ordre = true;
        const QString erreur = base->parcourir(
            dravin::Index::Idravinal, QString(), [&](const QString &code, const QString &ville) {
                ++lignes;
                if (!cinqChiffres.match(code).hasMatch() || ville.isEmpty() || dravin::majuscules(ville) != ville)
                    sansDepartement.insert(code + u' ' + ville);
                if (!code.startsWith("20"_L1) && !base->departement(dravin::cleDepartement(code)))
                    sansDepartement.insert(code);
                if (code < codePrecedent || (code == codePrecedent && dravin::comparerNoms(villePrecedente, ville) > 0))
                    ordre = false;
                codePrecedent = code;
                villePrecedente = ville;
                return true;
            });
        QCOMPARE(erreur, QString());
        QCOMPARE(sansDepartement, QSet<QString>());
        QVERIFY(ordre);
        QCOMPARE(lignes, 37132);

        qsizetype parNom = 0;
        villePrecedente.clear();
        QCOMPARE(base->parcourir(dravin::Index::Iville, QString(),
                                 [&](const QString &, const QString &ville) {
                                     ++parNom;
                                     if (dravin::comparerNoms(villePrecedente, ville) > 0)
                                         ordre = false;
                                     villePrecedente = ville;
                                     return true;
                                 }),
                 QString());
        QVERIFY(ordre);
        QCOMPARE(parNom, lignes);
    }

    void known_lines()
    {
        QCOMPARE(dravin::rechercher(*base, u"75001"_s, QString()).lignes,
                 QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s});
        QCOMPARE(dravin::rechercher(*base, u"750"_s, QString()).lignes.size(), 20);
        QCOMPARE(dravin::rechercher(*base, u"75116"_s, QString()).lignes,
                 QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s});
        QCOMPARE(dravin::rechercher(*base, u"69"_s, u""_s).lignes.contains(u"69001 LYON 1ER ARRONDISSEMENT"_s), true);
        QCOMPARE(dravin::rechercher(*base, QString(), u"marseille "_s).lignes.size(), 16);
        QVERIFY(dravin::rechercher(*base, QString(), u"l'abergement-clé"_s)
                    .lignes.contains(u"01400 L'ABERGEMENT-CLÉMENCIAT"_s));
    }

    void prefectures_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prefecture");
        QTest::newRow("13") << u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s << u"13"_s << u"BOUCHES-DU-RHÔNE"_s
                            << u"(MARSEILLE)"_s;
        QTest::newRow("01") << u"01400 X"_s << u"01"_s << u"AIN"_s << u"(BOURG-EN-BRESSE)"_s;
        QTest::newRow("75") << u"75001 X"_s << u"75"_s << u"PARIS"_s << u"(PARIS)"_s;
        QTest::newRow("971") << u"97100 X"_s << u"971"_s << u"GUADELOUPE"_s << u"(BASSE-TERRE)"_s;
        QTest::newRow("974") << u"97400 X"_s << u"974"_s << u"LA RÉUNION"_s << u"(SAINT-DENIS)"_s;
        QTest::newRow("976") << u"97600 X"_s << u"976"_s << u"MAYOTTE"_s << u"(MAMOUDZOU)"_s;
        QTest::newRow("975") << u"97500 X"_s << u"975"_s << u"SAINT-PIERRE-ET-MIQUELON"_s << u"(SAINT-PIERRE)"_s;
        QTest::newRow("98") << u"98800 X"_s << u"98"_s << u"COLLECTIVITÉS DU PACIFIQUE"_s
                            << u"(MATA-UTU, PAPEETE ou NOUMÉA)"_s;
        QTest::newRow("20") << u"20000 X"_s << u"2A ou 2B"_s << u"CORSE"_s << u"(AJACCIO ou BASTIA)"_s;
    }

    void prefectures()
    {
        QFETCH(QString, ligne);
        const std::optional<dravin::Panneau> p = dravin::panneauDepartement(*base, ligne);
        QVERIFY(p);
        QTEST(p->numero, "numero");
        QTEST(p->nom, "nom");
        QTEST(p->prefecture, "prefecture");
    }

    void every_department()
    {
        QStringList absents;
        QStringList numeros{u"2A"_s,  u"2B"_s,  u"971"_s, u"972"_s, u"973"_s, u"974"_s,
                            u"975"_s, u"976"_s, u"977"_s, u"978"_s, u"98"_s};
        for (int n = 1; n <= 95; ++n) {
            if (n != 20)
                numeros << u"%1"_s.arg(n, 2, 10, QChar(u'0'));
        }
        for (const QString &numero : std::as_const(numeros)) {
            if (!base->departement(numero))
                absents << numero;
        }
        QCOMPARE(absents, QStringList());
    }
};

QTEST_GUILESS_MAIN(TstNationalFile)
#include "tst_national_file.moc"
