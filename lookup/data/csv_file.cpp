#include "csv_file.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

using namespace Qt::StringLiterals;

namespace dravin {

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
        if (colonnes <= 0)
            colonnes = int(ligne.size());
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

} // namespace dravin
