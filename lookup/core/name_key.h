#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The keys of commune names: what a typed text matches, and the dictionary
// order of names and result lines. Both are computed here, from Qt's own
// Unicode tables, never from the machine's collator, so that a base built on
// one machine is searched the same way on any other.
//
// Matching. Case, accents and the ligatures (Œ is OE, Æ is AE) are ignored;
// hyphens, spaces and apostrophes, straight or typographic, are one and the
// same separator, and a run of them counts as one; spaces around the text
// are ignored; the words ST and STE, followed by a separator, read SAINT and
// SAINTE. A text matches a name when the name's key begins with the text's.
//
// Order (French dictionary order): the letters first over the whole name,
// the separator before the digits and the digits before the letters, Œ as
// OE; then the accents, from the left (E, É, È, Ê, Ë); then which separator
// was written (space, hyphen, apostrophe, typographic apostrophe) and the
// ligatures after the two letters.
namespace dravin {

// The key a typed text is matched with: the first level of its sort key
// (see cleTri), an ASCII text for the names of the base ("SAINT ETIENNE").
QByteArray cleRecherche(QStringView texte);

// The levels of a sort key (cleTri): the key for matching, the accents, the
// separators and ligatures; each level after the first follows a zero byte,
// which no level holds.
inline constexpr int niveauxCleTri = 3;

// The sort key of a name or a line: the key for matching, then the accents,
// then the separators and ligatures (niveauxCleTri levels). Keys compare
// byte by byte (memcmp, or SQLite's BLOB order), and a name matches a typed
// text exactly when its sort key begins with the text's cleRecherche.
QByteArray cleTri(QStringView texte);

// Whether a sort key belongs to a name that the typed key matches.
inline bool correspond(QByteArrayView cleTriNom, QByteArrayView cleTape) { return cleTriNom.startsWith(cleTape); }

} // namespace dravin
