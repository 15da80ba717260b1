#include "suggestions.h"

#include "database.h"
#include "name_key.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The leading articles a name may be typed without, as its key writes them.
constexpr QByteArrayView articles[] = {"LE ", "LA ", "LES ", "L "};

QByteArray sansSeparateurs(QByteArrayView cle)
{
    QByteArray serree;
    serree.reserve(cle.size());
    for (char c : cle) {
        if (c != ' ')
            serree.append(c);
    }
    return serree;
}

} // namespace

int distanceBornee(QByteArrayView a, QByteArrayView b, int borne)
{
    const qsizetype n = a.size(), m = b.size();
    const int trop = borne + 1;
    if (borne < 0 || std::abs(n - m) > borne)
        return trop;
    // Three rows of the table (the one before last for the swaps), each
    // cell at most `trop`; only the band |i - j| <= borne is written, and
    // the cells just outside it read as `trop`.
    QVarLengthArray<int, 64> lignes(3 * (m + 1));
    int *avantDerniere = lignes.data();
    int *derniere = avantDerniere + (m + 1);
    int *courante = derniere + (m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        derniere[j] = int(std::min<qsizetype>(j, trop));
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype bas = std::max<qsizetype>(1, i - borne);
        const qsizetype haut = std::min<qsizetype>(m, i + borne);
        courante[bas - 1] = bas == 1 ? int(std::min<qsizetype>(i, trop)) : trop;
        int minimum = courante[bas - 1];
        for (qsizetype j = bas; j <= haut; ++j) {
            const bool egales = a[i - 1] == b[j - 1];
            int d = std::min({derniere[j] + 1, courante[j - 1] + 1, derniere[j - 1] + (egales ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, avantDerniere[j - 2] + 1);
            courante[j] = std::min(d, trop);
            minimum = std::min(minimum, courante[j]);
        }
        if (haut < m)
            courante[haut + 1] = trop;
        if (minimum > borne)
            return trop;
        std::swap(avantDerniere, derniere);
        std::swap(derniere, courante);
    }
    return derniere[m];
}

QByteArray cleProche(QStringView texte) { return sansSeparateurs(cleRecherche(texte)); }

NomsProches::Comptes NomsProches::compter(QByteArrayView cle)
{
    Comptes c{};
    for (char octet : cle) {
        const auto u = static_cast<unsigned char>(octet);
        const std::size_t case_ = u >= 'A' && u <= 'Z' ? std::size_t(u - 'A')
            : u >= '0' && u <= '9'                     ? 26 + std::size_t(u - '0') % 5
                                                       : 31;
        if (c[case_] < 255)
            ++c[case_];
    }
    return c;
}

void NomsProches::ajouterEntree(std::uint32_t nom, QByteArrayView cle)
{
    const auto longueur = std::size_t(cle.size());
    if (longueur == 0)
        return;
    const auto entree = std::uint32_t(m_entrees.size());
    m_entrees.push_back({.nom = nom,
                         .debut = std::uint32_t(m_cles.size()),
                         .longueur = std::uint32_t(longueur),
                         .comptes = compter(cle)});
    m_cles.append(cle);
    if (m_parLongueur.size() <= longueur)
        m_parLongueur.resize(longueur + 1);
    m_parLongueur[longueur].push_back(entree);
}

void NomsProches::ajouterNom(QByteArrayView cleNom, qsizetype premiere, qsizetype fin)
{
    const auto nom = std::uint32_t(m_noms.size());
    m_noms.push_back({.premiere = premiere, .fin = fin});
    ajouterEntree(nom, sansSeparateurs(cleNom));
    for (QByteArrayView article : articles) {
        if (cleNom.startsWith(article) && cleNom.size() > article.size()) {
            ajouterEntree(nom, sansSeparateurs(cleNom.sliced(article.size())));
            break;
        }
    }
}

talvanie::Resultat<NomsProches> NomsProches::lire(Base &base)
{
    NomsProches index;
    QHash<QByteArray, QString> numeros; // one text for each department, shared
    QByteArray cleCourante;
    qsizetype premiere = 0;
    const talvanie::Resultat<talvanie::Fait> parcours = base.parcourirOctets(
        Index::Iville, {}, [&](const LigneOctets &l) {
            // The key for matching: the sort key's first level.
            const qsizetype zero = l.cle.indexOf('\0');
            const QByteArrayView cle = zero < 0 ? l.cle : l.cle.first(zero);
            if (cle != cleCourante) {
                if (index.m_lignes.size() > premiere)
                    index.ajouterNom(cleCourante, premiere, index.m_lignes.size());
                cleCourante = cle.toByteArray();
                premiere = index.m_lignes.size();
            }
            const QByteArray numero = l.nodepartement.toByteArray();
            auto texte = numeros.constFind(numero);
            if (texte == numeros.cend())
                texte = numeros.insert(numero, QString::fromUtf8(numero));
            index.m_lignes.append({QString::fromUtf8(l.ligne), *texte});
            return true;
        });
    if (!parcours)
        return parcours.erreur();
    if (index.m_lignes.size() > premiere)
        index.ajouterNom(cleCourante, premiere, index.m_lignes.size());
    return index;
}

QList<NomProche> NomsProches::proches(QStringView texte, qsizetype nombreMax) const
{
    const QByteArray cle = cleProche(texte);
    if (cle.isEmpty() || nombreMax <= 0 || m_parLongueur.empty())
        return {};
    const Comptes comptes = compter(cle);
    const int borne = distanceMaxProches;

    // (distance, name) of every name near enough; a name compared by two
    // keys keeps the nearer.
    std::vector<std::pair<int, std::uint32_t>> trouves;
    const auto longueur = std::size_t(cle.size());
    const std::size_t de = longueur > std::size_t(borne) ? longueur - std::size_t(borne) : 1;
    const std::size_t a = std::min(longueur + std::size_t(borne), m_parLongueur.size() - 1);
    for (std::size_t l = de; l <= a; ++l) {
        for (std::uint32_t e : m_parLongueur[l]) {
            const Entree &entree = m_entrees[e];
            // Each edit adds one letter at most and takes one away at most.
            int enTrop = 0, manquantes = 0;
            for (std::size_t k = 0; k < comptes.size(); ++k) {
                const int ecart = int(comptes[k]) - int(entree.comptes[k]);
                enTrop += std::max(ecart, 0);
                manquantes += std::max(-ecart, 0);
            }
            if (enTrop > borne || manquantes > borne)
                continue;
            const int d = distanceBornee(cle, QByteArrayView(m_cles.constData() + entree.debut, entree.longueur),
                                         borne);
            if (d <= borne)
                trouves.emplace_back(d, entree.nom);
        }
    }
    std::sort(trouves.begin(), trouves.end(), [](const auto &x, const auto &y) {
        return x.second != y.second ? x.second < y.second : x.first < y.first;
    });
    trouves.erase(
        std::unique(trouves.begin(), trouves.end(), [](const auto &x, const auto &y) { return x.second == y.second; }),
        trouves.end());
    // Names come in index order: for equal distances, the dictionary's.
    std::stable_sort(trouves.begin(), trouves.end(), [](const auto &x, const auto &y) { return x.first < y.first; });

    QList<NomProche> noms;
    const auto nombre = std::min(std::size_t(nombreMax), trouves.size());
    noms.reserve(qsizetype(nombre));
    for (std::size_t i = 0; i < nombre; ++i) {
        const Nom &nom = m_noms[trouves[i].second];
        noms.append({.distance = trouves[i].first, .lignes = m_lignes.sliced(nom.premiere, nom.fin - nom.premiere)});
    }
    return noms;
}

QList<LigneTrouvee> lignesProches(const QList<NomProche> &noms)
{
    QList<LigneTrouvee> lignes;
    for (const NomProche &nom : noms)
        lignes.append(nom.lignes);
    return lignes;
}

QString texteCompteurProches(qsizetype nombre)
{
    return QString::number(nombre) + (nombre > 1 ? u" noms proches"_s : u" nom proche"_s);
}

} // namespace dravin
