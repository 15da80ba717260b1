#include "name_key.h"

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The one separator of the first level: below the digits and the letters.
constexpr char separateur = ' ';
// A character that is no part of any name: a control character typed or
// pasted matches nothing.
constexpr char controle = 0x7F;

// Third-level weights: what tells apart two texts whose letters and accents
// are the same. Plain letters, digits and spaces weigh nothing.
enum Troisieme : quint8 {
    Rien = 0,
    TraitUnion = 1,
    Apostrophe = 2,
    ApostropheTypographique = 3,
    Ligature = 4,
    Abreviation = 5, // SAINT read from ST
};

// One element of the first level and what the other levels know of it.
struct Unite {
    char octets[4] = {};
    quint8 longueur = 0;
    bool estSeparateur = false;
    quint8 troisieme = Rien;
    quint8 accents[2] = {};
    quint8 nombreAccents = 0;
};

using Unites = QVarLengthArray<Unite, 64>;

// The second-level weight of a combining mark: the order of French
// dictionaries (é, è, ê, ë), which is also that of the Unicode collation
// table for the other marks of Latin letters.
quint8 rangAccent(char32_t marque)
{
    switch (marque) {
    case 0x0301: return 1;  // acute
    case 0x0300: return 2;  // grave
    case 0x0306: return 3;  // breve
    case 0x0302: return 4;  // circumflex
    case 0x030C: return 5;  // caron
    case 0x030A: return 6;  // ring
    case 0x0308: return 7;  // diaeresis
    case 0x030B: return 8;  // double acute
    case 0x0303: return 9;  // tilde
    case 0x0307: return 10; // dot above
    case 0x0327: return 11; // cedilla
    case 0x0328: return 12; // ogonek
    case 0x0304: return 13; // macron
    default: return marque >= 0x0300 && marque < 0x0370 ? quint8(0x20 + (marque - 0x0300)) : quint8(0xFF);
    }
}

// Hyphens, spaces and apostrophes: the kind of separator, or -1.
int typeSeparateur(char32_t c)
{
    switch (c) {
    case U'-':
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
    case 0x2012: // figure dash
    case 0x2013: // en dash
    case 0x2014: // em dash
    case 0x2015: // horizontal bar
    case 0x2212: // minus sign
    case 0xFE63: // small hyphen-minus
    case 0xFF0D: // fullwidth hyphen-minus
        return TraitUnion;
    case U'\'':
    case 0xFF07: // fullwidth apostrophe
        return Apostrophe;
    case 0x2018: // left single quotation mark
    case 0x2019: // right single quotation mark, the typographic apostrophe
    case 0x201B: // single high-reversed-9 quotation mark
    case 0x02BC: // modifier letter apostrophe
    case 0x02B9: // modifier letter prime
    case 0x2032: // prime
    case U'`':
    case 0x00B4: // acute accent, alone
        return ApostropheTypographique;
    default: return QChar::isSpace(c) ? Rien : -1;
    }
}

bool estMarque(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

Unite &ajouter(Unites &unites, char c, quint8 troisieme = Rien)
{
    Unite &u = unites.emplace_back();
    u.octets[0] = c;
    u.longueur = 1;
    u.troisieme = troisieme;
    return u;
}

void ajouterAccent(Unite &u, char32_t marque)
{
    if (u.nombreAccents < 2)
        u.accents[u.nombreAccents++] = rangAccent(marque);
}

// A character in capitals, without its accents: its plain letter and its
// combining marks, from the canonical decomposition (É: E and acute).
struct Lettre {
    char32_t lettre = 0;
    QVarLengthArray<char32_t, 4> marques;
};

Lettre decomposer(char32_t c)
{
    Lettre l{QChar::toUpper(c), {}};
    while (l.lettre > 0x7F && QChar::decompositionTag(l.lettre) == QChar::Canonical) {
        const QList<uint> points = QChar::decomposition(l.lettre).toUcs4();
        if (points.isEmpty())
            break;
        // The marks of the letter come before those already found on it.
        QVarLengthArray<char32_t, 4> marques(points.cbegin() + 1, points.cend());
        marques.append(l.marques.cbegin(), l.marques.size());
        l.marques = marques;
        l.lettre = points.front();
    }
    return l;
}

// The Latin letters of French names and their neighbours, decomposed once.
constexpr char32_t finLatin = 0x0250;

const Lettre &lettreLatine(char32_t c)
{
    static const auto table = [] {
        std::vector<Lettre> t(finLatin - 0x80);
        for (char32_t i = 0x80; i < finLatin; ++i)
            t[i - 0x80] = decomposer(i);
        return t;
    }();
    return table[c - 0x80];
}

void ajouterLettre(Unites &unites, const Lettre &l);

void ajouterCaractere(Unites &unites, char32_t c)
{
    if (c < 0x80) {
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
        ajouter(unites, c < 0x20 || c == 0x7F ? controle : char(c));
        return;
    }
    switch (c) {
    case 0x0152: // Œ
    case 0x0153: // œ
        ajouter(unites, 'O', Ligature);
        ajouter(unites, 'E', Ligature);
        return;
    case 0x00C6: // Æ
    case 0x00E6: // æ
        ajouter(unites, 'A', Ligature);
        ajouter(unites, 'E', Ligature);
        return;
    case 0x00DF: // ß
    case 0x1E9E: // ẞ
        ajouter(unites, 'S', Ligature);
        ajouter(unites, 'S', Ligature);
        return;
    default: break;
    }
    if (c < finLatin) {
        ajouterLettre(unites, lettreLatine(c));
        return;
    }
    ajouterLettre(unites, decomposer(c));
}

void ajouterLettre(Unites &unites, const Lettre &l)
{
    if (l.lettre < 0x80) {
        ajouterCaractere(unites, l.lettre);
    } else {
        Unite u;
        const QByteArray utf8 = QString::fromUcs4(&l.lettre, 1).toUtf8();
        u.longueur = quint8(std::min<qsizetype>(utf8.size(), 4));
        std::copy_n(utf8.constData(), u.longueur, u.octets);
        unites.append(u);
    }
    for (char32_t m : l.marques)
        ajouterAccent(unites.back(), m);
}

bool estMot(const Unites &unites, qsizetype debut, qsizetype fin, const char *mot)
{
    const qsizetype n = qsizetype(std::char_traits<char>::length(mot));
    if (fin - debut != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const Unite &u = unites[debut + i];
        if (u.longueur != 1 || u.octets[0] != mot[i] || u.nombreAccents != 0 || u.troisieme != Rien)
            return false;
    }
    return true;
}

// The words read as a saint's, and what they read.
struct Abrege {
    const char *mot;
    const char *saint;
};
constexpr Abrege abreges[] = {{"ST", "SAINT"}, {"STE", "SAINTE"}, {"STS", "SAINTS"}, {"STES", "SAINTES"}};

const char *lectureAbrege(const Unites &unites, qsizetype debut, qsizetype fin)
{
    for (const Abrege &a : abreges) {
        if (estMot(unites, debut, fin, a.mot))
            return a.saint;
    }
    return nullptr;
}

// Where the word that ends the units begins.
qsizetype debutDernierMot(const Unites &unites)
{
    qsizetype debut = unites.size();
    while (debut > 0 && !unites[debut - 1].estSeparateur)
        --debut;
    return debut;
}

// ST, STE, STS and STES followed by a separator read SAINT, SAINTE, SAINTS
// and SAINTES; STS and STES at the end of a typed text too (`tape`), which no
// name begins with, where ST and STE may be the beginning of STAINS or
// STENAY.
void lireAbreviations(Unites &unites, bool tape)
{
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= unites.size(); ++i) {
        const bool fin = i == unites.size();
        if (!fin && !unites[i].estSeparateur)
            continue;
        const char *saint = lectureAbrege(unites, debut, i);
        if (fin && !(tape && saint && (estMot(unites, debut, i, "STS") || estMot(unites, debut, i, "STES"))))
            break;
        if (saint) {
            Unites mot;
            for (const char *p = saint; *p; ++p)
                ajouter(mot, *p, Abreviation);
            const qsizetype avant = i - debut;
            unites.remove(debut, avant);
            unites.insert(debut, mot.size(), Unite());
            std::copy(mot.cbegin(), mot.cend(), unites.begin() + debut);
            i += mot.size() - avant;
        }
        debut = i + 1;
    }
}

// A typed text in La Poste's routing form, its article last in brackets
// ("BAUX-DE-PROVENCE (LES)", the bracket maybe left open), with the article
// first; an open bracket alone at the end is dropped. Other texts as they are.
QString articleEnTete(QStringView texte)
{
    static const QRegularExpression forme(uR"(^(.*?)\s*\(\s*(LES|LE|LA|L['’ʼ]?)?\s*(\)\s*)?$)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    QString t = texte.toString();
    const QRegularExpressionMatch m = forme.match(t);
    if (!m.hasMatch() || m.capturedView(1).isEmpty())
        return t;
    const QStringView article = m.capturedView(2);
    if (article.isEmpty())
        return m.hasCaptured(3) ? t : m.captured(1);
    if (article.size() == 1 || !article.back().isLetter())
        return u"L'"_s + m.captured(1);
    return article.toString() + u' ' + m.captured(1);
}

// The units of a name, or of a text as typed (`tape`): spaces at its end
// are kept for lireAbreviations, and a full stop ends an abbreviation.
Unites analyser(QStringView texte, bool tape)
{
    QStringView t = texte.trimmed();
    QString forme;
    if (tape) {
        forme = articleEnTete(t);
        if (forme == t) {
            // As typed, but for the spaces before it.
            while (!texte.isEmpty() && texte.front().isSpace())
                texte = texte.sliced(1);
            forme = texte.toString();
        }
        t = QStringView(forme);
    }
    Unites unites;
    // Whether the last run of separators is of spaces only.
    bool blancs = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t[i].unicode(), t[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        int sorte = typeSeparateur(c);
        if (tape && c == U'.' && lectureAbrege(unites, debutDernierMot(unites), unites.size()))
            sorte = Rien;
        if (sorte >= 0) {
            // A run of separators is one separator, of the kind of its first.
            if (unites.isEmpty() || !unites.back().estSeparateur) {
                ajouter(unites, separateur, quint8(sorte)).estSeparateur = true;
                blancs = true;
            }
            blancs = blancs && sorte == Rien;
            continue;
        }
        if (c < 0x80) {
            ajouterCaractere(unites, c);
            continue;
        }
        if (estMarque(c)) {
            if (!unites.isEmpty() && !unites.back().estSeparateur)
                ajouterAccent(unites.back(), c);
            continue;
        }
        // Invisible characters (soft hyphen, zero-width space, byte-order mark) weigh nothing.
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        ajouterCaractere(unites, c);
    }
    lireAbreviations(unites, tape);
    // Spaces typed at the end are dropped, but after a saint's abbreviation:
    // "st " is the word ST, complete.
    if (tape && !unites.isEmpty() && unites.back().estSeparateur && blancs
        && (unites.size() < 2 || unites[unites.size() - 2].troisieme != Abreviation))
        unites.removeLast();
    return unites;
}

// How a name's first level stands against a typed key: matched, or where a
// name that matches may be found further on.
struct Lecture {
    bool trouve = false;
    std::optional<QByteArray> suivante;
};

Lecture lire(QByteArrayView cleTriNom, QByteArrayView cleTape)
{
    const QByteArrayView nom = premierNiveau(cleTriNom);
    const bool finMot = cleTape.endsWith(' ');
    const QByteArrayView lettres = finMot ? cleTape.chopped(1) : cleTape;
    // The last separator of the name met so far, and the letters read before it:
    // the names past those that begin like this one up to it may go on there
    // with the next letter instead.
    qsizetype separateurLu = -1, lettresAvant = 0;
    const auto plusLoin = [&]() -> Lecture {
        if (separateurLu < 0)
            return {};
        QByteArray cle = nom.first(separateurLu).toByteArray();
        cle += lettres[lettresAvant];
        return {false, cle};
    };
    qsizetype i = 0, j = 0;
    while (j < lettres.size()) {
        if (i == nom.size())
            return {false, nom.toByteArray() + separateur};
        const auto c = quint8(nom[i]), l = quint8(lettres[j]);
        if (c == quint8(separateur)) {
            if (l == quint8(separateur)) {
                // A word typed ends where one of the name's ends.
                ++i;
                ++j;
                continue;
            }
            separateurLu = i++;
            lettresAvant = j;
            continue;
        }
        if (c != l) {
            if (c < l)
                return {false, nom.first(i).toByteArray() + lettres[j]};
            return plusLoin();
        }
        ++i;
        ++j;
    }
    if (!finMot || i == nom.size() || nom[i] == separateur)
        return {true, {}};
    return plusLoin();
}
qsizetype longueurPremier(const Unites &unites)
{
    qsizetype n = 0;
    for (const Unite &u : unites)
        n += u.longueur;
    return n;
}

char *ecrirePremier(char *p, const Unites &unites)
{
    for (const Unite &u : unites)
        p = std::copy_n(u.octets, u.longueur, p);
    return p;
}

// The place of an element in the later levels: later places weigh less, so
// that a mark that the other text lacks makes its text come after.
char place(qsizetype i) { return char(0xFF - std::min<qsizetype>(i, 0xFE)); }

} // namespace

namespace {

// The typed key of the units from `debut` on.
QByteArray cleTapee(const Unites &unites, qsizetype debut)
{
    // Letters and digits, and one separator where a run of them ends a typed
    // word: the name must end a word there too.
    QByteArray cle;
    for (qsizetype i = debut; i < unites.size(); ++i) {
        if (!unites[i].estSeparateur)
            cle.append(unites[i].octets, unites[i].longueur);
        else if (!cle.isEmpty() && !cle.endsWith(separateur))
            cle += separateur;
    }
    return cle;
}

} // namespace

QByteArray cleRecherche(QStringView texte) { return cleTapee(analyser(texte, true), 0); }

QList<QByteArray> clesRecherche(QStringView texte)
{
    const Unites unites = analyser(texte, true);
    QList<QByteArray> cles{cleTapee(unites, 0)};
    // An article, a separator, then a word that begins with SAINT.
    qsizetype article = 0;
    while (article < unites.size() && !unites[article].estSeparateur)
        ++article;
    const bool estArticle = estMot(unites, 0, article, "L") || estMot(unites, 0, article, "LE")
        || estMot(unites, 0, article, "LA") || estMot(unites, 0, article, "LES");
    // The saint's word, then another.
    const qsizetype mot = article + 1;
    qsizetype finMot = mot;
    while (finMot < unites.size() && !unites[finMot].estSeparateur)
        ++finMot;
    if (estArticle && finMot - mot >= 5 && finMot + 1 < unites.size()) {
        bool saint = true;
        for (qsizetype i = 0; i < 5; ++i)
            saint = saint && unites[mot + i].longueur == 1 && unites[mot + i].octets[0] == "SAINT"[i];
        if (saint)
            cles.append(cleTapee(unites, mot));
    }
    return cles;
}

bool correspond(QByteArrayView cleTriNom, QByteArrayView cleTape) { return lire(cleTriNom, cleTape).trouve; }

std::optional<QByteArray> cleSuivante(QByteArrayView cleTriNom, QByteArrayView cleTape)
{
    return lire(cleTriNom, cleTape).suivante;
}

QByteArray lettresDeCle(QByteArrayView cle)
{
    QByteArray lettres;
    lettres.reserve(cle.size());
    for (const char ch : cle)
        if (ch != separateur)
            lettres += ch;
    return lettres;
}

QByteArray cleTriNombres(QByteArrayView cleTri)
{
    const QByteArrayView nom = premierNiveau(cleTri);
    QByteArray cle;
    cle.reserve(nom.size() + 8 + 1 + cleTri.size());
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    for (qsizetype i = 0; i < nom.size();) {
        if (!chiffre(nom[i])) {
            cle += nom[i++];
            continue;
        }
        qsizetype fin = i;
        while (fin < nom.size() && chiffre(nom[fin]))
            ++fin;
        for (qsizetype z = fin - i; z < 4; ++z)
            cle += '0';
        cle += nom.sliced(i, fin - i);
        i = fin;
    }
    cle += '\0';
    cle += cleTri;
    return cle;
}

QByteArrayView premierNiveau(QByteArrayView cleTri)
{
    const qsizetype zero = cleTri.indexOf('\0');
    return zero < 0 ? cleTri : cleTri.first(zero);
}

QByteArray cleTri(QStringView texte)
{
    // Written below: the first level, then a zero byte and a level twice.
    static_assert(niveauxCleTri == 3, "cleTri writes the levels named in name_key.h");
    const Unites unites = analyser(texte, false);
    qsizetype n = longueurPremier(unites) + (niveauxCleTri - 1);
    for (const Unite &u : unites)
        n += 2 * (u.nombreAccents + (u.troisieme != Rien ? 1 : 0));
    QByteArray cle(n, Qt::Uninitialized);
    char *p = ecrirePremier(cle.data(), unites);
    *p++ = '\0';
    for (qsizetype i = 0; i < unites.size(); ++i) {
        for (quint8 a = 0; a < unites[i].nombreAccents; ++a) {
            *p++ = place(i);
            *p++ = char(unites[i].accents[a]);
        }
    }
    *p++ = '\0';
    for (qsizetype i = 0; i < unites.size(); ++i) {
        if (unites[i].troisieme != Rien) {
            *p++ = place(i);
            *p++ = char(unites[i].troisieme);
        }
    }
    return cle;
}

} // namespace dravin
