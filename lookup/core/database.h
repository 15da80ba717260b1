#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

// The postal-code database "dravin.mdb": table dravinal (dravinal, ville) and
// table départements (nodepartement, département, prefecture). Opened read
// only and shared; nothing is ever written to it.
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

// The index a walk follows.
enum class Index {
    Idravinal, // postal code, then name order
    Iville,    // name order (see name_order.h): case ignored, accents after the plain letter
};

struct OuvertureBase;

// One open base. Used from one thread at a time; move-only.
class Base
{
public:
    Base(Base &&) noexcept;
    Base &operator=(Base &&) noexcept;
    ~Base();

    QString chemin() const;

    // Seek ">=" on `index` with `cle`, as given (no upper-casing here: the
    // name order already ignores case), then hands the rows to `ligne` one by
    // one in index order until it returns false or the rows run out. Reads no
    // row beyond the one that made `ligne` return false.
    // Returns an empty text, or a French message when the file turned out to
    // be damaged (rows handed over until then stay valid).
    QString parcourir(Index index, QStringView cle,
                      const std::function<bool(const QString &dravinal, const QString &ville)> &ligne);

    // The same walk on the stored UTF-8 bytes, without building texts: the
    // fast path of the search. `cle` is UTF-8; the views last until `ligne`
    // returns.
    QString parcourirOctets(Index index, QByteArrayView cle,
                            const std::function<bool(QByteArrayView dravinal, QByteArrayView ville)> &ligne);

    // Seek "=" on index primarykey. No value when there is no such row or
    // the file is damaged; `erreur`, when given, then receives the French
    // message of the damage (and is left alone when the row is just absent).
    std::optional<Departement> departement(QStringView nodepartement, QString *erreur = nullptr);

private:
    friend OuvertureBase ouvrirbase(const QString &chemin);
    struct Etat;
    explicit Base(std::unique_ptr<Etat> etat);
    std::unique_ptr<Etat> m;
};

// An open base, or a French message naming the file and what is wrong with
// it (missing, unreadable, not a database, damaged, a table, field or index
// missing). `base` has a value exactly when `erreur` is empty.
struct OuvertureBase {
    std::optional<Base> base;
    QString erreur;
};

// Opens the file read only, shared with other processes. Quick: it checks the
// schema and the file's length, not every page.
OuvertureBase ouvrirbase(const QString &chemin);

} // namespace dravin
