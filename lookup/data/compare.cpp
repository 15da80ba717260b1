// dravin-compare ANCIEN.csv NOUVEAU.csv
// Tells what changed between two vintages of communes.csv: the lines added,
// removed and renamed, with their counts and the first of each
// (list_changes.h). The columns are found by their header's names; others
// are left aside. Run by scripts/update-data when the data is renewed.
#include "csv_file.h"
#include "list_changes.h"
#include "standard_streams.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

void dire(const QString &texte) { talvanie::ecrireErreur(texte.toUtf8() + '\n'); }

talvanie::Resultat<QList<dravin::Commune>> lireCommunes(const QString &chemin)
{
    const auto lues = dravin::lireCsv(chemin, 0);
    if (!lues)
        return lues.erreur();
    const QStringList entete = lues->value(0);
    QList<qsizetype> colonnes;
    for (const QString &nom : {u"dravinal"_s, u"ville"_s, u"commune"_s, u"nodepartement"_s}) {
        colonnes << entete.indexOf(nom);
        if (colonnes.back() < 0)
            return talvanie::Erreur{u"%1 : il manque la colonne « %2 »"_s.arg(chemin, nom)};
    }
    QList<dravin::Commune> communes;
    for (qsizetype i = 1; i < lues->size(); ++i) {
        const QStringList &l = (*lues)[i];
        communes.append({.dravinal = l[colonnes[0]],
                         .ville = l[colonnes[1]],
                         .nodepartement = l[colonnes[3]],
                         .commune = l[colonnes[2]]});
    }
    return communes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        dire(u"usage : dravin-compare ANCIEN.csv NOUVEAU.csv"_s);
        return 2;
    }
    const auto anciennes = lireCommunes(QFile::decodeName(argv[1]));
    if (!anciennes) {
        dire(anciennes.erreur().message);
        return 1;
    }
    const auto nouvelles = lireCommunes(QFile::decodeName(argv[2]));
    if (!nouvelles) {
        dire(nouvelles.erreur().message);
        return 1;
    }
    const QByteArray texte = dravin::texteChangements(dravin::comparerListes(*anciennes, *nouvelles)).toUtf8();
    return talvanie::ecrireSortie(texte) ? 0 : 1;
}
