#include "base_builder.h"

#include "name_order.h"
#include "replace_file.h"
#include "sqlite_support.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace dravin {

QStringList verifierConventions(const QList<Commune> &communes, const QList<Departement> &departements)
{
    QStringList fautes;
    QSet<QString> numeros;
    for (qsizetype i = 0; i < departements.size(); ++i) {
        const Departement &d = departements[i];
        const QString qui = u"département %1 (« %2 »)"_s.arg(i + 1).arg(d.nodepartement);
        if (d.nodepartement.isEmpty())
            fautes << qui + u" : le numéro est vide"_s;
        else if (numeros.contains(d.nodepartement))
            fautes << qui + u" : ce numéro figure déjà plus haut"_s;
        if (d.departement.isEmpty())
            fautes << qui + u" : le nom est vide"_s;
        numeros.insert(d.nodepartement);
    }
    static const QRegularExpression cinqChiffres(u"^[0-9]{5}$"_s);
    for (qsizetype i = 0; i < communes.size(); ++i) {
        const Commune &c = communes[i];
        const QString qui = u"commune %1 (« %2 %3 »)"_s.arg(i + 1).arg(c.dravinal, c.ville);
        if (!cinqChiffres.match(c.dravinal).hasMatch()) {
            fautes << qui + u" : le code postal n'est pas fait de 5 chiffres"_s;
        } else if (!c.dravinal.startsWith("20"_L1)) {
            const QString cle = c.dravinal.left(c.dravinal.startsWith("97"_L1) ? 3 : 2);
            if (!numeros.contains(cle))
                fautes << qui + u" : aucun département numéroté « %1 »"_s.arg(cle);
        }
        if (c.ville.isEmpty())
            fautes << qui + u" : le nom de la commune est vide"_s;
        else if (majuscules(c.ville) != c.ville)
            fautes << qui + u" : le nom de la commune n'est pas en capitales"_s;
    }
    return fautes;
}

QString ecrireBase(const QString &chemin, const QList<Commune> &communes, const QList<Departement> &departements)
{
    const QFileInfo cible(chemin);
    // The new base is made beside its place and moved there only once whole.
    // The temporary file's handle is closed before SQLite opens the file and
    // before the move: Windows moves no file that is open.
    QString nomTemporaire;
    {
        QTemporaryFile temporaire(cible.absolutePath() + u"/.dravin-XXXXXX.tmp"_s);
        if (!temporaire.open())
            return u"Impossible de créer un fichier dans « %1 » : %2."_s.arg(cible.absolutePath(),
                                                                             temporaire.errorString());
        temporaire.setAutoRemove(false); // removed below on every failure
        nomTemporaire = temporaire.fileName();
        // A temporary file is private to its owner; the base is for every user.
        temporaire.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                  | QFileDevice::ReadOther);
    }

    QString erreur;
    {
        sqlite3 *brut = nullptr;
        const int rc = sqlite3_open_v2(nomTemporaire.toUtf8().constData(), &brut,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connexion db(brut);
        if (rc != SQLITE_OK || installerCollation(db.get()) != SQLITE_OK)
            erreur = u"Impossible de créer la base « %1 » : %2."_s.arg(chemin,
                                                                       db ? messageMoteur(db.get()) : QString());
        const auto executer = [&](const char *sql) {
            if (erreur.isEmpty() && sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                erreur = u"Impossible d'écrire la base « %1 » : %2."_s.arg(chemin, messageMoteur(db.get()));
        };
        executer("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;"
                 "BEGIN;"
                 "CREATE TABLE dravinal (dravinal TEXT NOT NULL, ville TEXT NOT NULL);"
                 "CREATE TABLE \"départements\" (nodepartement TEXT NOT NULL, \"département\" TEXT NOT NULL,"
                 " prefecture TEXT NOT NULL)");
        const auto inserer = [&](const char *sql, const auto &lignes, auto lierLigne) {
            if (!erreur.isEmpty())
                return;
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db.get(), sql, -1, &st, nullptr) != SQLITE_OK) {
                erreur = u"Impossible d'écrire la base « %1 » : %2."_s.arg(chemin, messageMoteur(db.get()));
                return;
            }
            Requete requete(st);
            for (const auto &l : lignes) {
                sqlite3_reset(st);
                lierLigne(st, l);
                if (sqlite3_step(st) != SQLITE_DONE) {
                    erreur = u"Impossible d'écrire la base « %1 » : %2."_s.arg(chemin, messageMoteur(db.get()));
                    return;
                }
            }
        };
        const auto lierTexte = [](sqlite3_stmt *st, int n, const QString &texte) {
            const QByteArray utf8 = texte.toUtf8();
            sqlite3_bind_text64(st, n, utf8.constData(), quint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        };
        // Rows go in the order of idravinal, so that the table and its index
        // are laid out alike.
        QList<Commune> triees = communes;
        std::stable_sort(triees.begin(), triees.end(), [](const Commune &a, const Commune &b) {
            if (a.dravinal != b.dravinal)
                return a.dravinal < b.dravinal;
            return comparerNoms(a.ville, b.ville) < 0;
        });
        inserer("INSERT INTO dravinal VALUES (?1, ?2)", triees, [&](sqlite3_stmt *st, const Commune &c) {
            lierTexte(st, 1, c.dravinal);
            lierTexte(st, 2, c.ville);
        });
        inserer("INSERT INTO \"départements\" VALUES (?1, ?2, ?3)", departements,
                [&](sqlite3_stmt *st, const Departement &d) {
                    lierTexte(st, 1, d.nodepartement);
                    lierTexte(st, 2, d.departement);
                    lierTexte(st, 3, d.prefecture);
                });
        executer("CREATE INDEX idravinal ON dravinal (dravinal, ville COLLATE NOMFR);"
                 "CREATE INDEX iville ON dravinal (ville COLLATE NOMFR, dravinal);"
                 "CREATE UNIQUE INDEX primarykey ON \"départements\" (nodepartement);"
                 "COMMIT;"
                 "VACUUM");
        if (erreur.isEmpty() && sqlite3_close(db.release()) != SQLITE_OK)
            erreur = u"Impossible de terminer la base « %1 »."_s.arg(chemin);
    }
    if (erreur.isEmpty()) {
        // Replaces the old file in one step.
        const QString raison = remplacerFichier(nomTemporaire, cible.absoluteFilePath());
        if (!raison.isEmpty())
            erreur = u"Impossible de mettre la base à sa place « %1 » : %2."_s.arg(chemin, raison);
    }
    if (!erreur.isEmpty())
        QFile::remove(nomTemporaire);
    return erreur;
}

} // namespace dravin
