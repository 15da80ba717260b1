// dravin-mkdb COMMUNES.csv DEPARTEMENTS.csv SORTIE.mdb
// Builds the postal-code base from the two lists, after checking the key
// conventions the lookup relies on. Any fault stops the build with the rows
// at fault and leaves no base behind.
#include "base_builder.h"
#include "standard_streams.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// UTF-8, as every text of the tools; shown as text in a Windows console.
void dire(const QString &texte) { talvanie::ecrireErreur(texte.toUtf8() + '\n'); }

// RFC 4180 fields: commas, double quotes doubled inside quoted fields, CRLF
// or LF line ends, an optional byte-order mark. The rows, each of `colonnes`
// fields, or why not, naming the file.
talvanie::Resultat<QList<QStringList>> lireCsv(const QString &chemin, int colonnes)
{
    using talvanie::Erreur;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return Erreur{u"%1 : %2"_s.arg(chemin, fichier.errorString())};
    // The decoder drops a leading byte-order mark.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texte = utf8(fichier.readAll());
    if (utf8.hasError())
        return Erreur{u"%1 : le fichier n'est pas en UTF-8"_s.arg(chemin)};
    QList<QStringList> lignes;
    std::optional<Erreur> erreur;
    QStringList ligne;
    QString champ;
    bool guillemets = false;
    bool finLigne = false;
    int numero = 1;
    const auto finir = [&]() {
        ligne << champ;
        champ.clear();
        if (ligne.size() != colonnes) {
            erreur = Erreur{u"%1, ligne %2 : %3 champs au lieu de %4"_s.arg(
                chemin, QString::number(numero), QString::number(ligne.size()), QString::number(colonnes))};
            return false;
        }
        lignes.append(ligne);
        ligne.clear();
        return true;
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (guillemets) {
            if (c == u'"' && i + 1 < texte.size() && texte[i + 1] == u'"') {
                champ += c;
                ++i;
            } else if (c == u'"') {
                guillemets = false;
            } else {
                if (c == u'\n')
                    ++numero;
                champ += c;
            }
            continue;
        }
        finLigne = false;
        if (c == u'"' && champ.isEmpty()) {
            guillemets = true;
        } else if (c == u',') {
            ligne << champ;
            champ.clear();
        } else if (c == u'\n' || (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')) {
            if (c == u'\r')
                ++i;
            if (!finir())
                return *erreur;
            ++numero;
            finLigne = true;
        } else {
            champ += c;
        }
    }
    if (guillemets)
        return Erreur{u"%1 : guillemet non fermé"_s.arg(chemin)};
    if (!finLigne && (!champ.isEmpty() || !ligne.isEmpty()) && !finir())
        return *erreur;
    return lignes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        dire(u"usage : dravin-mkdb COMMUNES.csv DEPARTEMENTS.csv SORTIE.mdb"_s);
        return 2;
    }
    const QString cheminCommunes = QFile::decodeName(argv[1]);
    const QString cheminDepartements = QFile::decodeName(argv[2]);
    const QString sortie = QFile::decodeName(argv[3]);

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
    if (const auto ecrite = dravin::ecrireBase(sortie, communes, departements); !ecrite) {
        dire(ecrite.erreur().message);
        return 1;
    }
    return 0;
}
