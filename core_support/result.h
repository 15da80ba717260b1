#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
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

    // The value; only when ok(). Asking a failure for its value, or a value
    // for its error, is a fault of the caller: the program stops there.
    T &valeur() &noexcept { return *tenu<0>(); }
    const T &valeur() const &noexcept { return *tenu<0>(); }
    T &&valeur() &&noexcept { return std::move(*tenu<0>()); }
    T &operator*() &noexcept { return valeur(); }
    const T &operator*() const &noexcept { return valeur(); }
    T &&operator*() &&noexcept { return std::move(*this).valeur(); }
    T *operator->() noexcept { return tenu<0>(); }
    const T *operator->() const noexcept { return tenu<0>(); }

    // The error; only when not ok().
    const E &erreur() const noexcept { return *tenu<1>(); }

private:
    template <std::size_t I>
    auto *tenu() noexcept
    {
        auto *p = std::get_if<I>(&m_etat);
        if (!p)
            qFatal("Resultat: %s", I == 0 ? "the value of a failure" : "the error of a success");
        return p;
    }
    template <std::size_t I>
    const auto *tenu() const noexcept
    {
        const auto *p = std::get_if<I>(&m_etat);
        if (!p)
            qFatal("Resultat: %s", I == 0 ? "the value of a failure" : "the error of a success");
        return p;
    }

    std::variant<T, E> m_etat;
};

// The value of what gives none when it succeeds: Resultat<Fait> is Fait{}
// or the error.
struct Fait {
    friend bool operator==(const Fait &, const Fait &) = default;
};

} // namespace talvanie
