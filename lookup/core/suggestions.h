#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

#include "result.h"
#include "search.h"

#include <array>
#include <cstdint>
#include <vector>

// The names nearest a typed text, offered when a commune search finds none:
// a slip of one or two letters (dropped, added, doubled, swapped, replaced),
// words spaced otherwise, a leading article left out ("perreux-sur-marne"
// for LE PERREUX-SUR-MARNE). Names are compared on their keys for matching
// (cleRecherche, name_key.h), as the search compares them, separators left
// out: case, accents, hyphens, spaces and apostrophes make no difference.
namespace dravin {

class Base;

// How far a name may be from the typed text, in letters, and how many names
// are offered.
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

// A name offered: its lines in index order, and how far it is from the text.
struct NomProche {
    int distance = 0;
    QList<LigneTrouvee> lignes;
};

// The distinct names of a base, read once, and the search of the nearest.
// Names are found by length (the text's, give or take distanceMaxProches),
// then by their letters' counts (a name that lacks more letters than the
// bound or holds more of them is passed over), then by distance.
class NomsProches
{
public:
    // Every line of the base by name (index iville): one walk of the index.
    // The error is the French message of the damage met on the way.
    static talvanie::Resultat<NomsProches> lire(Base &base);

    // The names within distanceMaxProches of `texte`, nearest first, names as
    // far in the order of the index (French dictionary order); `nombreMax`
    // at most. A name with a leading article (LE, LA, LES, L') is also
    // compared without it.
    QList<NomProche> proches(QStringView texte, qsizetype nombreMax = nombreMaxProches) const;

    qsizetype nombreNoms() const { return qsizetype(m_noms.size()); }
    qsizetype nombreLignes() const { return m_lignes.size(); }

private:
    // The letters' counts of a key, in 32 bins (the letters, the digits, the
    // rest), saturated at 255.
    using Comptes = std::array<std::uint8_t, 32>;

    // One key a name is compared by (its own, or without its article).
    struct Entree {
        std::uint32_t nom;
        std::uint32_t debut; // in m_cles
        std::uint32_t longueur;
        Comptes comptes;
    };

    // A name: its lines in m_lignes.
    struct Nom {
        qsizetype premiere;
        qsizetype fin;
    };

    void ajouterNom(QByteArrayView cleNom, qsizetype premiere, qsizetype fin);
    void ajouterEntree(std::uint32_t nom, QByteArrayView cle);
    static Comptes compter(QByteArrayView cle);

    QList<LigneTrouvee> m_lignes;
    std::vector<Nom> m_noms;
    QByteArray m_cles;
    std::vector<Entree> m_entrees;
    std::vector<std::vector<std::uint32_t>> m_parLongueur; // entries by key length
};

// The lines of the names, in their order.
QList<LigneTrouvee> lignesProches(const QList<NomProche> &noms);

// The counter of names offered when no commune is found: "1 nom proche",
// "5 noms proches".
QString texteCompteurProches(qsizetype nombre);

} // namespace dravin
