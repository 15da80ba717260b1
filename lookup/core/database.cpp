#include "database.h"

#include "name_key.h"
#include "quoting.h"
#include "sqlite_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

const char *const requeteCode = "SELECT cle FROM dravinal INDEXED BY idravinal"
                                " WHERE dravinal >= ?1 ORDER BY dravinal, cle";
const char *const requeteVille = "SELECT cle FROM dravinal INDEXED BY iville WHERE cle >= ?1 ORDER BY cle";
const char *const requeteLigne = "SELECT nodepartement FROM dravinal INDEXED BY idravinal"
                                 " WHERE dravinal = ?1 AND ville = ?2";
const char *const requeteCodeDepartements = "SELECT DISTINCT nodepartement FROM dravinal INDEXED BY idravinal"
                                            " WHERE dravinal = ?1 LIMIT 2";
const char *const requeteDepartement =
    "SELECT nodepartement, \"département\", prefecture FROM \"départements\" INDEXED BY primarykey"
    " WHERE nodepartement = ?1";

// Table sources is read only when it has these fields: a base without it
// (made before it) or with another one lists no source.
const char *const requeteTableSources =
    "SELECT count(*) FROM pragma_table_info('sources')"
    " WHERE name IN ('paquet', 'version', 'millesime', 'donnees', 'licence', 'producteur')";
const char *const requeteSources =
    "SELECT paquet, version, millesime, donnees, licence, producteur FROM sources ORDER BY rowid";

QString texteColonne(sqlite3_stmt *st, int colonne)
{
    const auto *texte = reinterpret_cast<const char *>(sqlite3_column_text(st, colonne));
    return QString::fromUtf8(texte, sqlite3_column_bytes(st, colonne));
}

bool lier(sqlite3_stmt *st, QStringView valeur, int n = 1)
{
    const QByteArray utf8 = valeur.toUtf8();
    return sqlite3_bind_text64(st, n, utf8.constData(), quint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
        == SQLITE_OK;
}

quint32 entierGrosBout(const QByteArray &octets, int depuis)
{
    const auto o = [&](int i) { return quint32(static_cast<unsigned char>(octets[depuis + i])); };
    return (o(0) << 24) | (o(1) << 16) | (o(2) << 8) | o(3);
}

// What the file's first page says of it, before the engine reads any of it:
// the engine would take a cut file or a stranger for a valid empty base.
talvanie::Resultat<talvanie::Fait> verifierEntete(const QString &chemin, qint64 taille)
{
    using talvanie::Erreur;
    QFile fichier(chemin);
    // The hundred bytes alone, not a buffer's worth.
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Erreur{
            u"Le fichier de la base %1 ne peut pas être lu : %2."_s.arg(cheminCite(chemin), fichier.errorString())};
    const QByteArray entete = fichier.read(100);
    if (entete.size() < 100 || !entete.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return Erreur{u"Le fichier %1 n'est pas une base de données de codes postaux."_s.arg(cheminCite(chemin))};
    quint32 page = (quint32(static_cast<unsigned char>(entete[16])) << 8) | static_cast<unsigned char>(entete[17]);
    if (page == 1)
        page = 65536;
    if (page < 512 || (page & (page - 1)) != 0)
        return Erreur{u"Le fichier %1 n'est pas une base de données de codes postaux."_s.arg(cheminCite(chemin))};
    // The page count in the header is valid when its counter matches.
    const quint32 pages = entierGrosBout(entete, 28);
    if (entierGrosBout(entete, 24) == entierGrosBout(entete, 92) && pages > 0 && taille < qint64(pages) * page)
        return Erreur{u"Le fichier de la base %1 est incomplet : il lui manque %2 octets."_s.arg(
            cheminCite(chemin), QString::number(qint64(pages) * page - taille))};
    return talvanie::Fait{};
}

struct Champs {
    const char *table;
    QList<const char *> champs;
};

// The fields that the base of the first format lacks.
bool champRecent(const char *champ)
{
    return std::string_view(champ) == "cle" || std::string_view(champ) == "nodepartement";
}

talvanie::Resultat<talvanie::Fait> verifierSchema(sqlite3 *db, const QString &chemin)
{
    using talvanie::Erreur;
    const Champs tables[] = {
        {"dravinal", {"dravinal", "ville", "cle", "nodepartement"}},
        {"départements", {"nodepartement", "département", "prefecture"}},
    };
    sqlite3_stmt *brut = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, tbl_name FROM sqlite_schema WHERE name = ?1", -1, &brut, nullptr)
        != SQLITE_OK)
        return Erreur{u"La base %1 est illisible : %2."_s.arg(cheminCite(chemin), messageMoteur(db))};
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
            return Erreur{u"La base %1 est illisible : %2."_s.arg(cheminCite(chemin), messageMoteur(db))};
        if (rc == SQLITE_DONE || type != "table"_L1)
            return Erreur{u"Il manque la table %1 dans la base %2."_s.arg(guillemets(QString::fromUtf8(t.table)),
                                                                          cheminCite(chemin))};
        sqlite3_stmt *brutInfo = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &brutInfo, nullptr)
            != SQLITE_OK)
            return Erreur{u"La base %1 est illisible : %2."_s.arg(cheminCite(chemin), messageMoteur(db))};
        Requete info(brutInfo);
        for (const char *champ : t.champs) {
            sqlite3_reset(info.get());
            sqlite3_bind_text(info.get(), 1, t.table, -1, SQLITE_STATIC);
            sqlite3_bind_text(info.get(), 2, champ, -1, SQLITE_STATIC);
            const int rcChamp = sqlite3_step(info.get());
            if (rcChamp == SQLITE_DONE && std::string_view(t.table) == "dravinal" && champRecent(champ))
                return Erreur{u"La base %1 est d'un format plus ancien que ce programme : il manque le champ %2 dans "
                              u"la table %3. "
                              "Remplacez-la par celle qui est livrée avec le programme."_s.arg(
                                  cheminCite(chemin), guillemets(QString::fromUtf8(champ)), guillemets(u"dravinal"_s))};
            if (rcChamp == SQLITE_DONE)
                return Erreur{u"Il manque le champ %1 dans la table %2 de la base %3."_s.arg(
                    guillemets(QString::fromUtf8(champ)), guillemets(QString::fromUtf8(t.table)), cheminCite(chemin))};
            if (rcChamp != SQLITE_ROW)
                return Erreur{u"La base %1 est illisible : %2."_s.arg(cheminCite(chemin), messageMoteur(db))};
        }
    }
    const Champs index[] = {{"idravinal", {"dravinal"}}, {"iville", {"dravinal"}}, {"primarykey", {"départements"}}};
    for (const Champs &i : index) {
        const int rc = chercher(i.table, &type, &table);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return Erreur{u"La base %1 est illisible : %2."_s.arg(cheminCite(chemin), messageMoteur(db))};
        if (rc == SQLITE_DONE || type != "index"_L1 || table != QString::fromUtf8(i.champs.front()))
            return Erreur{u"Il manque l'index %1 de la table %2 dans la base %3."_s.arg(
                guillemets(QString::fromUtf8(i.table)), guillemets(QString::fromUtf8(i.champs.front())),
                cheminCite(chemin))};
    }
    return talvanie::Fait{};
}

} // namespace

namespace {

// What tells one file from another at the same path, or the same file
// rewritten: its length and its times.
struct Empreinte {
    qint64 taille = -1;
    QDateTime modification, changement, naissance;
    friend bool operator==(const Empreinte &, const Empreinte &) = default;
};

Empreinte empreinte(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified(), info.metadataChangeTime(), info.birthTime()};
}

} // namespace

struct Base::Etat {
    QString chemin;
    Empreinte empreinte; // of the file when it was opened
    Connexion db;
    Requete code;
    Requete ville;
    Requete departement;
    Requete ligne;
    Requete codeDepartements;
};

Base::Base(std::unique_ptr<Etat> etat)
    : m(std::move(etat))
{}
Base::Base(Base &&) noexcept = default;
Base &Base::operator=(Base &&) noexcept = default;
Base::~Base() = default;

QString Base::chemin() const { return m ? m->chemin : QString(); }

bool Base::fichierChange() const { return m && empreinte(m->chemin) != m->empreinte; }

QString cheminBase(const QString &dossierProgramme)
{
    return QDir(dossierProgramme).filePath(QString::fromLatin1(nomFichierBase));
}

talvanie::Resultat<Base> ouvrirbase(const QString &chemin)
{
    const auto echec = [](QString message) { return talvanie::Erreur{std::move(message)}; };
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists())
        return echec(u"Le fichier de la base %1 est introuvable."_s.arg(cheminCite(chemin)));
    if (info.isDir())
        return echec(u"%1 est un dossier, pas le fichier de la base."_s.arg(cheminCite(chemin)));
    if (info.size() == 0)
        return echec(u"Le fichier de la base %1 est vide."_s.arg(cheminCite(chemin)));
    if (const auto entete = verifierEntete(chemin, info.size()); !entete)
        return entete.erreur();

    // An absolute path never reads as a "file:" URI.
    const QByteArray nom = info.absoluteFilePath().toUtf8();
    sqlite3 *brut = nullptr;
    // One thread uses a base: the engine's own locking per call is not needed.
    const int rc = sqlite3_open_v2(nom.constData(), &brut, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connexion db(brut);
    if (rc != SQLITE_OK) {
        return echec(u"La base %1 ne peut pas être ouverte : %2."_s.arg(cheminCite(chemin), messageCode(rc)));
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
    if (const auto schema = verifierSchema(db.get(), chemin); !schema)
        return schema.erreur();

    auto etat = std::make_unique<Base::Etat>();
    etat->chemin = chemin;
    etat->empreinte = empreinte(chemin);
    const auto preparer = [&](const char *sql, Requete &requete) {
        sqlite3_stmt *st = nullptr;
        const bool ok = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
        requete.reset(st);
        return ok;
    };
    if (!preparer(requeteCode, etat->code) || !preparer(requeteVille, etat->ville)
        || !preparer(requeteDepartement, etat->departement) || !preparer(requeteLigne, etat->ligne)
        || !preparer(requeteCodeDepartements, etat->codeDepartements)) {
        return echec(u"La base %1 est inutilisable : %2."_s.arg(cheminCite(chemin), messageMoteur(db.get())));
    }
    etat->db = std::move(db);
    return Base(std::move(etat));
}

namespace {

// A read that failed on a damaged file, or one the engine refused.
talvanie::Erreur illisible(const QString &chemin, const QString &raison)
{
    return {u"La base %1 ne peut pas être lue : %2."_s.arg(cheminCite(chemin), raison)};
}

QByteArrayView octetsColonne(sqlite3_stmt *st, int colonne)
{
    const auto *octets = static_cast<const char *>(sqlite3_column_blob(st, colonne));
    return QByteArrayView(octets, octets ? sqlite3_column_bytes(st, colonne) : 0);
}

// The parts of a field cle; false when it is not made as cleLigne makes it
// (a damaged file).
bool lireCle(QByteArrayView cle, LigneOctets *l)
{
    const char *debut = cle.data();
    const char *fin = debut + cle.size();
    const auto apres = [fin](const char *p, char c) -> const char * {
        if (!p || p >= fin)
            return nullptr;
        const void *trouve = std::memchr(p, c, size_t(fin - p));
        return trouve ? static_cast<const char *>(trouve) : nullptr;
    };
    // The line begins after the zero bytes between the sort key's levels and
    // the one that ends the key.
    constexpr int zerosAvantLigne = (niveauxCleTri - 1) + 1;
    const char *p = debut;
    for (int zero = 0; zero < zerosAvantLigne && p; ++zero) {
        p = apres(p, '\0');
        if (p)
            ++p;
    }
    const char *finLigne = apres(p, '\0');
    const char *espace = apres(p, ' ');
    if (!finLigne || !espace || espace > finLigne)
        return false;
    l->cle = QByteArrayView(debut, p - 1 - debut);
    l->ligne = QByteArrayView(p, finLigne - p);
    l->dravinal = QByteArrayView(p, espace - p);
    l->ville = QByteArrayView(espace + 1, finLigne - espace - 1);
    l->nodepartement = QByteArrayView(finLigne + 1, fin - finLigne - 1);
    return true;
}

} // namespace

QByteArray cleLigne(QByteArrayView cleNom, QStringView ligne, QStringView nodepartement)
{
    QByteArray cle = cleNom.toByteArray();
    cle.append('\0');
    cle.append(ligne.toUtf8());
    cle.append('\0');
    cle.append(nodepartement.toUtf8());
    return cle;
}

namespace {

// The end of a walk that stopped on `rc`: the statement made ready for the
// next seek (the bound key is not kept), and the damage it met, if any.
talvanie::Resultat<talvanie::Fait> finDeParcours(const QString &chemin, sqlite3 *db, sqlite3_stmt *st, int rc)
{
    std::optional<talvanie::Erreur> erreur;
    if (rc == SQLITE_CORRUPT)
        erreur = illisible(chemin, messageCode(rc));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        erreur = illisible(chemin, messageMoteur(db));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (erreur)
        return *erreur;
    return talvanie::Fait{};
}

} // namespace

talvanie::Resultat<talvanie::Fait> Base::parcourirOctets(Index index, QByteArrayView debut,
                                                         const std::function<bool(const LigneOctets &)> &ligne)
{
    const bool parCode = index == Index::Idravinal;
    sqlite3_stmt *st = (parCode ? m->code : m->ville).get();
    sqlite3_reset(st);
    // An empty key is the empty text or blob, not NULL (which no row is ever
    // at or after). Keys are blobs: a text would compare below every one.
    const char *octets = debut.data() ? debut.data() : "";
    const int lie = parCode ? sqlite3_bind_text64(st, 1, octets, quint64(debut.size()), SQLITE_TRANSIENT, SQLITE_UTF8)
                            : sqlite3_bind_blob64(st, 1, octets, quint64(debut.size()), SQLITE_TRANSIENT);
    if (lie != SQLITE_OK)
        return illisible(m->chemin, messageMoteur(m->db.get()));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        LigneOctets l;
        if (!lireCle(octetsColonne(st, 0), &l)) {
            rc = SQLITE_CORRUPT;
            break;
        }
        if (!(parCode ? l.dravinal : l.cle).startsWith(debut) || !ligne(l))
            break;
    }
    return finDeParcours(m->chemin, m->db.get(), st, rc);
}

talvanie::Resultat<talvanie::Fait> Base::parcourirNoms(
    QByteArrayView debut, const std::function<std::optional<QByteArray>(const LigneOctets &)> &suite)
{
    sqlite3_stmt *st = m->ville.get();
    const auto chercher = [&](QByteArrayView cle) {
        sqlite3_reset(st);
        return sqlite3_bind_blob64(st, 1, cle.data() ? cle.data() : "", quint64(cle.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    };
    if (!chercher(debut))
        return illisible(m->chemin, messageMoteur(m->db.get()));
    // The last key sought: every row read after it lies at or past it, unless
    // the index is damaged, which could else send the walk back for ever.
    QByteArray cherchee = debut.toByteArray();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QByteArrayView champ = octetsColonne(st, 0);
        LigneOctets l;
        if (champ.compare(cherchee) < 0 || !lireCle(champ, &l)) {
            rc = SQLITE_CORRUPT;
            break;
        }
        std::optional<QByteArray> cle = suite(l);
        if (!cle)
            break;
        // Only forward: a key at or before this row reads the next one.
        if (QByteArrayView(*cle).compare(champ) > 0) {
            cherchee = std::move(*cle);
            if (!chercher(cherchee)) {
                rc = SQLITE_ERROR;
                break;
            }
        }
    }
    return finDeParcours(m->chemin, m->db.get(), st, rc);
}

talvanie::Resultat<std::optional<Departement>> Base::departement(QStringView nodepartement)
{
    sqlite3_stmt *st = m->departement.get();
    sqlite3_reset(st);
    const int rc = lier(st, nodepartement) ? sqlite3_step(st) : SQLITE_ERROR;
    std::optional<Departement> trouve;
    if (rc == SQLITE_ROW)
        trouve = Departement{.nodepartement = texteColonne(st, 0),
                             .departement = texteColonne(st, 1),
                             .prefecture = texteColonne(st, 2)};
    const bool lue = rc == SQLITE_ROW || rc == SQLITE_DONE;
    const QString raison = lue ? QString() : messageMoteur(m->db.get());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!lue)
        return illisible(m->chemin, raison);
    return trouve;
}

talvanie::Resultat<std::optional<QString>> Base::departementLigne(QStringView dravinal, QStringView ville)
{
    sqlite3_stmt *st = m->ligne.get();
    sqlite3_reset(st);
    const int rc = lier(st, dravinal, 1) && lier(st, ville, 2) ? sqlite3_step(st) : SQLITE_ERROR;
    std::optional<QString> trouve;
    if (rc == SQLITE_ROW)
        trouve = texteColonne(st, 0);
    const bool lue = rc == SQLITE_ROW || rc == SQLITE_DONE;
    const QString raison = lue ? QString() : messageMoteur(m->db.get());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!lue)
        return illisible(m->chemin, raison);
    return trouve;
}

talvanie::Resultat<QList<Source>> Base::sources()
{
    // Read seldom (the version text): prepared when asked for.
    QList<Source> lues;
    const auto lire = [&](const char *sql, const auto &rangee) {
        sqlite3_stmt *brut = nullptr;
        if (sqlite3_prepare_v2(m->db.get(), sql, -1, &brut, nullptr) != SQLITE_OK)
            return false;
        Requete requete(brut);
        int rc;
        while ((rc = sqlite3_step(brut)) == SQLITE_ROW)
            rangee(brut);
        return rc == SQLITE_DONE;
    };
    int champs = 0;
    if (!lire(requeteTableSources, [&](sqlite3_stmt *st) { champs = sqlite3_column_int(st, 0); }))
        return illisible(m->chemin, messageMoteur(m->db.get()));
    if (champs != 6)
        return lues;
    if (!lire(requeteSources, [&](sqlite3_stmt *st) {
            lues.append({.paquet = texteColonne(st, 0),
                         .version = texteColonne(st, 1),
                         .millesime = texteColonne(st, 2),
                         .donnees = texteColonne(st, 3),
                         .licence = texteColonne(st, 4),
                         .producteur = texteColonne(st, 5)});
        }))
        return illisible(m->chemin, messageMoteur(m->db.get()));
    return lues;
}

talvanie::Resultat<std::optional<QString>> Base::departementCode(QStringView dravinal)
{
    sqlite3_stmt *st = m->codeDepartements.get();
    sqlite3_reset(st);
    std::optional<QString> trouve;
    int rc = lier(st, dravinal) ? sqlite3_step(st) : SQLITE_ERROR;
    if (rc == SQLITE_ROW) {
        trouve = texteColonne(st, 0);
        // A second department: the code alone does not tell.
        rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            trouve.reset();
    }
    const bool lue = rc == SQLITE_ROW || rc == SQLITE_DONE;
    const QString raison = lue ? QString() : messageMoteur(m->db.get());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!lue)
        return illisible(m->chemin, raison);
    return trouve;
}

} // namespace dravin
