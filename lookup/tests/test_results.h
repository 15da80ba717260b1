#pragma once

#include <QString>

// What a Resultat says went wrong, for a test's failure message: the empty
// text when it succeeded.
template <typename R>
QString messageErreur(const R &resultat)
{
    return resultat ? QString() : resultat.erreur().message;
}
