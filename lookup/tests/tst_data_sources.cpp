#include "data_sources.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<dravin::Source>)

namespace {

dravin::Source decoupage(const QString &version, const QString &millesime)
{
    return {u"@etalab/decoupage-administratif"_s,
            version,
            millesime,
            u"code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste"_s,
            u"Licence Ouverte 2.0"_s,
            u"INSEE, La Poste, Etalab"_s};
}

const dravin::Source codesPostaux{u"codes-postaux"_s,
                                  u"4.1.2"_s,
                                  {},
                                  u"codes postaux et libellés d'acheminement tirés du code officiel géographique de "
                                  "l'INSEE et du fichier FIMOCT de la DGFiP"_s,
                                  u"Licence Ouverte 2.0 ; paquet sous licence MIT"_s,
                                  u"INSEE, DGFiP, Base Adresse Nationale"_s};

const dravin::Source laPoste2016{u"codes-postaux"_s,
                                 u"1.0.3"_s,
                                 u"2016"_s,
                                 u"base officielle des codes postaux de La Poste"_s,
                                 u"ODbL 1.0, https://opendatacommons.org/licenses/odbl/1-0/"_s,
                                 u"La Poste"_s};

} // namespace

// The data's sources as the version texts word them.
class TstDataSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texte_data()
    {
        QTest::addColumn<QList<dravin::Source>>("sources");
        QTest::addColumn<QString>("texte");

        QTest::newRow("one_source") << QList{decoupage(u"6.0.0"_s, u"2026"_s)}
                                    << u"Données : code officiel géographique de l'INSEE et base officielle des codes "
                                       "postaux de La Poste, millésime 2026 (@etalab/decoupage-administratif 6.0.0, "
                                       "Licence Ouverte 2.0)"_s;
        // The current vintage alone, the other package, then the earlier
        // vintages in one line.
        QTest::newRow("earlier_vintages_in_one_line")
            << QList{decoupage(u"6.0.0"_s, u"2026"_s), codesPostaux, decoupage(u"5.3.0"_s, u"2025"_s),
                     decoupage(u"4.1.0"_s, u"2024"_s), decoupage(u"1.1.1"_s, u"2021"_s)}
            << u"Données :\n"
               "– code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste, millésime "
               "2026 (@etalab/decoupage-administratif 6.0.0, Licence Ouverte 2.0)\n"
               "– codes postaux et libellés d'acheminement tirés du code officiel géographique de l'INSEE et du "
               "fichier FIMOCT de la DGFiP (codes-postaux 4.1.2, Licence Ouverte 2.0 ; paquet sous licence MIT)\n"
               "– code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste, millésimes "
               "2025, 2024 et 2021 (@etalab/decoupage-administratif 5.3.0, 4.1.0 et 1.1.1, Licence Ouverte 2.0)"_s;
        // A source under the ODbL: the base derived from it is published
        // under the same licence, and says so last.
        QTest::newRow("derived_database")
            << QList{decoupage(u"6.0.0"_s, u"2026"_s), codesPostaux, decoupage(u"5.3.0"_s, u"2025"_s), laPoste2016}
            << u"Données :\n"
               "– code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste, millésime "
               "2026 (@etalab/decoupage-administratif 6.0.0, Licence Ouverte 2.0)\n"
               "– codes postaux et libellés d'acheminement tirés du code officiel géographique de l'INSEE et du "
               "fichier FIMOCT de la DGFiP (codes-postaux 4.1.2, Licence Ouverte 2.0 ; paquet sous licence MIT)\n"
               "– code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste, millésime "
               "2025 (@etalab/decoupage-administratif 5.3.0, Licence Ouverte 2.0)\n"
               "– base officielle des codes postaux de La Poste, millésime 2016 (codes-postaux 1.0.3, ODbL 1.0, "
               "https://opendatacommons.org/licenses/odbl/1-0/)\n"
               "Base de données dérivée de « base officielle des codes postaux de La Poste », publiée sous la même "
               "licence."_s;
        QTest::newRow("none") << QList<dravin::Source>{}
                              << u"Données : sources et millésime inconnus, la base ne les nomme pas."_s;
    }

    void texte()
    {
        QFETCH(QList<dravin::Source>, sources);
        QFETCH(QString, texte);
        QCOMPARE(dravin::texteDonnees(sources), texte);
    }
};

QTEST_GUILESS_MAIN(TstDataSources)
#include "tst_data_sources.moc"
