#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

#include <optional>

// The keys of commune names: what a typed text matches, and the dictionary
// order of names and result lines. Both are computed here, from Qt's own
// Unicode tables, never from the machine's collator, so that a base built on
// one machine is searched the same way on any other.
//
// Matching. Case, accents and the ligatures (Œ is OE, Æ is AE) are ignored,
// and so are hyphens, spaces and apostrophes, straight or typographic: they
// need not be typed, nor written where the name has them ("saintmalo" is
// SAINT-MALO, "lisle" L'ISLE-ADAM and LISLE-EN-RIGAULT). A separator typed
// at the end of the text ends a word ("saint-" leaves SAINTE aside); spaces
// at the end are dropped, but after ST, STE, STS or STES, words that are
// complete there. Those words, followed by a separator or a full stop, read
// SAINT, SAINTE, SAINTS and SAINTES. The article written last in brackets,
// as La Poste's routing files have it, reads first: "BAUX-DE-PROVENCE (LES)"
// is LES BAUX-DE-PROVENCE; the bracket may be left open ("(LES"), and L or
// L' stands for L'; an open bracket with nothing after it is left aside.
// An article before a saint's name also finds the name without it ("LES
// STES MARIES" finds SAINTES-MARIES-DE-LA-MER, and LE SAINT).
//
// Order (French dictionary order): the letters first over the whole name,
// the separator before the digits and the digits before the letters, Œ as
// OE; then the accents, from the left (E, É, È, Ê, Ë); then which separator
// was written (space, hyphen, apostrophe, typographic apostrophe) and the
// ligatures after the two letters.
namespace dravin {

// The key a typed text is matched with: its letters and digits without the
// separators, in the capitals without accents of the first level of the sort
// key (see cleTri), an ASCII text for the names of the base
// ("SAINTETIENNE"), then a space when the text ends a word there. Empty when
// the text has no letter.
QByteArray cleRecherche(QStringView texte);

// The keys a typed text finds names by: cleRecherche's, and, when the text
// begins with an article before a saint's name, the key of the rest.
QList<QByteArray> clesRecherche(QStringView texte);

// The levels of a sort key (cleTri): the letters and digits with one
// separator for each run of them, the accents, the separators and ligatures;
// each level after the first follows a zero byte, which no level holds.
inline constexpr int niveauxCleTri = 3;

// The sort key of a name or a line: the letters, digits and separators,
// then the accents, then which separators and ligatures (niveauxCleTri
// levels). Keys compare
// byte by byte (memcmp, or SQLite's BLOB order), and a name matches a typed
// text as correspond says.
QByteArray cleTri(QStringView texte);

// Whether a sort key (cleTri) belongs to a name that the typed key
// (cleRecherche) matches: the name's first level, its separators left out,
// begins with the key's letters, and, when the key ends a word, the name has
// a separator or its end there. An empty key matches every name.
bool correspond(QByteArrayView cleTriNom, QByteArrayView cleTape);

// For a sort key that the typed key does not match: the smallest key past it
// that a matching name's sort key may have, or no value when no later name
// can match. The names between the two match no more than this one, so that
// a walk in key order leaps from one to the other.
std::optional<QByteArray> cleSuivante(QByteArrayView cleTriNom, QByteArrayView cleTape);

} // namespace dravin
