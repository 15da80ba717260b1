#include "base_builder.h"

#include "departments.h"
#include "name_key.h"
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

QString nomAffiche(const Commune &c)
{
    if (c.commune.isEmpty())
        return c.ville;
    if (c.codeIncertain)
        return c.ville + u" ("_s + c.commune + codeAVerifier.toString();
    return c.ville + u" ("_s + c.commune + u')';
}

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
    static const QRegularExpression abreviation(u"(^|[\\s'’-])STE?S?([\\s'’-]|$)"_s);
    static const QRegularExpression tiretEspace(u"\\s-|-\\s"_s);
    // At most one pair of brackets, closed, ending the name.
    static const QRegularExpression parentheses(u"^[^()]*( \\([^()]*\\))?$"_s);
    for (qsizetype i = 0; i < communes.size(); ++i) {
        const Commune &c = communes[i];
        const QString nom = nomAffiche(c);
        const QString qui = u"commune %1 (« %2 %3 »)"_s.arg(i + 1).arg(c.dravinal, nom);
        const bool codeJuste = cinqChiffres.match(c.dravinal).hasMatch();
        if (!codeJuste)
            fautes << qui + u" : le code postal n'est pas fait de 5 chiffres"_s;
        if (c.ville.isEmpty())
            fautes << qui + u" : le nom de la commune est vide"_s;
        else if (majuscules(nom) != nom)
            fautes << qui + u" : le nom de la commune n'est pas en capitales"_s;
        else if (abreviation.match(c.ville).hasMatch())
            fautes << qui
                    + u" : le nom contient le mot ST, STE, STS ou STES, que la recherche lit SAINT, SAINTE, SAINTS ou SAINTES"_s;
        if (tiretEspace.match(c.ville).hasMatch() || tiretEspace.match(c.commune).hasMatch())
            fautes << qui
                    + u" : un nom contient un tiret précédé ou suivi d'une espace (SAINTE - ANNE s'écrit SAINTE-ANNE)"_s;
        if (!parentheses.match(c.ville).hasMatch() || !parentheses.match(c.commune).hasMatch())
            fautes << qui
                    + u" : un nom porte plus d'une paire de parenthèses, une parenthèse seule ou du texte après elles"_s;
        else if (!c.commune.isEmpty() && c.ville.contains(u'('))
            fautes << qui + u" : le nom porte des parenthèses avant celles de sa commune actuelle"_s;
        if (c.codeIncertain && c.commune.isEmpty())
            fautes << qui + u" : un code à vérifier sans la commune actuelle dont il est un code"_s;
        if (c.nodepartement.isEmpty())
            fautes << qui + u" : le département est vide"_s;
        else if (codeJuste && !c.dravinal.startsWith(prefixeCorse) && !numeros.contains(c.nodepartement))
            fautes << qui + u" : aucun département numéroté « %1 »"_s.arg(c.nodepartement);
    }
    return fautes;
}

talvanie::Resultat<talvanie::Fait> ecrireBase(const QString &chemin, const QList<Commune> &communes,
                                              const QList<Departement> &departements, const QList<Source> &sources)
{
    const QFileInfo cible(chemin);
    // The new base is made beside its place and moved there only once whole.
    // The temporary file's handle is closed before SQLite opens the file and
    // before the move: Windows moves no file that is open.
    QString nomTemporaire;
    {
        QTemporaryFile temporaire(cible.absolutePath() + u"/.dravin-XXXXXX.tmp"_s);
        if (!temporaire.open())
            return talvanie::Erreur{u"Impossible de créer un fichier dans « %1 » : %2."_s.arg(
                cible.absolutePath(), temporaire.errorString())};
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
        if (rc != SQLITE_OK)
            erreur = u"Impossible de créer la base « %1 » : %2."_s.arg(chemin,
                                                                       db ? messageMoteur(db.get()) : QString());
        const auto executer = [&](const char *sql) {
            if (erreur.isEmpty() && sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                erreur = u"Impossible d'écrire la base « %1 » : %2."_s.arg(chemin, messageMoteur(db.get()));
        };
        executer("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;"
                 "BEGIN;"
                 "CREATE TABLE dravinal (dravinal TEXT NOT NULL, ville TEXT NOT NULL, cle BLOB NOT NULL,"
                 " nodepartement TEXT NOT NULL);"
                 "CREATE TABLE \"départements\" (nodepartement TEXT NOT NULL, \"département\" TEXT NOT NULL,"
                 " prefecture TEXT NOT NULL);"
                 "CREATE TABLE sources (paquet TEXT NOT NULL, version TEXT NOT NULL, millesime TEXT NOT NULL,"
                 " donnees TEXT NOT NULL, licence TEXT NOT NULL, producteur TEXT NOT NULL)");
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
        struct Rangee {
            QString dravinal;
            QString ville;
            QByteArray cle;
            QString nodepartement;
        };
        QList<Rangee> rangees;
        rangees.reserve(communes.size());
        for (const Commune &c : communes)
            rangees.append({.dravinal = c.dravinal,
                            .ville = nomAffiche(c),
                            .cle = cleLigne(cleTri(c.ville), c.dravinal + u' ' + nomAffiche(c), c.nodepartement),
                            .nodepartement = c.nodepartement});
        std::stable_sort(rangees.begin(), rangees.end(), [](const Rangee &a, const Rangee &b) {
            if (a.dravinal != b.dravinal)
                return a.dravinal < b.dravinal;
            return a.cle < b.cle;
        });
        inserer("INSERT INTO dravinal VALUES (?1, ?2, ?3, ?4)", rangees, [&](sqlite3_stmt *st, const Rangee &r) {
            lierTexte(st, 1, r.dravinal);
            lierTexte(st, 2, r.ville);
            sqlite3_bind_blob64(st, 3, r.cle.constData(), quint64(r.cle.size()), SQLITE_TRANSIENT);
            lierTexte(st, 4, r.nodepartement);
        });
        inserer("INSERT INTO \"départements\" VALUES (?1, ?2, ?3)", departements,
                [&](sqlite3_stmt *st, const Departement &d) {
                    lierTexte(st, 1, d.nodepartement);
                    lierTexte(st, 2, d.departement);
                    lierTexte(st, 3, d.prefecture);
                });
        inserer("INSERT INTO sources VALUES (?1, ?2, ?3, ?4, ?5, ?6)", sources, [&](sqlite3_stmt *st, const Source &o) {
            lierTexte(st, 1, o.paquet);
            lierTexte(st, 2, o.version);
            lierTexte(st, 3, o.millesime);
            lierTexte(st, 4, o.donnees);
            lierTexte(st, 5, o.licence);
            lierTexte(st, 6, o.producteur);
        });
        // The field cle holds the whole line: a walk of either index reads
        // no table row.
        executer("CREATE INDEX idravinal ON dravinal (dravinal, cle);"
                 "CREATE INDEX iville ON dravinal (cle);"
                 "CREATE UNIQUE INDEX primarykey ON \"départements\" (nodepartement);"
                 "COMMIT;"
                 "VACUUM");
        if (erreur.isEmpty() && sqlite3_close(db.release()) != SQLITE_OK)
            erreur = u"Impossible de terminer la base « %1 »."_s.arg(chemin);
    }
    if (erreur.isEmpty()) {
        // Replaces the old file in one step.
        if (const auto remplace = remplacerFichier(nomTemporaire, cible.absoluteFilePath()); !remplace)
            erreur = u"Impossible de mettre la base à sa place « %1 » : %2."_s.arg(chemin, remplace.erreur().message);
    }
    if (!erreur.isEmpty()) {
        QFile::remove(nomTemporaire);
        return talvanie::Erreur{erreur};
    }
    return talvanie::Fait{};
}

} // namespace dravin
