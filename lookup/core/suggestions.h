#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

#include "result.h"
#include "search.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The names nearest a typed text, offered when a commune search finds none:
// names that begin, or whole names that are, a slip of one or two letters
// away from the text (a letter dropped, added, doubled or replaced, two
// neighbours swapped), words spaced otherwise, a leading article left out
// ("perreux-sur-marne" for LE PERREUX-SUR-MARNE). Names are compared on
// their keys for matching (cleRecherche, name_key.h), as the search compares
// them, separators left out: case, accents, hyphens, spaces and apostrophes
// make no difference.
namespace dravin {

class Base;

// How far a name may be from the typed text, in letters, at most, and how
// many names are offered.
inline constexpr int distanceMaxProches = 2;
inline constexpr qsizetype nombreMaxProches = 20;

// The Damerau–Levenshtein distance of `a` and `b` (letters dropped, added,
// replaced, two neighbours swapped, each counting one; a letter edited once
// at most), or `borne` + 1 as soon as it is sure to be more than `borne`.
// Only the cells within `borne` of the diagonal are computed, and the
// computation stops at the first row with none within `borne`.
int distanceBornee(QByteArrayView a, QByteArrayView b, int borne);

// The key of a text as names are compared here: its cleRecherche without
// its separators ("SAINTETIENNE").
QByteArray cleProche(QStringView texte);

// How far a name may be from a text of `lettres` letters (its cleProche):
// none below 3 letters (any name would be), one below 5,
// distanceMaxProches from 5 letters.
int borneProches(qsizetype lettres);

// A name offered: how far its nearest beginning is from the text (the
// search finds names by their beginnings), how far the whole name is (the
// bound + 1 when farther), its lines in index order.
struct NomProche {
    int distance = 0;
    int distanceNom = 0;
    QList<LigneTrouvee> lignes;
};

// The distinct names of a base, read once, and the search of the nearest.
class NomsProches
{
public:
    // Every line of the base by name (index iville): one walk of the index.
    // The error is the French message of the damage met on the way.
    static talvanie::Resultat<NomsProches> lire(Base &base);

    // The names whose beginning is within the bound (borneProches) of
    // `texte`, `nombreMax` at most: the nearest first; for names as near,
    // those that are whole within the bound first, nearest first; then the
    // order of the index (French dictionary order). A name with a leading
    // article (LE, LA, LES, L') is also compared without it. The keys are
    // walked in their order, the rows of the distance table shared by the
    // keys that begin alike, a walk cut short where no beginning can come
    // near enough.
    QList<NomProche> proches(QStringView texte, qsizetype nombreMax = nombreMaxProches) const;

    // The first names of proches(texte, nombreMax) as near as the first
    // (the same distance of their beginnings and of their whole names), in
    // the same order, and perhaps names after them; none when proches has
    // none. Walked within the smallest bound that finds a beginning, which
    // is far quicker when a name is a slip of one letter away.
    QList<NomProche> plusProches(QStringView texte, qsizetype nombreMax = nombreMaxProches) const;

    qsizetype nombreNoms() const { return qsizetype(m_noms.size()); }
    qsizetype nombreLignes() const { return m_lignes.size(); }

private:
    // One key a name is compared by (its own, or without its article).
    struct Entree {
        std::uint32_t nom;
        std::uint32_t debut; // in m_cles
        std::uint32_t longueur;
    };

    // A name: its lines in m_lignes.
    struct Nom {
        qsizetype premiere;
        qsizetype fin;
    };

    QByteArrayView cle(const Entree &e) const { return QByteArrayView(m_cles.constData() + e.debut, e.longueur); }
    // The names whose beginning is within `borne` of the key `cle`, their
    // whole names compared within `borneNom`.
    QList<NomProche> chercher(const QByteArray &cle, int borne, int borneNom, qsizetype nombreMax) const;
    // The same within one letter, found by the keys' order rather than walked.
    QList<NomProche> aUneLettre(const QByteArray &cle, int borneNom, qsizetype nombreMax) const;
    // The entries `vus` (their key's beginning's distance beside them) in
    // the order they are offered in, `nombreMax` at most.
    QList<NomProche> classer(const QByteArray &cle, const std::vector<std::pair<std::size_t, int>> &vus, int borneNom,
                             qsizetype nombreMax) const;
    // The tree of the keys' beginnings: a node for each beginning, its keys
    // the entries from `debut` to `fin`.
    struct Noeud {
        std::uint32_t debut;
        std::uint32_t fin;
        std::uint32_t premierEnfant;
        std::uint32_t nombreEnfants;
        char lettre; // the last of its beginning
    };
    void construireArbre();
    std::optional<std::uint32_t> enfant(std::uint32_t noeud, char lettre) const;
    // The node of the beginning of `noeud` followed by `lettres`, if a key has it.
    std::optional<std::uint32_t> descendre(std::uint32_t noeud, std::string_view lettres) const;
    void ajouterNom(QByteArrayView cleNom, qsizetype premiere, qsizetype fin);
    void ajouterEntree(std::uint32_t nom, QByteArrayView cle);

    QList<LigneTrouvee> m_lignes;
    std::vector<Nom> m_noms;
    QByteArray m_cles;
    std::vector<Entree> m_entrees;         // in the byte order of their keys
    std::vector<std::uint32_t> m_communes; // letters each key shares with the next
    qsizetype m_longueurMax = 0;
    std::vector<Noeud> m_arbre;                                     // breadth first, the root first
    std::vector<char> m_lettres;                                    // each node's letter, as in m_arbre
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_enfants; // each node's first child and their number
};

// The lines of the names, in their order.
QList<LigneTrouvee> lignesProches(const QList<NomProche> &noms);

// The counter of names offered when no commune is found: "1 nom proche",
// "5 noms proches".
QString texteCompteurProches(qsizetype nombre);

} // namespace dravin
