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
            u"code officiel géographique de l'INSEE et codes postaux de La Poste"_s,
            u"Licence Ouverte Etalab"_s,
            u"INSEE, La Poste, Etalab"_s};
}

const dravin::Source codesPostaux{
    u"codes-postaux"_s,         u"4.1.2"_s, {}, u"codes postaux et libellés d'acheminement de La Poste"_s, u"MIT"_s,
    u"Base Adresse Nationale"_s};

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
                                    << u"Données : code officiel géographique de l'INSEE et codes postaux de La "
                                       "Poste, millésime 2026 (@etalab/decoupage-administratif 6.0.0, Licence "
                                       "Ouverte Etalab)"_s;
        // The current vintage alone, the other package, then the earlier
        // vintages in one line.
        QTest::newRow("earlier_vintages_in_one_line")
            << QList{decoupage(u"6.0.0"_s, u"2026"_s), codesPostaux, decoupage(u"5.3.0"_s, u"2025"_s),
                     decoupage(u"4.1.0"_s, u"2024"_s), decoupage(u"0.7.0"_s, u"2019"_s)}
            << u"Données :\n"
               "– code officiel géographique de l'INSEE et codes postaux de La Poste, millésime 2026"
               " (@etalab/decoupage-administratif 6.0.0, Licence Ouverte Etalab)\n"
               "– codes postaux et libellés d'acheminement de La Poste (codes-postaux 4.1.2, MIT)\n"
               "– code officiel géographique de l'INSEE et codes postaux de La Poste, millésimes 2025, 2024 et 2019"
               " (@etalab/decoupage-administratif 5.3.0, 4.1.0 et 0.7.0, Licence Ouverte Etalab)"_s;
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
