#pragma once

#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

// What can fail gives a Resultat: its value, or why there is none. The
// compiler refuses a call whose Resultat is dropped, so that no failure is
// lost on its way to the window or the command-line program that shows it.
//
//     talvanie::Resultat<Base> r = ouvrirbase(chemin);
//     if (!r)
//         return montrer(r.erreur());
//     Base &base = *r;
//
// The error is a French message ready to be shown (Erreur), unless the caller
// has several ways to word it or acts on its kind: a refusal's kind (an enum)
// stands in its place then, and one function gives its words.
namespace talvanie {

// Why something failed, in French, as the user reads it: a whole sentence,
// naming the file or the value in question.
struct Erreur {
    QString message;
    friend bool operator==(const Erreur &, const Erreur &) = default;
};

template <typename T, typename E = Erreur>
class [[nodiscard]] Resultat
{
    static_assert(!std::is_same_v<std::remove_cv_t<T>, E>, "a value and an error of one type cannot be told apart");

public:
    using Valeur = T;
    using TypeErreur = E;

    Resultat(const T &valeur)
        : m_etat(std::in_place_index<0>, valeur)
    {}
    Resultat(T &&valeur)
        : m_etat(std::in_place_index<0>, std::move(valeur))
    {}
    Resultat(const E &erreur)
        : m_etat(std::in_place_index<1>, erreur)
    {}
    Resultat(E &&erreur)
        : m_etat(std::in_place_index<1>, std::move(erreur))
    {}

    bool ok() const { return m_etat.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T &valeur() & { return std::get<0>(m_etat); }
    const T &valeur() const & { return std::get<0>(m_etat); }
    T &&valeur() && { return std::get<0>(std::move(m_etat)); }
    T &operator*() & { return valeur(); }
    const T &operator*() const & { return valeur(); }
    T &&operator*() && { return std::move(*this).valeur(); }
    T *operator->() { return &valeur(); }
    const T *operator->() const { return &valeur(); }

    // The error; only when not ok().
    const E &erreur() const { return std::get<1>(m_etat); }

private:
    std::variant<T, E> m_etat;
};

// The value of what gives none when it succeeds: Resultat<Fait> is Fait{}
// or the error.
struct Fait {
    friend bool operator==(const Fait &, const Fait &) = default;
};

} // namespace talvanie
