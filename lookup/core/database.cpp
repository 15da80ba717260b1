#include "database.h"

#include "name_order.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

struct FermerBase {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct FinirRequete {
    void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};
using Connexion = std::unique_ptr<sqlite3, FermerBase>;
using Requete = std::unique_ptr<sqlite3_stmt, FinirRequete>;

const char *const requeteCode = "SELECT dravinal, ville FROM dravinal INDEXED BY idravinal"
                                " WHERE dravinal >= ?1 ORDER BY dravinal, ville COLLATE NOMFR";
const char *const requeteVille = "SELECT dravinal, ville FROM dravinal INDEXED BY iville"
                                 " WHERE ville COLLATE NOMFR >= ?1 ORDER BY ville COLLATE NOMFR";
const char *const requeteDepartement =
    "SELECT nodepartement, \"département\", prefecture FROM \"départements\" INDEXED BY primarykey"
    " WHERE nodepartement = ?1";

int collation(void *, int na, const void *a, int nb, const void *b)
{
    return comparerNomsUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

int installerCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, collationNoms, SQLITE_UTF8, nullptr, collation, nullptr);
}

// What went wrong, in French: the engine's own texts are English.
QString messageCode(int code)
{
    switch (code & 0xFF) {
    case SQLITE_CORRUPT: return u"le fichier est endommagé"_s;
    case SQLITE_NOTADB: return u"ce n'est pas une base de données"_s;
    case SQLITE_CANTOPEN: return u"le fichier ne peut pas être ouvert"_s;
    case SQLITE_IOERR: return u"erreur de lecture sur le disque"_s;
    case SQLITE_FULL: return u"le disque est plein"_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return u"le fichier est verrouillé par un autre programme"_s;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return u"accès refusé"_s;
    case SQLITE_NOMEM: return u"mémoire insuffisante"_s;
    case SQLITE_TOOBIG: return u"une donnée est trop grande"_s;
    case SQLITE_SCHEMA: return u"la structure de la base a changé"_s;
    case SQLITE_CONSTRAINT: return u"une règle de la base n'est pas respectée"_s;
    case SQLITE_MISMATCH: return u"une donnée n'a pas le type attendu"_s;
    default: return u"erreur du moteur de base de données (code %1)"_s.arg(code);
    }
}

QString messageMoteur(sqlite3 *db) { return messageCode(sqlite3_extended_errcode(db)); }

QString texteColonne(sqlite3_stmt *st, int colonne)
{
    const auto *texte = reinterpret_cast<const char *>(sqlite3_column_text(st, colonne));
    return QString::fromUtf8(texte, sqlite3_column_bytes(st, colonne));
}

bool lier(sqlite3_stmt *st, QStringView valeur)
{
    const QByteArray utf8 = valeur.toUtf8();
    return sqlite3_bind_text64(st, 1, utf8.constData(), quint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
        == SQLITE_OK;
}

quint32 entierGrosBout(const QByteArray &octets, int depuis)
{
    const auto o = [&](int i) { return quint32(static_cast<unsigned char>(octets[depuis + i])); };
    return (o(0) << 24) | (o(1) << 16) | (o(2) << 8) | o(3);
}

// What the file's first page says of it, before the engine reads any of it:
// the engine would take a cut file or a stranger for a valid empty base.
QString verifierEntete(const QString &chemin, qint64 taille)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return u"Le fichier de la base « %1 » ne peut pas être lu : %2."_s.arg(chemin, fichier.errorString());
    const QByteArray entete = fichier.read(100);
    if (entete.size() < 100 || !entete.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return u"Le fichier « %1 » n'est pas une base de données de codes postaux."_s.arg(chemin);
    quint32 page = (quint32(static_cast<unsigned char>(entete[16])) << 8) | static_cast<unsigned char>(entete[17]);
    if (page == 1)
        page = 65536;
    if (page < 512 || (page & (page - 1)) != 0)
        return u"Le fichier « %1 » n'est pas une base de données de codes postaux."_s.arg(chemin);
    // The page count in the header is valid when its counter matches.
    const quint32 pages = entierGrosBout(entete, 28);
    if (entierGrosBout(entete, 24) == entierGrosBout(entete, 92) && pages > 0 && taille < qint64(pages) * page)
        return u"Le fichier de la base « %1 » est incomplet : il lui manque %2 octets."_s.arg(
            chemin, QString::number(qint64(pages) * page - taille));
    return {};
}

struct Champs {
    const char *table;
    QList<const char *> champs;
};

QString verifierSchema(sqlite3 *db, const QString &chemin)
{
    const Champs tables[] = {
        {"dravinal", {"dravinal", "ville"}},
        {"départements", {"nodepartement", "département", "prefecture"}},
    };
    sqlite3_stmt *brut = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, tbl_name FROM sqlite_schema WHERE name = ?1", -1, &brut, nullptr)
        != SQLITE_OK)
        return u"La base « %1 » est illisible : %2."_s.arg(chemin, messageMoteur(db));
    Requete objet(brut);
    const auto chercher = [&](const char *nom, QString *type, QString *table) {
        sqlite3_reset(objet.get());
        sqlite3_bind_text(objet.get(), 1, nom, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(objet.get());
        if (rc == SQLITE_ROW) {
            *type = texteColonne(objet.get(), 0);
            *table = texteColonne(objet.get(), 1);
        }
        return rc;
    };
    QString type, table;
    for (const Champs &t : tables) {
        const int rc = chercher(t.table, &type, &table);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return u"La base « %1 » est illisible : %2."_s.arg(chemin, messageMoteur(db));
        if (rc == SQLITE_DONE || type != "table"_L1)
            return u"Il manque la table « %1 » dans la base « %2 »."_s.arg(QString::fromUtf8(t.table), chemin);
        sqlite3_stmt *brutInfo = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &brutInfo, nullptr)
            != SQLITE_OK)
            return u"La base « %1 » est illisible : %2."_s.arg(chemin, messageMoteur(db));
        Requete info(brutInfo);
        for (const char *champ : t.champs) {
            sqlite3_reset(info.get());
            sqlite3_bind_text(info.get(), 1, t.table, -1, SQLITE_STATIC);
            sqlite3_bind_text(info.get(), 2, champ, -1, SQLITE_STATIC);
            const int rcChamp = sqlite3_step(info.get());
            if (rcChamp == SQLITE_DONE)
                return u"Il manque le champ « %1 » dans la table « %2 » de la base « %3 »."_s.arg(
                    QString::fromUtf8(champ), QString::fromUtf8(t.table), chemin);
            if (rcChamp != SQLITE_ROW)
                return u"La base « %1 » est illisible : %2."_s.arg(chemin, messageMoteur(db));
        }
    }
    const Champs index[] = {{"idravinal", {"dravinal"}}, {"iville", {"dravinal"}}, {"primarykey", {"départements"}}};
    for (const Champs &i : index) {
        const int rc = chercher(i.table, &type, &table);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return u"La base « %1 » est illisible : %2."_s.arg(chemin, messageMoteur(db));
        if (rc == SQLITE_DONE || type != "index"_L1 || table != QString::fromUtf8(i.champs.front()))
            return u"Il manque l'index « %1 » de la table « %2 » dans la base « %3 »."_s.arg(
                QString::fromUtf8(i.table), QString::fromUtf8(i.champs.front()), chemin);
    }
    return {};
}

} // namespace

struct Base::Etat {
    QString chemin;
    Connexion db;
    Requete code;
    Requete ville;
    Requete departement;
};

Base::Base(std::unique_ptr<Etat> etat)
    : m(std::move(etat))
{}
Base::Base(Base &&) noexcept = default;
Base &Base::operator=(Base &&) noexcept = default;
Base::~Base() = default;

QString Base::chemin() const { return m ? m->chemin : QString(); }

QString cheminBase(const QString &dossierProgramme)
{
    return QDir(dossierProgramme).filePath(QString::fromLatin1(nomFichierBase));
}

OuvertureBase ouvrirbase(const QString &chemin)
{
    const auto echec = [](QString message) { return OuvertureBase{std::nullopt, std::move(message)}; };
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists())
        return echec(u"Le fichier de la base « %1 » est introuvable."_s.arg(chemin));
    if (info.isDir())
        return echec(u"« %1 » est un dossier, pas le fichier de la base."_s.arg(chemin));
    if (info.size() == 0)
        return echec(u"Le fichier de la base « %1 » est vide."_s.arg(chemin));
    if (QString erreur = verifierEntete(chemin, info.size()); !erreur.isEmpty())
        return echec(erreur);

    // An absolute path never reads as a "file:" URI.
    const QByteArray nom = info.absoluteFilePath().toUtf8();
    sqlite3 *brut = nullptr;
    // One thread uses a base: the engine's own locking per call is not needed.
    const int rc = sqlite3_open_v2(nom.constData(), &brut, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connexion db(brut);
    if (rc != SQLITE_OK) {
        return echec(u"La base « %1 » ne peut pas être ouverte : %2."_s.arg(chemin, messageCode(rc)));
    }
    // The file comes from outside: its schema may call nothing, and damaged
    // pages are caught before use.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(db.get(), "PRAGMA cell_size_check = ON; PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    // The shared lock, once taken, is kept: other processes still read the
    // file, and each search is spared the locking and the check that the
    // file did not change. The whole file fits in the page cache.
    sqlite3_exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db.get(), 2000);
    if (installerCollation(db.get()) != SQLITE_OK)
        return echec(u"La base « %1 » ne peut pas être ouverte : %2."_s.arg(chemin, messageMoteur(db.get())));
    if (QString erreur = verifierSchema(db.get(), chemin); !erreur.isEmpty())
        return echec(erreur);

    auto etat = std::make_unique<Base::Etat>();
    etat->chemin = chemin;
    const auto preparer = [&](const char *sql, Requete &requete) {
        sqlite3_stmt *st = nullptr;
        const bool ok = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
        requete.reset(st);
        return ok;
    };
    if (!preparer(requeteCode, etat->code) || !preparer(requeteVille, etat->ville)
        || !preparer(requeteDepartement, etat->departement)) {
        return echec(u"La base « %1 » est inutilisable : %2."_s.arg(chemin, messageMoteur(db.get())));
    }
    etat->db = std::move(db);
    return OuvertureBase{Base(std::move(etat)), QString()};
}

QString Base::parcourir(Index index, QStringView cle,
                        const std::function<bool(const QString &, const QString &)> &ligne)
{
    return parcourirOctets(index, cle.toUtf8(), [&](QByteArrayView dravinal, QByteArrayView ville) {
        return ligne(QString::fromUtf8(dravinal), QString::fromUtf8(ville));
    });
}

namespace {

QByteArrayView octetsColonne(sqlite3_stmt *st, int colonne)
{
    const auto *texte = reinterpret_cast<const char *>(sqlite3_column_text(st, colonne));
    return QByteArrayView(texte, texte ? sqlite3_column_bytes(st, colonne) : 0);
}

} // namespace

QString Base::parcourirOctets(Index index, QByteArrayView cle,
                              const std::function<bool(QByteArrayView, QByteArrayView)> &ligne)
{
    sqlite3_stmt *st = (index == Index::Idravinal ? m->code : m->ville).get();
    sqlite3_reset(st);
    // An empty key is the empty text, not NULL (which no row is ever at or after).
    if (sqlite3_bind_text64(st, 1, cle.data() ? cle.data() : "", quint64(cle.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
        != SQLITE_OK)
        return u"La base « %1 » ne peut pas être lue : %2."_s.arg(m->chemin, messageMoteur(m->db.get()));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!ligne(octetsColonne(st, 0), octetsColonne(st, 1)))
            break;
    }
    QString erreur;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        erreur = u"La base « %1 » ne peut pas être lue : %2."_s.arg(m->chemin, messageMoteur(m->db.get()));
    // Ready for the next seek; the bound key is not kept.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return erreur;
}

std::optional<Departement> Base::departement(QStringView nodepartement)
{
    sqlite3_stmt *st = m->departement.get();
    sqlite3_reset(st);
    std::optional<Departement> trouve;
    if (lier(st, nodepartement) && sqlite3_step(st) == SQLITE_ROW)
        trouve = Departement{texteColonne(st, 0), texteColonne(st, 1), texteColonne(st, 2)};
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return trouve;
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
    QTemporaryFile temporaire(cible.absolutePath() + u"/.dravin-XXXXXX.tmp"_s);
    if (!temporaire.open())
        return u"Impossible de créer un fichier dans « %1 » : %2."_s.arg(cible.absolutePath(),
                                                                         temporaire.errorString());
    const QString nomTemporaire = temporaire.fileName();
    // A temporary file is private to its owner; the base is for every user.
    temporaire.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    temporaire.close();

    QString erreur;
    {
        sqlite3 *brut = nullptr;
        const int rc = sqlite3_open_v2(nomTemporaire.toUtf8().constData(), &brut,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connexion db(brut);
        if (rc != SQLITE_OK || installerCollation(db.get()) != SQLITE_OK)
            return u"Impossible de créer la base « %1 » : %2."_s.arg(chemin, db ? messageMoteur(db.get()) : QString());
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
        std::error_code ec;
        // Replaces the old file in one step.
        std::filesystem::rename(std::filesystem::path(nomTemporaire.toStdU16String()),
                                std::filesystem::path(cible.absoluteFilePath().toStdU16String()), ec);
        if (ec)
            erreur = u"Impossible de mettre la base à sa place « %1 » : %2."_s.arg(
                chemin, QString::fromStdString(ec.message()));
    }
    if (!erreur.isEmpty())
        QFile::remove(nomTemporaire);
    return erreur;
}

} // namespace dravin
