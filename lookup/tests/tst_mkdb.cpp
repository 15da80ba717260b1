#include "database.h"
#include "search.h"
#include "test_results.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// dravin-mkdb, the build step that turns the two lists into the base.
class TstMkdb : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;

    QString ecrire(const QString &nom, const QByteArray &octets)
    {
        QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
            qFatal("cannot write %s", qPrintable(chemin));
        return chemin;
    }

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<QByteArray>("communes");
        QTest::addColumn<QByteArray>("departements");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("messages"); // each found in stderr

        const QByteArray deps = "nodepartement,département,prefecture\r\n13,BOUCHES-DU-RHÔNE,MARSEILLE\r\n"
                                "988,PACIFIQUE,\"MATA-UTU, PAPEETE ou NOUMÉA\"\r\n";
        QTest::newRow("good_lists_crlf_and_quotes") << QByteArray(
            "\xEF\xBB\xBF"
            "dravinal,ville,commune,nodepartement,code_incertain\n13001,\"MARSEILLE 1ER \"\"A\"\"\",,13,\n"
            "98800,NOUMÉA,,988,\n98800,VALLÉE-DU-TIR,NOUMÉA,988,\n98800,DUMBÉA-SUR-MER,NOUMÉA,988,1\n"
            "20000,AJACCIO,,2A,") << deps << 0 << QStringList();
        QTest::newRow("offending_rows_named")
            << QByteArray("dravinal,ville,commune,nodepartement,code_incertain\n13001,MARSEILLE,,13,\n1300,X,,13,\n"
                          "14000,CAEN,,14,\n13002,marseille,,13,\n13003,X,,13,1\n13004,Y,MARSEILLE,13,oui\n")
            << deps << 1
            << QStringList{u"« 1300 X »"_s, u"aucun département numéroté « 14 »"_s, u"« 13002 marseille »"_s,
                           u"« 13003 X ») : un code à vérifier sans la commune actuelle"_s,
                           u"commune 6 (« 13004 Y ») : code_incertain vaut « oui »"_s};
        QTest::newRow("wrong_field_count")
            << QByteArray("dravinal,ville,commune,nodepartement,code_incertain\n13001,A,B,13\n") << deps << 1
            << QStringList{u"ligne 2 : 4 champs au lieu de 5"_s};
        // The lists of before the codes to check.
        QTest::newRow("header_of_four_fields") << QByteArray("dravinal,ville,commune,nodepartement\n13001,A,,13\n")
                                               << deps << 1 << QStringList{u"ligne 1 : 4 champs au lieu de 5"_s};
        QTest::newRow("wrong_header") << QByteArray("code,nom,commune,departement,incertain\n13001,A,,13,\n") << deps
                                      << 1 << QStringList{u"en-têtes attendus"_s};
        QTest::newRow("unclosed_quote") << QByteArray(
            "dravinal,ville,commune,nodepartement,code_incertain\n13001,\"A\n")
                                        << deps << 1 << QStringList{u"guillemet non fermé"_s};
        QTest::newRow("not_utf8") << QByteArray(
            "dravinal,ville,commune,nodepartement,code_incertain\n13001,\xC9VREUX,,13,\n")
                                  << deps << 1 << QStringList{u"pas en UTF-8"_s};
    }

    void build()
    {
        QFETCH(QByteArray, communes);
        QFETCH(QByteArray, departements);
        QFETCH(int, code);
        QFETCH(QStringList, messages);
        const QString sortie = dossier.filePath(u"sortie.mdb"_s);
        QFile::remove(sortie);
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_MKDB),
                {ecrire(u"c.csv"_s, communes), ecrire(u"d.csv"_s, departements), sortie});
        QVERIFY(p.waitForFinished(30000));
        const QString erreur = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), code);
        for (const QString &m : messages)
            QVERIFY2(erreur.contains(m), qPrintable(erreur));
        QCOMPARE(QFile::exists(sortie), code == 0);
        if (code == 0) {
            auto o = dravin::ouvrirbase(sortie);
            QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
            QCOMPARE(dravin::textes(dravin::rechercher(*o, u"1"_s, QString())->lignes),
                     QStringList{u"13001 MARSEILLE 1ER \"A\""_s});
            // A former commune's line shows its current commune; a code to
            // check, the current commune first.
            QCOMPARE(dravin::rechercher(*o, u"988"_s, QString())->lignes,
                     (QList<dravin::LigneTrouvee>{{u"98800 DUMBÉA-SUR-MER (NOUMÉA : CODE À VÉRIFIER)"_s, u"988"_s},
                                                  {u"98800 NOUMÉA"_s, u"988"_s},
                                                  {u"98800 VALLÉE-DU-TIR (NOUMÉA)"_s, u"988"_s}}));
            QCOMPARE(dravin::textes(dravin::rechercher(*o, QString(), u"dumbea"_s)->lignes),
                     QStringList{u"98800 DUMBÉA-SUR-MER (NOUMÉA : CODE À VÉRIFIER)"_s});
            const auto d = o->departement(u"988"_s);
            QVERIFY2(d && *d, qPrintable(messageErreur(d)));
            QCOMPARE((*d)->prefecture, u"MATA-UTU, PAPEETE ou NOUMÉA"_s);
            // Without --sources, the base lists none.
            QCOMPARE(o->sources()->size(), 0);
        }
    }

    // --sources: the list stored in the base, in its order; a list that is
    // not one stops the build.
    void sources_data()
    {
        QTest::addColumn<QByteArray>("sources");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("lues"); // "paquet version millésime | producteur", or the message
        const QByteArray entete = "paquet,version,millesime,donnees,licence,producteur\n";
        QTest::newRow("listed") << entete
                + "@etalab/decoupage-administratif,6.0.0,2026,COG,Licence Ouverte,"
                  "\"INSEE, La Poste\"\ncodes-postaux,4.1.2,,codes postaux,MIT,BAN\n"
                                << 0
                                << QStringList{u"@etalab/decoupage-administratif 6.0.0 2026 | INSEE, La Poste"_s,
                                               u"codes-postaux 4.1.2  | BAN"_s};
        QTest::newRow("header_only") << entete << 0 << QStringList();
        QTest::newRow("wrong_header") << QByteArray("paquet,version,annee,donnees,licence,producteur\n") << 1
                                      << QStringList{u"en-tête attendu"_s};
        QTest::newRow("version_missing") << entete + "codes-postaux,,,codes postaux,MIT,BAN\n"
                                         << 1 << QStringList{u"source 1 : le paquet et sa version sont à donner"_s};
        QTest::newRow("wrong_field_count") << entete + "codes-postaux,4.1.2\n"
                                           << 1 << QStringList{u"ligne 2 : 2 champs au lieu de 6"_s};
    }
    void sources()
    {
        QFETCH(QByteArray, sources);
        QFETCH(int, code);
        QFETCH(QStringList, lues);
        const QString sortie = dossier.filePath(u"sources.mdb"_s);
        QFile::remove(sortie);
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_MKDB),
                {u"--sources"_s, ecrire(u"s.csv"_s, sources),
                 ecrire(u"c.csv"_s, "dravinal,ville,commune,nodepartement,code_incertain\n13001,MARSEILLE,,13,\n"),
                 ecrire(u"d.csv"_s, "nodepartement,département,prefecture\n13,BOUCHES-DU-RHÔNE,MARSEILLE\n"), sortie});
        QVERIFY(p.waitForFinished(30000));
        const QString erreur = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), code);
        QCOMPARE(QFile::exists(sortie), code == 0);
        if (code != 0) {
            for (const QString &m : lues)
                QVERIFY2(erreur.contains(m), qPrintable(erreur));
            return;
        }
        auto o = dravin::ouvrirbase(sortie);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        const auto listees = o->sources();
        QVERIFY2(listees.ok(), qPrintable(messageErreur(listees)));
        QStringList textes;
        for (const dravin::Source &s : *listees)
            textes << u"%1 %2 %3 | %4"_s.arg(s.paquet, s.version, s.millesime, s.producteur);
        QCOMPARE(textes, lues);
    }
};

QTEST_GUILESS_MAIN(TstMkdb)
#include "tst_mkdb.moc"
