#include "search.h"

#include "database.h"
#include "french_number.h"
#include "name_key.h"
#include "name_order.h"

#include <algorithm>
#include <array>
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

QStringList textes(const QList<LigneTrouvee> &lignes)
{
    QStringList t;
    t.reserve(lignes.size());
    for (const LigneTrouvee &l : lignes)
        t.append(l.texte);
    return t;
}

namespace {

// The walk of a search from the two boxes' texts: the scan it runs, each row
// found handed to `garder` in the walk's order. Aucun when nothing runs.
talvanie::Resultat<Balayage> parcourirRecherche(Base &base, QStringView code, QStringView commune,
                                                const std::function<void(const LigneOctets &)> &garder)
{
    Balayage balayage = Balayage::Aucun;
    if (!code.isEmpty())
        balayage = Balayage::Code;
    else if (!commune.isEmpty())
        balayage = Balayage::Commune;
    const QStringView texte = code.isEmpty() ? commune : code;
    // Stored texts are whole characters, so that a typed text that is not (a
    // lone surrogate) begins none of them.
    if (balayage == Balayage::Aucun || !texte.isValidUtf16())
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
        const QList<QByteArray> cles = clesRecherche(commune);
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

talvanie::Resultat<Recherche> rechercher(Base &base, QStringView code, QStringView commune)
{
    Recherche r;
    Numeros numeros;
    r.lignes.reserve(64);
    const talvanie::Resultat<Balayage> balayage = parcourirRecherche(base, code, commune, [&](const LigneOctets &l) {
        r.lignes.append({ligneOctets(l.ligne), numeros.texte(l.nodepartement)});
        // A postal-code search needs none: it comes in the list's order.
        if (code.isEmpty())
            r.cles.ajouter(l.dravinal);
    });
    if (!balayage)
        return balayage.erreur();
    r.balayage = *balayage;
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
    const auto ajouter = [&e](QByteArrayView ligne) {
        if (texteInchange(ligne))
            ajouterLigne(e.octets, ligne);
        else
            ajouterLigne(e.octets, QString::fromUtf8(ligne).toUtf8());
    };
    const talvanie::Resultat<Balayage> balayage = parcourirRecherche(base, code, commune, [&](const LigneOctets &l) {
        ajouter(l.ligne);
        ++e.nombre;
        if (trie) {
            cles.ajouter(l.dravinal);
            fins.push_back(e.octets.size());
        }
    });
    if (!balayage)
        return balayage.erreur();
    e.balayage = *balayage;
    if (trie && e.nombre > 1) {
        // As much room as the lines had, so that a line written after them
        // (dravin-cli's count) finds it as it would unsorted.
        QByteArray triees;
        triees.reserve(e.octets.capacity());
        triees.resize(e.octets.size());
        char *p = triees.data();
        for (const quint32 i : cles.ordre()) {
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

void ClesListe::ajouter(QByteArrayView dravinal)
{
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
    return places;
}

void trier(Recherche &recherche)
{
    // A postal-code search walks the index in the list's order: code, then name key.
    if (recherche.balayage != Balayage::Commune || recherche.cles.taille() != recherche.lignes.size())
        return;
    QList<LigneTrouvee> triees;
    triees.reserve(recherche.lignes.size());
    for (const quint32 i : recherche.cles.ordre())
        triees.append(std::move(recherche.lignes[i]));
    recherche.lignes = std::move(triees);
    recherche.cles = {}; // sorted once: the keys are no longer those of the lines' places
}

} // namespace dravin
