#include "nameorder.h"

#include <QLocale>
#include <QList>

#include <algorithm>

namespace dravin {

namespace {

const QLocale &francais()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// The place of one capital: its plain letter first, then its accent, then the
// character itself so that no two characters weigh the same.
struct Poids {
    char32_t lettre;
    char32_t accent;
    char32_t code;
    auto operator<=>(const Poids &) const = default;
};

// French dictionaries put é before è, ê and ë.
char32_t rangAccent(char32_t marque)
{
    switch (marque) {
    case 0x0301: return 1; // acute
    case 0x0300: return 2; // grave
    case 0x0302: return 3; // circumflex
    case 0x0308: return 4; // diaeresis
    case 0x0327: return 5; // cedilla
    default: return 0x100 + marque;
    }
}

Poids poids(char32_t c)
{
    if (c < 0x80)
        return {c, 0, c};
    // Ligatures read as their first letter, after its accented forms.
    if (c == 0x0152) // Œ
        return {U'O', 0x10, c};
    if (c == 0x00C6) // Æ
        return {U'A', 0x10, c};
    if (c > 0xFFFF || QChar::decompositionTag(c) != QChar::Canonical)
        return {c, 0, c};
    const QString d = QChar::decomposition(c);
    const QList<uint> points = d.toUcs4();
    if (points.isEmpty())
        return {c, 0, c};
    char32_t lettre = points.front();
    // A decomposed letter may decompose again (Ǖ: Ü + macron).
    while (lettre > 0x7F && lettre <= 0xFFFF && QChar::decompositionTag(lettre) == QChar::Canonical) {
        const QList<uint> encore = QChar::decomposition(lettre).toUcs4();
        if (encore.isEmpty())
            break;
        lettre = encore.front();
    }
    return {lettre, points.size() > 1 ? rangAccent(points.at(1)) : 0, c};
}

int comparerPoints(const QList<uint> &a, const QList<uint> &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const auto ordre = poids(a[i]) <=> poids(b[i]);
        return ordre < 0 ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool ascii(const char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    }
    return true;
}

char capitaleAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

QString majuscules(QStringView texte)
{
    return francais().toUpper(texte.toString());
}

int comparerNoms(QStringView a, QStringView b)
{
    return comparerPoints(majuscules(a).toUcs4(), majuscules(b).toUcs4());
}

int comparerNomsUtf8(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    // The common case, plain ASCII on both sides, without building texts: an
    // ASCII capital weighs its own code.
    if (ascii(a, na) && ascii(b, nb)) {
        const qsizetype n = std::min(na, nb);
        for (qsizetype i = 0; i < n; ++i) {
            const char x = capitaleAscii(a[i]);
            const char y = capitaleAscii(b[i]);
            if (x != y)
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        }
        return na < nb ? -1 : (na > nb ? 1 : 0);
    }
    return comparerNoms(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
}

} // namespace dravin
