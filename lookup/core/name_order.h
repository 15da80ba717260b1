#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The order of commune names (index "iville") and of the sorted result list.
//
// Letters compare as a French reader expects, capitals and small letters
// alike: E, then É È Ê Ë, then F. Each character weighs on its own, so every
// group of names that begin with the same text stays in one piece; the search
// walks such a group from its first name and stops at the first name after it.
namespace dravin {

// The text in capitals, the French (France) way, whatever the machine's locale.
QString majuscules(QStringView texte);

// The sort key of a text: one weight a character of its capitals. Keys
// compare (lexicographically) as the texts do under comparerNoms; a list is
// sorted fastest by computing each key once.
using CleNom = std::vector<quint64>;
CleNom cleNom(QStringView texte);

// <0, 0 or >0 as `a` comes before, with or after `b`. Letter case is ignored:
// texts that are the same in capitals compare equal, no others.
int comparerNoms(QStringView a, QStringView b);

// The same on UTF-8 bytes, for the database engine's collation (invalid bytes
// read as U+FFFD).
int comparerNomsUtf8(const char *a, qsizetype na, const char *b, qsizetype nb);

// The name of that collation in the database schema.
inline constexpr char collationNoms[] = "NOMFR";

// Strict order of the sorted result list ("liste triée"): comparerNoms < 0.
inline bool avantDansListe(const QString &a, const QString &b) { return comparerNoms(a, b) < 0; }

} // namespace dravin
