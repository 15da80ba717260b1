#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// Numbers written the French way, as a user types them or as the host's
// settings hold them: "-7", " 75 ", "1,5".
namespace dravin {

// The value of `texte` read as a number in French writing: blanks around it
// dropped, then everything the French locale reads (a sign, a decimal comma,
// the group separator, an exponent). No value for anything else, including
// the empty text.
std::optional<double> nombreFrancais(QStringView texte);

// A whole number from a text that reads as a number in French, as VB's CLng
// gives it: narrower than nombreFrancais, on purpose (a default given to
// liremaster is a number only when written this way, else it is text): blanks
// around, an optional sign, decimal digits with at most one decimal comma
// among them, nothing else (no exponent, no group separator); rounded half to
// even. No value for anything else or outside 32 bits.
std::optional<qint32> entierFrancais(QStringView texte);

} // namespace dravin
