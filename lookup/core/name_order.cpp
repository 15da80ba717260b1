#include "name_order.h"

#include <QList>
#include <QLocale>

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

// A weight packed in one number, so that keys compare as the weights do:
// letter, accent and code take 21 bits each.
quint64 poidsPacke(char32_t c)
{
    const Poids p = poids(c);
    return (quint64(p.lettre & 0x1FFFFF) << 42) | (quint64(p.accent & 0x1FFFFF) << 21) | quint64(p.code & 0x1FFFFF);
}

bool asciiSeul(QStringView texte)
{
    for (QChar c : texte) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool ascii(const char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    }
    return true;
}

char capitaleAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

} // namespace

QString majuscules(QStringView texte) { return francais().toUpper(texte.toString()); }

CleNom cleNom(QStringView texte)
{
    CleNom cle;
    if (asciiSeul(texte)) {
        // Plain ASCII needs no locale: a capital weighs its own code.
        cle.reserve(texte.size());
        for (QChar c : texte) {
            const char16_t u = c.unicode();
            cle.push_back(poidsPacke(u >= u'a' && u <= u'z' ? char32_t(u - u'a' + u'A') : char32_t(u)));
        }
        return cle;
    }
    const QList<uint> points = majuscules(texte).toUcs4();
    cle.reserve(points.size());
    for (uint p : points)
        cle.push_back(poidsPacke(p));
    return cle;
}

int comparerNoms(QStringView a, QStringView b)
{
    const auto ordre = cleNom(a) <=> cleNom(b);
    return ordre < 0 ? -1 : (ordre > 0 ? 1 : 0);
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
