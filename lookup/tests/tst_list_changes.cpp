// What changed between two vintages of communes.csv: the comparison, its
// text, and dravin-compare on two small lists.
#include "list_changes.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "code|ville|commune|département" for each line.
QList<dravin::Commune> lignes(const QStringList &textes)
{
    QList<dravin::Commune> communes;
    for (const QString &t : textes) {
        const QStringList c = t.split(u'|');
        communes.append({.dravinal = c[0], .ville = c[1], .nodepartement = c[3], .commune = c[2]});
    }
    return communes;
}

QStringList textes(const QList<dravin::Commune> &communes)
{
    QStringList t;
    for (const dravin::Commune &c : communes)
        t << QStringList{c.dravinal, c.ville, c.commune, c.nodepartement}.join(u'|');
    return t;
}

} // namespace

class TstListChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QStringList>("ajoutees");
        QTest::addColumn<QStringList>("retirees");
        QTest::addColumn<QStringList>("renommees"); // "old line > new line"

        const QString bourg = u"01000|BOURG-EN-BRESSE||01"_s;
        QTest::newRow("same_lines_in_another_order")
            << QStringList{bourg, u"21000|DIJON||21"_s} << QStringList{u"21000|DIJON||21"_s, bourg} << QStringList()
            << QStringList() << QStringList();
        QTest::newRow("commune_added_and_removed")
            << QStringList{bourg, u"21000|DIJON||21"_s} << QStringList{bourg, u"75001|PARIS 1ER ARRONDISSEMENT||75"_s}
            << QStringList{u"75001|PARIS 1ER ARRONDISSEMENT||75"_s} << QStringList{u"21000|DIJON||21"_s}
            << QStringList();
        // One line out and one in, same code, department and kind.
        QTest::newRow("commune_renamed") << QStringList{bourg, u"71350|VERDUN-SUR-LE-DOUBS||71"_s}
                                         << QStringList{u"71350|VERDUN-CIEL||71"_s, bourg} << QStringList()
                                         << QStringList()
                                         << QStringList{u"71350|VERDUN-SUR-LE-DOUBS||71 > 71350|VERDUN-CIEL||71"_s};
        QTest::newRow("renamed_under_each_of_its_codes")
            << QStringList{u"52100|A||52"_s, u"52200|A||52"_s} << QStringList{u"52100|B||52"_s, u"52200|B||52"_s}
            << QStringList() << QStringList()
            << QStringList{u"52100|A||52 > 52100|B||52"_s, u"52200|A||52 > 52200|B||52"_s};
        // The current commune of a former one renamed: the line shows it.
        QTest::newRow("former_commune_of_a_renamed_commune")
            << QStringList{u"52220|MONTIER-EN-DER|LA PORTE DU DER|52"_s}
            << QStringList{u"52220|MONTIER-EN-DER|LA PORTE-DU-DER|52"_s} << QStringList() << QStringList()
            << QStringList{u"52220|MONTIER-EN-DER|LA PORTE DU DER|52 > 52220|MONTIER-EN-DER|LA PORTE-DU-DER|52"_s};
        // Two communes of one code merged under a new name: which one was
        // renamed cannot be told.
        QTest::newRow("two_merged_into_a_new_name")
            << QStringList{u"72220|SAINT-GERVAIS-EN-BELIN||72"_s, u"72220|LAIGNÉ-EN-BELIN||72"_s}
            << QStringList{u"72220|LAIGNÉ-SAINT-GERVAIS||72"_s} << QStringList{u"72220|LAIGNÉ-SAINT-GERVAIS||72"_s}
            << QStringList{u"72220|SAINT-GERVAIS-EN-BELIN||72"_s, u"72220|LAIGNÉ-EN-BELIN||72"_s} << QStringList();
        // A commune that became a former commune of another is no new name.
        QTest::newRow("commune_become_a_former_one")
            << QStringList{u"21000|DIJON||21"_s, u"21560|ARC||21"_s}
            << QStringList{u"21000|DIJON||21"_s, u"21560|ARC|DIJON|21"_s} << QStringList{u"21560|ARC|DIJON|21"_s}
            << QStringList{u"21560|ARC||21"_s} << QStringList();
        // The same line in another department is another line.
        QTest::newRow("department_changed")
            << QStringList{u"05110|CLARET||05"_s} << QStringList{u"05110|CLARET||04"_s}
            << QStringList{u"05110|CLARET||04"_s} << QStringList{u"05110|CLARET||05"_s} << QStringList();
        // A line held twice counts twice.
        QTest::newRow("one_of_two_copies_removed")
            << QStringList{bourg, bourg} << QStringList{bourg} << QStringList() << QStringList{bourg} << QStringList();
        QTest::newRow("from_nothing") << QStringList() << QStringList{bourg} << QStringList{bourg} << QStringList()
                                      << QStringList();
    }
    void compare()
    {
        QFETCH(QStringList, avant);
        QFETCH(QStringList, apres);
        const dravin::Changements c = dravin::comparerListes(lignes(avant), lignes(apres));
        QCOMPARE(c.avant, avant.size());
        QCOMPARE(c.apres, apres.size());
        QTEST(textes(c.ajoutees), "ajoutees");
        QTEST(textes(c.retirees), "retirees");
        QStringList renommees;
        for (const auto &[ancienne, nouvelle] : c.renommees)
            renommees << textes({ancienne}).front() + u" > "_s + textes({nouvelle}).front();
        QTEST(renommees, "renommees");
    }

    // The first lines of each part, then how many more.
    void text_of_the_changes()
    {
        const dravin::Changements c = dravin::comparerListes(
            lignes({u"71350|VERDUN-SUR-LE-DOUBS||71"_s}),
            lignes({u"71350|VERDUN-CIEL||71"_s, u"21000|DIJON||21"_s, u"21560|ARC|DIJON|21"_s, u"75001|P||75"_s}));
        QCOMPARE(dravin::texteChangements(c, 2),
                 u"Lignes : 1 avant, 4 après.\n"
                 "3 lignes ajoutées :\n"
                 "  21000 DIJON, dép. 21\n"
                 "  21560 ARC (DIJON), dép. 21\n"
                 "  … et 1 de plus\n"
                 "0 ligne retirée.\n"
                 "1 ligne renommée :\n"
                 "  71350 VERDUN-SUR-LE-DOUBS → VERDUN-CIEL, dép. 71\n"_s);
    }

    // dravin-compare on two lists, their columns found by name; a list it
    // cannot read is named.
    void program_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur"); // found in stderr
        const QString donnees = QString::fromUtf8(TEST_DATA);
        QTest::newRow("two_vintages")
            << donnees + u"/communes_before.csv"_s << donnees + u"/communes_after.csv"_s << 0
            << u"Lignes : 7 avant, 7 après.\n"
               "2 lignes ajoutées :\n"
               "  72220 LAIGNÉ-SAINT-GERVAIS, dép. 72\n"
               "  75001 PARIS 1ER ARRONDISSEMENT, dép. 75\n"
               "2 lignes retirées :\n"
               "  72220 SAINT-GERVAIS-EN-BELIN, dép. 72\n"
               "  72220 LAIGNÉ-EN-BELIN, dép. 72\n"
               "3 lignes renommées :\n"
               "  52220 LA PORTE DU DER → LA PORTE-DU-DER, dép. 52\n"
               "  52220 MONTIER-EN-DER (LA PORTE DU DER) → MONTIER-EN-DER (LA PORTE-DU-DER), dép. 52\n"
               "  71350 VERDUN-SUR-LE-DOUBS → VERDUN-CIEL, dép. 71\n"_s
            << QString();
        QTest::newRow("missing_list") << donnees + u"/communes_before.csv"_s << donnees + u"/nulle_part.csv"_s << 1
                                      << QString() << u"nulle_part.csv"_s;
        QTest::newRow("list_without_a_column")
            << donnees + u"/communes_before.csv"_s << donnees + u"/../../data/departments.csv"_s << 1 << QString()
            << u"il manque la colonne « dravinal »"_s;
    }
    void program()
    {
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        QProcess p;
        p.start(QString::fromUtf8(DRAVIN_COMPARE), {avant, apres});
        QVERIFY(p.waitForFinished(30000));
        const QString recue = QString::fromUtf8(p.readAllStandardError());
        QTEST(p.exitCode(), "code");
        QTEST(QString::fromUtf8(p.readAllStandardOutput()), "sortie");
        QFETCH(QString, erreur);
        QVERIFY2(recue.contains(erreur), qPrintable(recue));
    }
};

QTEST_GUILESS_MAIN(TstListChanges)
#include "tst_list_changes.moc"
