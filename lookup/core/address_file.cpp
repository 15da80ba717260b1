#include "address_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// How much is read at a time, and at least the first time.
constexpr qsizetype tailleBloc = qsizetype(1) << 16;

// Windows-1252's characters from 0x80 to 0x9F; the five it leaves undefined
// read as the C1 controls of the same number, as Windows itself reads them.
constexpr std::array<char16_t, 32> windows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The length of the valid UTF-8 sequence at `p` (up to `fin`), 0 when it is
// not valid, -1 when it is cut short by `fin`.
qsizetype sequenceUtf8(const unsigned char *p, const unsigned char *fin)
{
    const unsigned char c = *p;
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    unsigned char min = 0x80, max = 0xBF; // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            min = 0xA0; // overlong
        if (c == 0xED)
            max = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            min = 0x90;
        if (c == 0xF4)
            max = 0x8F;
    } else {
        return 0;
    }
    for (qsizetype i = 1; i < n; ++i) {
        if (p + i == fin)
            return -1;
        const unsigned char s = p[i];
        if (i == 1 ? s < min || s > max : s < 0x80 || s > 0xBF)
            return 0;
    }
    return n;
}

// Whether the bytes are UTF-8; `coupeAdmise`: a sequence cut by the end is.
bool utf8Valide(QByteArrayView octets, bool coupeAdmise)
{
    const auto *p = reinterpret_cast<const unsigned char *>(octets.data());
    const auto *fin = p + octets.size();
    while (p < fin) {
        // ASCII eight bytes at a time.
        if (fin - p >= 8) {
            quint64 mot;
            std::memcpy(&mot, p, 8);
            if ((mot & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const qsizetype n = sequenceUtf8(p, fin);
        if (n < 0)
            return coupeAdmise;
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

// The encoding most of the bytes are in: UTF-8 when its sequences of more
// than one byte are at least as many as the bytes that are no part of one
// (`coupeAdmise`: a sequence cut by the end is one), else Windows-1252.
Encodage majorite(QByteArrayView octets, bool coupeAdmise)
{
    const auto *p = reinterpret_cast<const unsigned char *>(octets.data());
    const auto *fin = p + octets.size();
    qsizetype sequences = 0, autres = 0;
    while (p < fin) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const qsizetype n = sequenceUtf8(p, fin);
        if (n < 0) {
            sequences += coupeAdmise ? 1 : 0;
            autres += coupeAdmise ? 0 : 1;
            break;
        }
        if (n == 0) {
            ++autres;
            ++p;
            continue;
        }
        ++sequences;
        p += n;
    }
    return sequences >= autres ? Encodage::Utf8 : Encodage::Windows1252;
}

// "UTF-16" or "UTF-32" for a text in one of them, by its byte-order mark or,
// without one, by the zero bytes that its Latin characters are padded with;
// else empty.
QString unicodeLarge(QByteArrayView debut)
{
    if (debut.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || debut.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return u"UTF-32"_s;
    if (debut.startsWith("\xFF\xFE") || debut.startsWith("\xFE\xFF"))
        return u"UTF-16"_s;
    // A sample of whole groups of four bytes; too few say nothing.
    const qsizetype n = std::min<qsizetype>(debut.size(), 4096) & ~qsizetype(3);
    if (n < 8)
        return {};
    std::array<qsizetype, 4> zeros{};
    for (qsizetype i = 0; i < n; ++i)
        zeros[size_t(i & 3)] += debut[i] == 0 ? 1 : 0;
    const qsizetype groupes = n / 4;
    const auto presque = [groupes](qsizetype z) { return z * 10 >= groupes * 9; };
    if ((presque(zeros[1]) && presque(zeros[2]) && presque(zeros[3]))
        || (presque(zeros[0]) && presque(zeros[1]) && presque(zeros[2])))
        return u"UTF-32"_s;
    const qsizetype paires = 2 * groupes, impairs = zeros[1] + zeros[3], pairs = zeros[0] + zeros[2];
    if ((impairs * 10 >= paires * 7 && pairs * 20 <= paires) || (pairs * 10 >= paires * 7 && impairs * 20 <= paires))
        return u"UTF-16"_s;
    return {};
}

// Whether one of the bytes is not ASCII.
bool horsAscii(QByteArrayView octets)
{
    const char *p = octets.data();
    const char *fin = p + octets.size();
    for (; fin - p >= 8; p += 8) {
        quint64 mot;
        std::memcpy(&mot, p, 8);
        if ((mot & 0x8080808080808080ULL) != 0)
            return true;
    }
    for (; p < fin; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return true;
    return false;
}

// How many separators the bytes hold, quotes or not.
qsizetype compter(QByteArrayView octets, char c) { return qsizetype(std::count(octets.cbegin(), octets.cend(), c)); }

// The first line break ("\n", or "\r") in [debut, fin), or `fin`.
// The first byte from `debut` that ends an unquoted field (the separator,
// "\n" or "\r"), or `fin`: eight bytes at a time, as every field is read.
qsizetype finDeChamp(const char *v, qsizetype debut, qsizetype fin, char sep)
{
    constexpr quint64 uns = 0x0101010101010101ULL, hauts = 0x8080808080808080ULL;
    const auto zeros = [](quint64 x) { return (x - uns) & ~x & hauts; };
    const quint64 s = uns * static_cast<unsigned char>(sep), lf = uns * '\n', cr = uns * '\r';
    qsizetype i = debut;
    for (; fin - i >= 8; i += 8) {
        quint64 mot;
        std::memcpy(&mot, v + i, 8);
        // The high bit of each byte found: exact for the lowest, which is
        // all that is read (the bytes come lowest first).
        if (const quint64 trouves = zeros(mot ^ s) | zeros(mot ^ lf) | zeros(mot ^ cr); trouves != 0)
            return i + std::countr_zero(trouves) / 8;
    }
    for (; i < fin; ++i)
        if (v[i] == sep || v[i] == '\n' || v[i] == '\r')
            return i;
    return fin;
}

qsizetype premierSaut(const char *v, qsizetype debut, qsizetype fin)
{
    for (qsizetype i = debut; i < fin; ++i)
        if (v[i] == '\n' || v[i] == '\r')
            return i;
    return fin;
}

} // namespace

bool estUtf8(QByteArrayView octets) { return utf8Valide(octets, false); }

Encodage encodageProbable(QByteArrayView debut)
{
    if (debut.startsWith("\xEF\xBB\xBF"))
        return Encodage::Utf8;
    return majorite(debut, true);
}

Encodage LigneCsv::encodageDe(QByteArrayView valeur) const
{
    return parChamp && estUtf8(valeur) ? Encodage::Utf8 : encodage;
}

QString decoder(QByteArrayView octets, Encodage encodage)
{
    if (encodage == Encodage::Utf8 && estUtf8(octets))
        return QString::fromUtf8(octets);
    QString texte(octets.size(), Qt::Uninitialized);
    QChar *q = texte.data();
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        *q++ = QChar(b >= 0x80 && b < 0xA0 ? windows1252[b - 0x80] : char16_t(b));
    }
    return texte;
}

QByteArray encoder(QStringView texte, Encodage encodage)
{
    if (encodage == Encodage::Utf8)
        return texte.toUtf8();
    QByteArray octets;
    octets.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            octets += char(u);
            continue;
        }
        const auto *trouve = std::find(windows1252.cbegin(), windows1252.cend(), u);
        // The C1 controls Windows-1252 leaves undefined are no text to write.
        octets += trouve != windows1252.cend() && *trouve >= 0x100 ? char(0x80 + (trouve - windows1252.cbegin())) : '?';
    }
    return octets;
}

QByteArray champCsv(QByteArrayView valeur, char separateur)
{
    const bool guillemets = std::any_of(valeur.cbegin(), valeur.cend(), [separateur](char c) {
        return c == separateur || c == '"' || c == '\r' || c == '\n';
    });
    if (!guillemets)
        return valeur.toByteArray();
    QByteArray champ;
    champ.reserve(valeur.size() + 2);
    champ += '"';
    for (const char c : valeur) {
        if (c == '"')
            champ += '"';
        champ += c;
    }
    champ += '"';
    return champ;
}

void LigneCsv::champ(qsizetype i, std::string &valeur) const
{
    const Champ &c = champs[size_t(i)];
    const char *p = corps.data() + c.debut;
    if (!c.guillemets) {
        valeur.assign(p, size_t(c.longueur));
        return;
    }
    // A well-formed quoted field: its quotes around, quotes doubled inside.
    valeur.clear();
    const char *dernier = p + c.longueur - 1;
    for (++p; p < dernier; ++p) {
        valeur += *p;
        if (*p == '"')
            ++p;
    }
}

LecteurCsv::LecteurCsv(Source source)
    : m_source(std::move(source))
{}

talvanie::Resultat<bool> LecteurCsv::remplir(qsizetype voulu)
{
    if (m_toutLu || m_fin - m_debut >= voulu)
        return true;
    if (m_debut > 0) {
        std::memmove(m_tampon.data(), m_tampon.constData() + m_debut, size_t(m_fin - m_debut));
        m_fin -= m_debut;
        m_debut = 0;
    }
    // Room for many blocks, so that little is moved each time.
    if (m_tampon.size() < std::max(voulu, 16 * tailleBloc))
        m_tampon.resize(std::max(voulu, 16 * tailleBloc));
    while (m_fin < voulu && !m_toutLu) {
        const qint64 n = m_source(m_tampon.data() + m_fin, m_tampon.size() - m_fin);
        if (n < 0)
            return talvanie::Erreur{u"le fichier n'a pas pu être lu jusqu'au bout."_s};
        if (n == 0)
            m_toutLu = true;
        m_fin += qsizetype(n);
        m_lus += n;
    }
    return true;
}

talvanie::Resultat<talvanie::Fait> LecteurCsv::commencer(std::optional<char> separateur,
                                                         std::optional<Encodage> encodage)
{
    if (const auto r = remplir(tailleBloc); !r)
        return r.erreur();
    const QByteArrayView debut(m_tampon.constData(), m_fin);
    if (const QString large = unicodeLarge(debut); !large.isEmpty())
        return talvanie::Erreur{u"le fichier est en %1, que la vérification ne lit pas : enregistrez-le en CSV "
                                u"UTF-8 ou en CSV (séparateur : point-virgule)."_s.arg(large)};
    m_marque = debut.startsWith("\xEF\xBB\xBF");
    m_encodageImpose = encodage.has_value();
    m_encodage = encodage.value_or(m_toutLu && !m_marque ? majorite(debut, false) : encodageProbable(debut));
    if (separateur) {
        m_separateur = *separateur;
        return talvanie::Fait{};
    }
    // The first row's separators outside quotes.
    qsizetype pointsVirgules = 0, tabulations = 0, virgules = 0;
    bool entre = false;
    for (const char c : debut) {
        if (c == '"')
            entre = !entre;
        else if (!entre && (c == '\n' || c == '\r'))
            break;
        else if (!entre && c == ';')
            ++pointsVirgules;
        else if (!entre && c == '\t')
            ++tabulations;
        else if (!entre && c == ',')
            ++virgules;
    }
    m_separateur = virgules > std::max(pointsVirgules, tabulations) ? ',' : tabulations > pointsVirgules ? '\t' : ';';
    return talvanie::Fait{};
}

LecteurCsv::Analyse LecteurCsv::analyser(LigneCsv &ligne, bool toutLu)
{
    const char *v = m_tampon.constData() + m_debut;
    const qsizetype n = m_fin - m_debut;
    const char sep = m_separateur;
    const bool auMax = n >= tailleMaxLigne;
    // The fields go in place of the last row's: no call for each.
    size_t champs = 0;
    const auto ajouterChamp = [&ligne, &champs](qsizetype debut, qsizetype longueur, bool guillemets) {
        if (champs == ligne.champs.size())
            ligne.champs.push_back({debut, longueur, guillemets});
        else
            ligne.champs[champs] = {debut, longueur, guillemets};
        ++champs;
    };
    ligne.illisible = false;
    ligne.suite = false;

    // The row ends before `fin` (its line end from there, `saut` bytes).
    const auto terminer = [&](qsizetype corps, qsizetype saut) {
        ligne.corps = QByteArrayView(v, corps);
        ligne.fin = QByteArrayView(v + corps, saut);
        ligne.champs.resize(corps == 0 || ligne.illisible ? 0 : champs);
        ligne.largeur = ligne.illisible && corps > 0 ? compter(ligne.corps, sep) + 1 : ligne.nombreChamps();
        m_debut += corps + saut;
        return Analyse::Complete;
    };
    // The row up to the line break at `p`: "\n", "\r\n" or "\r" alone (a
    // "\r" last of the bytes read may be the first of "\r\n").
    const auto jusquAuSaut = [&](qsizetype p) {
        if (v[p] == '\n')
            return terminer(p, 1);
        if (p + 1 < n)
            return terminer(p, v[p + 1] == '\n' ? 2 : 1);
        return toutLu || auMax ? terminer(p, 1) : Analyse::Incomplete;
    };
    // A line too long to be read whole: its first piece.
    const auto morceau = [&] {
        ligne.illisible = true;
        ligne.suite = true;
        m_enSuite = true;
        return terminer(v[n - 1] == '\r' ? n - 1 : n, 0);
    };

    qsizetype i = 0;
    for (;;) {
        const qsizetype debut = i;
        bool guillemets = false;
        if (i < n && v[i] == '"') {
            guillemets = true;
            qsizetype j = i + 1;
            qsizetype saut = -1;       // the first line break inside the field
            qsizetype sauts = 0;       // how many it holds
            qsizetype debutLigne = -1; // the line inside the field, while it holds no quote
            for (;;) {
                const void *q = j < n ? std::memchr(v + j, '"', size_t(n - j)) : nullptr;
                const qsizetype fermeture = q ? static_cast<const char *>(q) - v : n;
                // A stray quote: the field would hold a line that is a whole
                // row by itself (no quote, as many fields as the first row),
                // or too many lines. Its row ends at its first line break.
                bool egare = false;
                for (qsizetype b = premierSaut(v, j, fermeture); b < fermeture && !egare;
                     b = premierSaut(v, b, fermeture)) {
                    if (saut < 0)
                        saut = b;
                    egare = (debutLigne >= 0 && m_largeur > 1
                             && compter(QByteArrayView(v + debutLigne, b - debutLigne), sep) >= m_largeur - 1)
                        || ++sauts > lignesMaxChamp;
                    b += v[b] == '\r' && b + 1 < fermeture && v[b + 1] == '\n' ? 2 : 1;
                    debutLigne = b;
                }
                if (egare) {
                    ligne.illisible = true;
                    return jusquAuSaut(saut);
                }
                if (!q) {
                    // Not closed yet: maybe later, unless the file ends or
                    // the row cannot grow.
                    if (!toutLu && !auMax)
                        return Analyse::Incomplete;
                    ligne.illisible = true;
                    if (saut >= 0)
                        return jusquAuSaut(saut);
                    return toutLu ? terminer(n, 0) : morceau();
                }
                if (fermeture + 1 == n && !toutLu && !auMax)
                    return Analyse::Incomplete; // a doubled quote, maybe
                if (fermeture + 1 < n && v[fermeture + 1] == '"') {
                    j = fermeture + 2;
                    debutLigne = -1; // this line holds a quote
                    continue;
                }
                i = fermeture + 1;
                break;
            }
            const bool finChamp = i == n || v[i] == sep || v[i] == '\n' || v[i] == '\r';
            if (!finChamp)
                ligne.illisible = true; // text after the closing quote: read on to the field's end
        }
        i = finDeChamp(v, i, n, sep);
        if (i == n) {
            if (!toutLu)
                return auMax ? morceau() : Analyse::Incomplete;
            ajouterChamp(debut, i - debut, guillemets);
            return terminer(n, 0);
        }
        if (v[i] == sep) {
            ajouterChamp(debut, i - debut, guillemets);
            ++i;
            continue;
        }
        if (v[i] == '\r' && i + 1 == n && !toutLu && !auMax)
            return Analyse::Incomplete; // "\r" or "\r\n"
        ajouterChamp(debut, i - debut, guillemets && !ligne.illisible);
        return jusquAuSaut(i);
    }
}

void LecteurCsv::qualifier(LigneCsv &ligne)
{
    if (m_largeur == 0 && !ligne.illisible && ligne.nombreChamps() > 0)
        m_largeur = ligne.nombreChamps();
    ligne.encodage = m_encodage;
    ligne.parChamp = false;
    // A file may mix: a row that is valid UTF-8 is read as UTF-8, one that
    // is not as Windows-1252, field by field.
    if (!m_encodageImpose && horsAscii(ligne.corps)) {
        const bool utf8 = estUtf8(ligne.corps);
        ligne.encodage = utf8 ? Encodage::Utf8 : Encodage::Windows1252;
        ligne.parChamp = !utf8;
    }
}

talvanie::Resultat<bool> LecteurCsv::lire(LigneCsv &ligne)
{
    if (const auto r = remplir(tailleBloc); !r)
        return r.erreur();
    if (m_enSuite) {
        const char *v = m_tampon.constData() + m_debut;
        const qsizetype n = m_fin - m_debut;
        ligne.champs.clear();
        ligne.illisible = true;
        ligne.encodage = m_encodage;
        ligne.parChamp = false;
        qsizetype p = premierSaut(v, 0, n);
        // "\r" last of the bytes read: "\r\n" perhaps, told by the next piece.
        const bool saut = p < n && (v[p] == '\n' || p + 1 < n || m_toutLu);
        if (saut || m_toutLu) {
            const qsizetype longueur = !saut ? 0 : v[p] == '\r' && p + 1 < n && v[p + 1] == '\n' ? 2 : 1;
            if (!saut)
                p = n;
            ligne.corps = QByteArrayView(v, p);
            ligne.fin = QByteArrayView(v + p, longueur);
            ligne.largeur = compter(ligne.corps, m_separateur) + 1;
            ligne.suite = false;
            m_enSuite = false;
            m_debut += p + longueur;
            return true;
        }
        const qsizetype corps = p < n ? p : n; // a "\r" last stays for the line end
        ligne.corps = QByteArrayView(v, corps);
        ligne.fin = {};
        ligne.largeur = compter(ligne.corps, m_separateur);
        ligne.suite = true;
        m_debut += corps;
        return true;
    }
    for (;;) {
        if (m_debut == m_fin && m_toutLu)
            return false;
        if (analyser(ligne, m_toutLu) == Analyse::Complete) {
            qualifier(ligne);
            return true;
        }
        const qsizetype lu = m_fin - m_debut;
        if (const auto r = remplir(std::min(std::max(2 * lu, tailleBloc), tailleMaxLigne)); !r)
            return r.erreur();
    }
}

} // namespace dravin
