// dravin-mkdb [--sources SOURCES.csv] COMMUNES.csv DEPARTEMENTS.csv SORTIE.mdb
// Builds the postal-code base from the two lists, after checking the key
// conventions the lookup relies on, with the list of the data's sources when
// given. Any fault stops the build with the rows at fault and leaves no base
// behind.
#include "base_builder.h"
#include "csv_file.h"
#include "standard_streams.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// UTF-8, as every text of the tools; shown as text in a Windows console.
void dire(const QString &texte) { talvanie::ecrireErreur(texte.toUtf8() + '\n'); }

} // namespace

int main(int argc, char **argv)
{
    using dravin::lireCsv;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    QString cheminSources;
    if (arguments.size() == 5 && arguments[0] == u"--sources"_s) {
        cheminSources = arguments[1];
        arguments.remove(0, 2);
    }
    if (arguments.size() != 3) {
        dire(u"usage : dravin-mkdb [--sources SOURCES.csv] COMMUNES.csv DEPARTEMENTS.csv SORTIE.mdb"_s);
        return 2;
    }
    const QString &cheminCommunes = arguments[0];
    const QString &cheminDepartements = arguments[1];
    const QString &sortie = arguments[2];

    QList<dravin::Source> sources;
    if (!cheminSources.isEmpty()) {
        const auto lues = lireCsv(cheminSources, 6);
        if (!lues) {
            dire(lues.erreur().message);
            return 1;
        }
        if (lues->value(0)
            != QStringList{u"paquet"_s, u"version"_s, u"millesime"_s, u"donnees"_s, u"licence"_s, u"producteur"_s}) {
            dire(
                u"%1 : en-tête attendu : « paquet,version,millesime,donnees,licence,producteur »"_s.arg(cheminSources));
            return 1;
        }
        for (qsizetype i = 1; i < lues->size(); ++i) {
            const QStringList &l = (*lues)[i];
            if (l[0].isEmpty() || l[1].isEmpty()) {
                dire(u"%1, source %2 : le paquet et sa version sont à donner"_s.arg(cheminSources).arg(i));
                return 1;
            }
            sources.append({.paquet = l[0],
                            .version = l[1],
                            .millesime = l[2],
                            .donnees = l[3],
                            .licence = l[4],
                            .producteur = l[5]});
        }
    }

    const auto luesCommunes = lireCsv(cheminCommunes, 5);
    if (!luesCommunes) {
        dire(luesCommunes.erreur().message);
        return 1;
    }
    const auto luesDepartements = lireCsv(cheminDepartements, 3);
    if (!luesDepartements) {
        dire(luesDepartements.erreur().message);
        return 1;
    }
    const QList<QStringList> &lignesCommunes = *luesCommunes;
    const QList<QStringList> &lignesDepartements = *luesDepartements;
    if (lignesCommunes.value(0)
            != QStringList{u"dravinal"_s, u"ville"_s, u"commune"_s, u"nodepartement"_s, u"code_incertain"_s}
        || lignesDepartements.value(0) != QStringList{u"nodepartement"_s, u"département"_s, u"prefecture"_s}) {
        dire(u"en-têtes attendus : « dravinal,ville,commune,nodepartement,code_incertain » et"
             " « nodepartement,département,prefecture »"_s);
        return 1;
    }
    QList<dravin::Commune> communes;
    QStringList fautes;
    for (qsizetype i = 1; i < lignesCommunes.size(); ++i) {
        const QStringList &l = lignesCommunes[i];
        // code_incertain: empty, or 1 for a line whose code is its current commune's.
        if (!l[4].isEmpty() && l[4] != u"1"_s)
            fautes << u"commune %1 (« %2 %3 ») : code_incertain vaut « %4 » au lieu de rien ou 1"_s.arg(
                QString::number(i), l[0], l[1], l[4]);
        communes.append(
            {.dravinal = l[0], .ville = l[1], .nodepartement = l[3], .commune = l[2], .codeIncertain = l[4] == u"1"_s});
    }
    QList<dravin::Departement> departements;
    for (qsizetype i = 1; i < lignesDepartements.size(); ++i) {
        const QStringList &l = lignesDepartements[i];
        departements.append({.nodepartement = l[0], .departement = l[1], .prefecture = l[2]});
    }

    fautes << dravin::verifierConventions(communes, departements);
    if (!fautes.isEmpty()) {
        dire(u"%1, %2 : %3 faute(s) ; les rangs comptent les lignes de données, en-tête exclu :"_s.arg(
            cheminCommunes, cheminDepartements, QString::number(fautes.size())));
        for (const QString &faute : fautes)
            dire(u"  "_s + faute);
        return 1;
    }
    if (const auto ecrite = dravin::ecrireBase(sortie, communes, departements, sources); !ecrite) {
        dire(ecrite.erreur().message);
        return 1;
    }
    return 0;
}
