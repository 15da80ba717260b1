#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "result.h"

#include <functional>
#include <memory>
#include <optional>

// The postal-code database "dravin.mdb": table dravinal (dravinal, ville,
// cle, nodepartement: a line's postal code, its name as shown, its key (see
// cleLigne), its department), table départements (nodepartement,
// département, prefecture) and table sources (what the data is made from; a
// base made before it has none). Opened read only and shared; nothing is
// ever written to it.
namespace dravin {

// The file name, and its place in a folder (the running program's, given by
// the caller: QCoreApplication::applicationDirPath()).
inline constexpr char nomFichierBase[] = "dravin.mdb";
QString cheminBase(const QString &dossierProgramme);

struct Departement {
    QString nodepartement;
    QString departement;
    QString prefecture;
};

// How the text of a line of a code to check ends. A line of a former commune
// shows the name it is found by, then its current commune in brackets ("LOMME
// (LILLE)"); on a code that is its current commune's, not known to be its
// own, the bracket says so: "ANNECY-LE-VIEUX (ANNECY : CODE À VÉRIFIER)".
inline constexpr QStringView codeAVerifier = u" : CODE À VÉRIFIER)";

// One package the data is made from, as table sources lists it:
// "@etalab/decoupage-administratif", "6.0.0", millésime "2026" (empty when
// the package has none), what it carries, its licence and its producer.
struct Source {
    QString paquet;
    QString version;
    QString millesime;
    QString donnees;
    QString licence;
    QString producteur;
};

// The index a walk follows.
enum class Index {
    Idravinal, // postal code, then name order
    Iville,    // name order: the sort keys of name_key.h
};

// One row of table dravinal as a walk hands it over: views of the stored
// bytes (UTF-8 texts), valid until the walk's function returns. A walk reads
// the field cle alone, which holds the whole line (cleLigne).
struct LigneOctets {
    QByteArrayView dravinal;
    QByteArrayView ville;
    QByteArrayView nodepartement;
    QByteArrayView ligne; // "dravinal ville"
    QByteArrayView cle;   // the sort key of the name the line is found by (cleTri)
};

// What field cle holds: the sort key of the name the line is found by
// (cleTri, name_key.h), then, each after a zero byte, the line "dravinal
// ville" and its department. Ordered by it, the lines come in name order,
// then in the order of their texts; a walk reads nothing else.
QByteArray cleLigne(QByteArrayView cleNom, QStringView ligne, QStringView nodepartement);

// One open base. Used from one thread at a time; move-only.
class Base
{
public:
    Base(Base &&) noexcept;
    Base &operator=(Base &&) noexcept;
    ~Base();

    QString chemin() const;
    // Whether the file at chemin() is no longer as it was opened: replaced
    // by another, rewritten, removed. The open base still reads the file it
    // opened.
    bool fichierChange() const;

    // The rows of `index` that begin with `debut`, in index order: for
    // Idravinal, the codes that begin with it (UTF-8); for Iville, the names
    // whose sort key begins with it (cleTri, name_key.h). One seek, then
    // the rows one by one until `ligne` returns false or no row begins so;
    // no row past the first that does not is read. An empty `debut` walks
    // the whole index.
    // The error is the French message of the damage when the file turned out
    // to be damaged (rows handed over until then stay valid).
    talvanie::Resultat<talvanie::Fait> parcourirOctets(Index index, QByteArrayView debut,
                                                       const std::function<bool(const LigneOctets &)> &ligne);

    // A walk of iville that leaps over the rows it need not read: one seek
    // at `debut`, then after each row `suite` gives the key to go on from,
    // or no value to stop. A key no further than the row just read reads the
    // next row. The error as for parcourirOctets.
    talvanie::Resultat<talvanie::Fait> parcourirNoms(
        QByteArrayView debut, const std::function<std::optional<QByteArray>(const LigneOctets &)> &suite);

    // Seek "=" on index primarykey: the row, or no value when there is none.
    // The error is the French message of the damage when the file turned out
    // to be damaged.
    talvanie::Resultat<std::optional<Departement>> departement(QStringView nodepartement);

    // The department of the line "dravinal ville" as stored, or no value when
    // there is no such line (the error as for departement).
    talvanie::Resultat<std::optional<QString>> departementLigne(QStringView dravinal, QStringView ville);

    // The department of the lines of a postal code when they all have the
    // same; no value when there is no such line or when they have several
    // (the error as for departement).
    talvanie::Resultat<std::optional<QString>> departementCode(QStringView dravinal);

    // The sources of the data, in the order the base lists them (the
    // current vintage first); empty for a base that lists none, one made
    // before table sources. The error as for departement.
    talvanie::Resultat<QList<Source>> sources();

private:
    friend talvanie::Resultat<Base> ouvrirbase(const QString &chemin);
    struct Etat;
    explicit Base(std::unique_ptr<Etat> etat);
    std::unique_ptr<Etat> m;
};

// Opens the file read only, shared with other processes. Quick: it checks the
// schema and the file's length, not every page. The error names the file and
// what is wrong with it (missing, unreadable, not a database, damaged, a
// table, field or index missing, a base of the older format without the
// fields cle and nodepartement).
talvanie::Resultat<Base> ouvrirbase(const QString &chemin);

} // namespace dravin
