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
// and so is the kind of separator (hyphens, spaces and apostrophes, straight
// or typographic). Separators need not be typed ("saintmalo" is SAINT-MALO,
// "lisle" L'ISLE-ADAM and LISLE-EN-RIGAULT), but one typed stands where the
// name has one ("l'isle" is not LISLE-EN-RIGAULT, "saint-é" not
// SAINTE-ANNE). A separator typed at the end of the text ends a word ("saint-" leaves SAINTE aside); spaces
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

// The key a typed text is matched with: its letters and digits, in the
// capitals without accents of the first level of the sort key (see cleTri),
// an ASCII text for the names of the base, with a space where the text ends
// a word ("SAINT ETIENNE", "SAINTETIENNE" when typed so, "SAINT " for
// "saint-"). Empty when
// the text has no letter.
QByteArray cleRecherche(QStringView texte);

// The keys a typed text finds names by: cleRecherche's, and, when the text
// begins with an article before a saint's name, the key of the rest.
QList<QByteArray> clesRecherche(QStringView texte);

// A typed key (cleRecherche) or a first level without its separators: the
// letters and digits alone, "SAINTMALO" for "SAINT MALO".
QByteArray lettresDeCle(QByteArrayView cle);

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

// The order of the lists shown: a sort key (cleTri) whose first level has
// each run of digits made four digits long, zeros before, then a zero byte
// and the key itself; byte order reads the numbers as numbers where names
// differ by one only (PARIS 2E ARRONDISSEMENT before PARIS 10E), and is the
// keys' order elsewhere.
QByteArray cleTriNombres(QByteArrayView cleTri);

// The first level of a sort key, up to its first zero byte: the key the
// search matches names by.
QByteArrayView premierNiveau(QByteArrayView cleTri);

// Whether a sort key (cleTri) belongs to a name that the typed key
// (cleRecherche) matches: the name's first level begins with the key's
// letters, the name's separators skipped where the key has none, and the
// name has a separator wherever the key has one (or its end, for the key's
// last). An empty key matches every name.
bool correspond(QByteArrayView cleTriNom, QByteArrayView cleTape);

// For a sort key that the typed key does not match: the smallest key past it
// that a matching name's sort key may have, or no value when no later name
// can match. The names between the two match no more than this one, so that
// a walk in key order leaps from one to the other.
std::optional<QByteArray> cleSuivante(QByteArrayView cleTriNom, QByteArrayView cleTape);

} // namespace dravin
