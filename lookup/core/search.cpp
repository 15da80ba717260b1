#include "search.h"

#include "address_forms.h"
#include "database.h"
#include "french_number.h"
#include "name_key.h"
#include "name_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace dravin {

QString ligneResultat(const QString &dravinal, const QString &ville)
{
    QString ligne;
    ligne.reserve(dravinal.size() + 1 + ville.size());
    ligne += dravinal;
    ligne += u' ';
    ligne += ville;
    return ligne;
}

namespace {

// The line straight from the stored bytes: one allocation, ASCII and the
// two-byte letters (accents, Œ) decoded in place; anything else by Qt.
QString ligneOctets(QByteArrayView octets)
{
    QString ligne(octets.size(), Qt::Uninitialized);
    char16_t *debut = reinterpret_cast<char16_t *>(ligne.data());
    char16_t *p = debut;
    const auto *o = reinterpret_cast<const quint8 *>(octets.data());
    const qsizetype n = octets.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (o[i] < 0x80) {
            *p++ = o[i];
        } else if (o[i] >= 0xC2 && o[i] <= 0xDF && i + 1 < n && (o[i + 1] & 0xC0) == 0x80) {
            *p++ = char16_t(((o[i] & 0x1F) << 6) | (o[i + 1] & 0x3F));
            ++i;
        } else {
            return QString::fromUtf8(octets);
        }
    }
    ligne.truncate(p - debut);
    return ligne;
}

// Department numbers repeat from line to line: one text for each, shared.
// Numbers of two digits, 2A, 2B and 97x, 98x have a place of their own.
class Numeros
{
public:
    QString texte(QByteArrayView octets)
    {
        const int place = rang(octets);
        if (place < 0)
            return QString::fromUtf8(octets);
        QString &t = m_textes[size_t(place)];
        if (t.isNull())
            t = QString::fromUtf8(octets);
        return t;
    }

private:
    static int chiffre(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

    static int rang(QByteArrayView o)
    {
        if (o.size() == 2) {
            if (o[0] == '2' && (o[1] == 'A' || o[1] == 'B'))
                return 100 + (o[1] - 'A');
            const int d = chiffre(o[0]), u = chiffre(o[1]);
            return d >= 0 && u >= 0 ? d * 10 + u : -1;
        }
        if (o.size() == 3 && o[0] == '9' && (o[1] == '7' || o[1] == '8')) {
            const int u = chiffre(o[2]);
            return u >= 0 ? 102 + (o[1] - '7') * 10 + u : -1;
        }
        return -1;
    }

    std::array<QString, 122> m_textes;
};

} // namespace

QList<QByteArray> clesCommune(QStringView commune)
{
    const std::optional<QString> nom = nomCommeLaBase(commune);
    return clesRecherche(nom ? QStringView(*nom) : commune);
}

QStringList textes(const QList<LigneTrouvee> &lignes)
{
    QStringList t;
    t.reserve(lignes.size());
    for (const LigneTrouvee &l : lignes)
        t.append(l.texte);
    return t;
}

namespace {

// A commune text as address lines write it, read as the base's names: CEDEX
// after the name left aside, an arrondissement of Paris, Lyon or Marseille
// written out as the base writes it ("PARIS 07", "Paris 7ème arrdt": PARIS 7E
// ARRONDISSEMENT). Its keys (clesRecherche), and the city it names.
struct TexteCommune {
    QList<QByteArray> cles;
    std::optional<FormeVille> ville;
};

std::string_view vue(const QByteArray &octets) { return {octets.constData(), size_t(octets.size())}; }
std::string_view vue(QByteArrayView octets) { return {octets.data(), size_t(octets.size())}; }

TexteCommune lireTexteCommune(QStringView commune)
{
    TexteCommune t{clesCommune(commune), {}};
    t.ville = lireFormeVille(vue(t.cles.front()));
    return t;
}

// The scan a search runs: the postal-code box has precedence.
Balayage balayageDe(QStringView code, QStringView commune)
{
    return !code.isEmpty() ? Balayage::Code : !commune.isEmpty() ? Balayage::Commune : Balayage::Aucun;
}

// The length of a sort key's first level, and whether it holds a digit:
// read eight bytes at a time, as every line found is.
struct PremierNiveau {
    qsizetype longueur = 0;
    bool chiffres = false;
};

PremierNiveau lirePremierNiveau(QByteArrayView cle)
{
    constexpr quint64 uns = 0x0101010101010101ULL, hauts = 0x8080808080808080ULL;
    const char *p = cle.data();
    const qsizetype n = cle.size();
    bool chiffres = false;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // The high bit of each zero byte, and of each digit ('0' to '9' are
        // the bytes below 10 once 0x30 is taken away): exact for the lowest
        // byte found, those above it maybe not, which is all that is read.
        const quint64 zero = (w - uns) & ~w & hauts;
        const quint64 x = w ^ (0x30 * uns);
        const quint64 chiffre = (x - 10 * uns) & ~x & hauts;
        if (zero != 0) {
            const int fin = std::countr_zero(zero) / 8; // the bytes come lowest first
            const quint64 avant = fin == 0 ? 0 : ~quint64(0) >> (64 - 8 * fin);
            return {i + fin, chiffres || (chiffre & avant) != 0};
        }
        chiffres = chiffres || chiffre != 0;
    }
    for (; i < n && p[i] != '\0'; ++i)
        chiffres = chiffres || (p[i] >= '0' && p[i] <= '9');
    return {i, chiffres};
}

bool nomAvecChiffres(QByteArrayView cle) { return lirePremierNiveau(cle).chiffres; }

// Whether a name's first level is `lettres`, its separators aside.
bool memesLettres(QByteArrayView nom, QByteArrayView lettres)
{
    qsizetype j = 0;
    for (const char c : nom) {
        if (c == ' ')
            continue;
        if (j == lettres.size() || lettres[j] != c)
            return false;
        ++j;
    }
    return j == lettres.size();
}

// Where a line comes in the search's own order: the arrondissements of the
// city typed (of the one it names, or all for its name alone), then the lines
// whose whole name is what was typed, a commune's before a former commune's
// or a place's, then the others, each in the walk's order.
enum Rang : quint8 { RangArrondissement, RangNomEntier, RangNomEntierAncien, RangAutre };

class Rangs
{
public:
    explicit Rangs(const TexteCommune &texte)
        : m_ville(texte.ville)
    {
        for (const QByteArray &cle : texte.cles)
            m_lettres.append(lettresDeCle(cle));
    }

    // The line's rank, and whether its name holds a digit (`chiffres`): one
    // pass over its name's first level.
    Rang rang(const LigneOctets &l, bool &chiffres) const
    {
        const PremierNiveau premier = lirePremierNiveau(l.cle);
        chiffres = premier.chiffres;
        const QByteArrayView nom = l.cle.first(premier.longueur);
        if (m_ville) {
            const auto forme = lireFormeVille(vue(nom));
            if (forme && forme->ville == m_ville->ville && forme->numero > 0 && !forme->nombreSeul
                && (m_ville->numero == 0 || forme->numero == m_ville->numero))
                return RangArrondissement;
        }
        if (std::none_of(m_lettres.cbegin(), m_lettres.cend(),
                         [&](const QByteArray &lettres) { return memesLettres(nom, lettres); }))
            return RangAutre;
        return l.ville.endsWith(")") ? RangNomEntierAncien : RangNomEntier;
    }

private:
    std::optional<FormeVille> m_ville;
    QList<QByteArray> m_lettres;
};

// The order a search gives its lines, beyond the walk's: where names differ
// by a number only, the number read as a number (PARIS 1ER, 2E ... 20E,
// where the stored keys put 10E first), and, for a commune search, the
// lines' ranks (Rangs). Told each line in the walk's order.
class OrdreRecherche
{
public:
    OrdreRecherche(Balayage balayage, const TexteCommune &texte)
        : m_code(balayage == Balayage::Code)
        , m_rangs(texte)
    {}

    // Whether the line's name holds a digit.
    bool ajouter(const LigneOctets &l)
    {
        bool chiffres = false;
        const quint32 ici = m_nombre++;
        if (m_code) {
            chiffres = nomAvecChiffres(l.cle);
        } else if (const Rang r = m_rangs.rang(l, chiffres); r != RangAutre) {
            m_rangees.emplace_back(ici, r);
        }
        if (chiffres)
            m_chiffres.emplace_back(ici, cleNumerique(l));
        return chiffres;
    }

    // The places of the lines in the walk, in the search's order; empty
    // when it is the walk's.
    std::vector<quint32> places() const
    {
        if (m_chiffres.empty() && m_rangees.empty())
            return {};
        std::vector<quint32> p(m_nombre);
        for (quint32 i = 0; i < m_nombre; ++i)
            p[i] = i;
        // Each run of lines with a number, by its key with the numbers read.
        for (size_t debut = 0; debut < m_chiffres.size();) {
            size_t fin = debut + 1;
            while (fin < m_chiffres.size() && m_chiffres[fin].first == m_chiffres[fin - 1].first + 1)
                ++fin;
            std::vector<size_t> suite(fin - debut);
            for (size_t k = 0; k < suite.size(); ++k)
                suite[k] = debut + k;
            std::stable_sort(suite.begin(), suite.end(),
                             [&](size_t a, size_t b) { return m_chiffres[a].second < m_chiffres[b].second; });
            for (size_t k = 0; k < suite.size(); ++k)
                p[m_chiffres[debut].first + k] = m_chiffres[suite[k]].first;
            debut = fin;
        }
        if (!m_rangees.empty()) {
            std::vector<Rang> rangs(m_nombre, RangAutre);
            for (const auto &[ligne, rang] : m_rangees)
                rangs[ligne] = rang;
            std::stable_sort(p.begin(), p.end(), [&](quint32 a, quint32 b) { return rangs[a] < rangs[b]; });
        }
        for (quint32 i = 0; i < m_nombre; ++i)
            if (p[i] != i)
                return p;
        return {};
    }

private:
    // The line's key with its numbers read (cleTriNombres); for a
    // postal-code search, its code first.
    QByteArray cleNumerique(const LigneOctets &l) const
    {
        QByteArray cle;
        if (m_code) {
            cle += l.dravinal;
            cle += '\0';
        }
        cle += cleTriNombres(l.cle);
        return cle;
    }

    bool m_code;
    Rangs m_rangs;
    quint32 m_nombre = 0;                                   // lines told
    std::vector<std::pair<quint32, Rang>> m_rangees;        // the lines of a rank before RangAutre
    std::vector<std::pair<quint32, QByteArray>> m_chiffres; // the lines with a number, their keys
};

// The walk of a search from the two boxes' texts: the scan it runs, each row
// found handed to `garder` in the walk's order. Aucun when nothing runs.
talvanie::Resultat<Balayage> parcourirRecherche(Base &base, QStringView code, QStringView commune,
                                                const std::function<void(const LigneOctets &)> &garder,
                                                const TexteCommune &texte)
{
    const Balayage balayage = balayageDe(code, commune);
    // Stored texts are whole characters, so that a typed text that is not (a
    // lone surrogate) begins none of them.
    if (balayage == Balayage::Aucun || !(code.isEmpty() ? commune : code).isValidUtf16())
        return balayage;
    const auto parcourir = [&]() -> talvanie::Resultat<talvanie::Fait> {
        if (balayage == Balayage::Code) {
            // Compared as UTF-8, "begins with" means the same as on the characters.
            return base.parcourirOctets(Index::Idravinal, code.toUtf8(), [&](const LigneOctets &l) {
                garder(l);
                return true;
            });
        }
        // Nothing to seek with a text without a key (spaces only). The walk
        // leaps from each name that no key matches to the next that one may.
        const QList<QByteArray> &cles = texte.cles;
        if (cles.front().isEmpty())
            return talvanie::Fait{};
        // From the first name: the first leap finds where to begin.
        return base.parcourirNoms({}, [&](const LigneOctets &l) -> std::optional<QByteArray> {
            std::optional<QByteArray> suite;
            for (const QByteArray &c : cles) {
                if (correspond(l.cle, c)) {
                    garder(l);
                    return QByteArray();
                }
                std::optional<QByteArray> ici = cleSuivante(l.cle, c);
                if (ici && (!suite || *ici < *suite))
                    suite = std::move(ici);
            }
            return suite;
        });
    };
    const talvanie::Resultat<talvanie::Fait> parcours = parcourir();
    if (!parcours)
        return parcours.erreur();
    return balayage;
}

// Whether the round trip through a text gives `octets` back: ASCII and the
// two-byte letters, as nearly every line is; otherwise Qt's reading says.
bool texteInchange(QByteArrayView octets)
{
    const auto *o = reinterpret_cast<const quint8 *>(octets.data());
    const qsizetype n = octets.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight bytes of ASCII at a time.
        if (n - i >= 8) {
            quint64 huit;
            std::memcpy(&huit, o + i, 8);
            if ((huit & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        if (o[i] < 0x80) {
            ++i;
            continue;
        }
        if (o[i] >= 0xC2 && o[i] <= 0xDF && i + 1 < n && (o[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        return QString::fromUtf8(octets).toUtf8() == octets;
    }
    return true;
}

// `ligne` and "\n" at the end of `octets`, in one step.
void ajouterLigne(QByteArray &octets, QByteArrayView ligne)
{
    const qsizetype avant = octets.size();
    octets.resize(avant + ligne.size() + 1);
    char *p = octets.data() + avant;
    if (!ligne.isEmpty())
        std::memcpy(p, ligne.data(), size_t(ligne.size()));
    p[ligne.size()] = '\n';
}

} // namespace

namespace {

TexteCommune texteRecherche(QStringView code, QStringView commune)
{
    if (!code.isEmpty() || commune.isEmpty())
        return {{QByteArray()}, {}};
    return lireTexteCommune(commune);
}

// The inverse of an order of places (empty: the identity), over n places.
std::vector<quint32> inverse(const std::vector<quint32> &places, size_t n)
{
    std::vector<quint32> inv(n);
    for (size_t i = 0; i < n; ++i)
        inv[places.empty() ? i : places[i]] = quint32(i);
    return inv;
}

} // namespace

talvanie::Resultat<Recherche> rechercher(Base &base, QStringView code, QStringView commune)
{
    Recherche r;
    Numeros numeros;
    r.lignes.reserve(64);
    const TexteCommune texte = texteRecherche(code, commune);
    OrdreRecherche ordre(balayageDe(code, commune), texte);
    const talvanie::Resultat<Balayage> balayage = parcourirRecherche(
        base, code, commune,
        [&](const LigneOctets &l) {
            r.lignes.append({ligneOctets(l.ligne), numeros.texte(l.nodepartement)});
            const bool chiffres = ordre.ajouter(l);
            // A postal-code search needs none: it comes in the list's order.
            if (code.isEmpty())
                r.cles.ajouter(l.dravinal, chiffres ? l.cle : QByteArrayView());
        },
        texte);
    if (!balayage)
        return balayage.erreur();
    r.balayage = *balayage;
    const std::vector<quint32> rangs = ordre.places();
    if (!rangs.empty()) {
        QList<LigneTrouvee> lignes;
        lignes.reserve(r.lignes.size());
        for (const quint32 i : rangs)
            lignes.append(std::move(r.lignes[i]));
        r.lignes = std::move(lignes);
    }
    // The sorted list is made from the keys in the walk's order: where each
    // of their lines now stands.
    if (code.isEmpty() && !rangs.empty())
        r.lignesParCle = inverse(rangs, size_t(r.lignes.size()));
    return r;
}

talvanie::Resultat<LignesEcrites> rechercherOctets(Base &base, QStringView code, QStringView commune, bool triee)
{
    LignesEcrites e;
    // Room for a long list from the start, given by the system as pages
    // that are only made when written: the lines are never copied as the
    // list grows.
    e.octets.reserve(qsizetype(128) << 10);
    ClesListe cles;
    std::vector<qsizetype> fins; // where each line ends in e.octets, for the sort
    const bool trie = triee && code.isEmpty();
    const TexteCommune texte = texteRecherche(code, commune);
    OrdreRecherche ordre(balayageDe(code, commune), texte);
    const auto ajouter = [&e](QByteArrayView ligne) {
        if (texteInchange(ligne))
            ajouterLigne(e.octets, ligne);
        else
            ajouterLigne(e.octets, QString::fromUtf8(ligne).toUtf8());
    };
    const talvanie::Resultat<Balayage> balayage = parcourirRecherche(
        base, code, commune,
        [&](const LigneOctets &l) {
            ajouter(l.ligne);
            ++e.nombre;
            fins.push_back(e.octets.size());
            const bool chiffres = ordre.ajouter(l);
            if (trie)
                cles.ajouter(l.dravinal, chiffres ? l.cle : QByteArrayView());
        },
        texte);
    if (!balayage)
        return balayage.erreur();
    e.balayage = *balayage;
    if (e.nombre < 2)
        return e;
    // The places of the lines in the order written.
    std::vector<quint32> places;
    if (trie) {
        const QList<quint32> ordreListe = cles.ordre();
        places.assign(ordreListe.cbegin(), ordreListe.cend());
    } else {
        places = ordre.places();
    }
    if (!places.empty()) {
        // As much room as the lines had, so that a line written after them
        // (dravin-cli's count) finds it as it would unsorted.
        QByteArray triees;
        triees.reserve(e.octets.capacity());
        triees.resize(e.octets.size());
        char *p = triees.data();
        for (const quint32 i : places) {
            const qsizetype debut = i > 0 ? fins[i - 1] : 0;
            const qsizetype taille = fins[i] - debut;
            std::memcpy(p, e.octets.constData() + debut, size_t(taille));
            p += taille;
        }
        e.octets = std::move(triees);
    }
    return e;
}

bool estNumerique(QStringView texte)
{
    // Wider than the reading of a number in the host's settings
    // (entierFrancais): whatever the French locale reads passes, an exponent
    // or a group separator too, and a text of digits however long.
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return texte.isEmpty();
    bool chiffres = true;
    for (QChar c : t)
        chiffres = chiffres && c >= u'0' && c <= u'9';
    return chiffres || nombreFrancais(t).has_value();
}

QString texteCompteur(qsizetype nombre)
{
    return QString::number(nombre) + (nombre > 1 ? u" communes"_s : u" commune"_s);
}

void ClesListe::ajouter(QByteArrayView dravinal, QByteArrayView cle)
{
    if (nomAvecChiffres(cle))
        m_nombres.emplace_back(taille(), cleTriNombres(cle));
    quint64 debut = 0;
    const qsizetype n = std::min<qsizetype>(dravinal.size(), 8);
    for (qsizetype j = 0; j < n; ++j)
        debut |= quint64(quint8(dravinal[j])) << (56 - 8 * j);
    if (dravinal.size() > 8)
        m_suites.emplace_back(taille(), dravinal.sliced(8).toByteArray());
    m_debuts.push_back(debut);
}

QList<quint32> ClesListe::ordre() const
{
    // The places ordered by the codes' first eight bytes, a byte at a time
    // from the last (a stable radix sort), the walk's order kept among the
    // same codes. A byte that every code has the same (those after five
    // digits) takes no pass. Places of four bytes, each code read where it
    // is: the fewer bytes made, the fewer pages the system must hand over.
    const size_t n = m_debuts.size();
    quint64 ou = 0, et = ~quint64(0);
    for (const quint64 d : m_debuts) {
        ou |= d;
        et &= d;
    }
    QList<quint32> places(static_cast<qsizetype>(n)), tampon(static_cast<qsizetype>(n));
    quint32 *de = places.data(), *vers = tampon.data();
    for (size_t i = 0; i < n; ++i)
        de[i] = quint32(i);
    std::array<quint32, 256> compte{};
    for (int decalage = 0; decalage < 64; decalage += 8) {
        if ((((ou ^ et) >> decalage) & 0xFFu) == 0)
            continue; // the same byte everywhere
        compte.fill(0);
        for (const quint64 d : m_debuts)
            ++compte[(d >> decalage) & 0xFFu];
        quint32 somme = 0;
        for (quint32 &c : compte)
            somme += std::exchange(c, somme);
        for (size_t i = 0; i < n; ++i) {
            const quint32 p = de[i];
            vers[compte[(m_debuts[p] >> decalage) & 0xFFu]++] = p;
        }
        std::swap(de, vers);
    }
    if (de != places.data())
        places.swap(tampon);
    if (!m_suites.empty()) {
        // Codes longer than eight bytes: the rest of them too, none before
        // a code that is all their first eight.
        std::vector<QByteArrayView> suites(n);
        for (const auto &[indice, suite] : m_suites)
            suites[size_t(indice)] = suite;
        std::stable_sort(places.begin(), places.end(), [&](quint32 a, quint32 b) {
            return m_debuts[a] != m_debuts[b] ? m_debuts[a] < m_debuts[b] : suites[a].compare(suites[b]) < 0;
        });
    }
    if (m_nombres.size() > 1) {
        // Under one code, the lines whose names hold a number among
        // themselves by their numbers, the others where they stand.
        std::vector<const QByteArray *> nombre(n, nullptr);
        for (const auto &[indice, cle] : m_nombres)
            nombre[size_t(indice)] = &cle;
        std::vector<qsizetype> ici;
        std::vector<quint32> siennes;
        for (qsizetype debut = 0; debut < places.size();) {
            qsizetype fin = debut;
            ici.clear();
            siennes.clear();
            while (fin < places.size() && m_debuts[places[fin]] == m_debuts[places[debut]]) {
                if (nombre[places[fin]]) {
                    ici.push_back(fin);
                    siennes.push_back(places[fin]);
                }
                ++fin;
            }
            if (ici.size() > 1) {
                std::stable_sort(siennes.begin(), siennes.end(),
                                 [&](quint32 a, quint32 b) { return *nombre[a] < *nombre[b]; });
                for (size_t k = 0; k < ici.size(); ++k)
                    places[ici[k]] = siennes[k];
            }
            debut = fin;
        }
    }
    return places;
}

void trier(Recherche &recherche)
{
    // A postal-code search walks the index in the list's order: code, then name key.
    if (recherche.balayage != Balayage::Commune || recherche.cles.taille() != recherche.lignes.size())
        return;
    QList<LigneTrouvee> triees;
    triees.reserve(recherche.lignes.size());
    const std::vector<quint32> &lignes = recherche.lignesParCle;
    for (const quint32 i : recherche.cles.ordre())
        triees.append(std::move(recherche.lignes[lignes.empty() ? i : lignes[i]]));
    recherche.lignes = std::move(triees);
    recherche.cles = {}; // sorted once: the keys are no longer those of the lines' places
    recherche.lignesParCle.clear();
}

} // namespace dravin
