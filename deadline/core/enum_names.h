#pragma once

#include "dates.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

// The names of an enum's values, one table per enum, read by the functions
// below: for each value the name a person types (lower case, no accents:
// "ouvres", "la-reunion") and, where the enum has them, the caption a reader
// sees ("ouvrés", "La Réunion"). A value may have further rows, other names
// it is read by ("jour" and "j" beside "jours"); its first row gives its name
// and its caption.
namespace delai {

template <typename E>
struct NomEnum {
    E valeur;
    QStringView nom;          // lower case, no accents: what the reader compares with
    QStringView libelle = {}; // empty where the enum has no caption
};

// A reader given no cap on the length of what it reads.
inline constexpr qsizetype sansLongueurMax = std::numeric_limits<qsizetype>::max();

// What the reader needs of a table: every name of lower-case ASCII letters,
// digits and dashes, and no name twice.
template <typename E, std::size_t N>
constexpr bool nomsLisibles(const std::array<NomEnum<E>, N> &noms)
{
    const auto texte = [&noms](std::size_t i) {
        return std::u16string_view(noms[i].nom.utf16(), std::size_t(noms[i].nom.size()));
    };
    for (std::size_t i = 0; i < N; ++i) {
        if (texte(i).empty())
            return false;
        for (char16_t c : texte(i))
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
                return false;
        for (std::size_t j = 0; j < i; ++j)
            if (texte(j) == texte(i))
                return false;
    }
    return true;
}

// The value's row; none for a value the table lacks.
template <typename E, std::size_t N>
constexpr const NomEnum<E> *ligneDe(const std::array<NomEnum<E>, N> &noms, E valeur)
{
    for (const NomEnum<E> &n : noms)
        if (n.valeur == valeur)
            return &n;
    return nullptr;
}

// The value's name; empty for a value the table lacks.
template <typename E, std::size_t N>
constexpr QStringView nomDe(const std::array<NomEnum<E>, N> &noms, E valeur)
{
    const NomEnum<E> *n = ligneDe(noms, valeur);
    return n ? n->nom : QStringView();
}

// The value's caption; empty for a value the table lacks.
template <typename E, std::size_t N>
constexpr QStringView libelleDe(const std::array<NomEnum<E>, N> &noms, E valeur)
{
    const NomEnum<E> *n = ligneDe(noms, valeur);
    return n ? n->libelle : QStringView();
}

// The values of a table of one row a value, in its order.
template <typename E, std::size_t N>
constexpr std::array<E, N> valeursDe(const std::array<NomEnum<E>, N> &noms)
{
    std::array<E, N> valeurs{};
    for (std::size_t i = 0; i < N; ++i)
        valeurs[i] = noms[i].valeur;
    return valeurs;
}

// The value of a typed name, in any case, with or without accents ("Ouvrés",
// "ÉTRANGER"); no value for any other text, nor for an empty one or one
// longer than `longueurMax`, which is not looked at.
template <typename E, std::size_t N>
std::optional<E> lireNom(const std::array<NomEnum<E>, N> &noms, QStringView texte, qsizetype longueurMax)
{
    if (texte.isEmpty() || texte.size() > longueurMax)
        return std::nullopt;
    const QString cle = sansAccents(texte);
    for (const NomEnum<E> &n : noms)
        if (cle == n.nom)
            return n.valeur;
    return std::nullopt;
}

// Whether row `i` is the first of its value, the one that names it.
template <typename E, std::size_t N>
constexpr bool premiereDeSaValeur(const std::array<NomEnum<E>, N> &noms, std::size_t i)
{
    for (std::size_t j = 0; j < i; ++j)
        if (noms[j].valeur == noms[i].valeur)
            return false;
    return true;
}

// The values' names, for a message: "texte, json ou ics".
template <typename E, std::size_t N>
QString listeDesNoms(const std::array<NomEnum<E>, N> &noms)
{
    std::size_t restants = 0;
    for (std::size_t i = 0; i < N; ++i)
        restants += premiereDeSaValeur(noms, i);
    QString liste;
    for (std::size_t i = 0; i < N; ++i) {
        if (!premiereDeSaValeur(noms, i))
            continue;
        if (!liste.isEmpty())
            liste += restants == 1 ? QStringView(u" ou ") : QStringView(u", ");
        liste += noms[i].nom;
        --restants;
    }
    return liste;
}

} // namespace delai
