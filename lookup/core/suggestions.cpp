#include "suggestions.h"

#include "database.h"
#include "name_key.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The leading articles a name may be typed without, as its key writes them.
constexpr QByteArrayView articles[] = {"LE ", "LA ", "LES ", "L "};

// A key with each run of one letter written once ("MONTPELIER").
QByteArray sansLettresRedoublees(QByteArrayView cle)
{
    QByteArray simple;
    simple.reserve(cle.size());
    for (char c : cle) {
        if (simple.isEmpty() || simple.back() != c)
            simple.append(c);
    }
    return simple;
}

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

void NomsProches::ajouterEntree(std::uint32_t nom, QByteArrayView cle)
{
    if (cle.isEmpty())
        return;
    m_entrees.push_back({.nom = nom, .debut = std::uint32_t(m_cles.size()), .longueur = std::uint32_t(cle.size())});
    m_cles.append(cle);
    m_longueurMax = std::max(m_longueurMax, qsizetype(cle.size()));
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
            const QByteArrayView cle = premierNiveau(l.cle);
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
    // The keys in byte order, so that keys that begin alike are neighbours.
    std::sort(index.m_entrees.begin(), index.m_entrees.end(), [&index](const Entree &x, const Entree &y) {
        const QByteArrayView cx = index.cle(x), cy = index.cle(y);
        return cx != cy ? cx < cy : x.nom < y.nom;
    });
    for (std::size_t e = index.m_entrees.size(); e-- > 0;) {
        auto &[premiere,
               derniere] = index.m_parPremiere[static_cast<unsigned char>(index.cle(index.m_entrees[e]).front())];
        premiere = e;
        if (derniere == 0)
            derniere = e + 1;
    }
    index.m_communes.assign(index.m_entrees.size(), 0);
    for (std::size_t e = 0; e + 1 < index.m_entrees.size(); ++e) {
        const QByteArrayView a = index.cle(index.m_entrees[e]), b = index.cle(index.m_entrees[e + 1]);
        qsizetype c = 0;
        while (c < a.size() && c < b.size() && a[c] == b[c])
            ++c;
        index.m_communes[e] = std::uint32_t(c);
    }
    return index;
}

int borneProches(qsizetype lettres)
{
    return lettres < 3 ? 0 : lettres < 5 ? std::min(1, distanceMaxProches) : distanceMaxProches;
}

QList<NomProche> NomsProches::proches(QStringView texte, qsizetype nombreMax) const
{
    const QByteArray cle = cleProche(texte);
    const int borne = borneProches(cle.size());
    return chercher(cle, borne, borne, nombreMax);
}

QList<NomProche> NomsProches::plusProches(QStringView texte, qsizetype nombreMax) const
{
    // The nearest beginnings are at the smallest bound that finds one: the
    // walks within a smaller bound leave out far more of the keys.
    const QByteArray cle = cleProche(texte);
    const int borne = borneProches(cle.size());
    if (borne == 0 || nombreMax <= 0)
        return {};
    if (QList<NomProche> noms = aUneLettre(cle, borne, nombreMax); !noms.isEmpty() || borne == 1)
        return noms;
    return chercher(cle, borne, borne, nombreMax);
}

QList<NomProche> NomsProches::chercher(const QByteArray &cle, int borne, int borneNom, qsizetype nombreMax) const
{
    const qsizetype n = cle.size();
    if (borneNom == 0 || nombreMax <= 0 || n > m_longueurMax + borne)
        return {};
    const int trop = borne + 1;

    // The keys in their order, as a walk of the tree of their beginnings:
    // row d of the table holds the distances of the key's first d letters
    // to each beginning of the text; the rows of the letters a key shares
    // with the one before are kept. Once every cell of a row is past the
    // bound, no longer beginning can come near: the keys that share the
    // row's letters are passed over together, as they are once the rows
    // are as long as the text and the bound allow.
    const qsizetype profondeurMax = std::min(n + borne, m_longueurMax);
    const qsizetype largeur = n + 1;
    std::vector<int> table(std::size_t((profondeurMax + 1) * largeur));
    std::vector<int> meilleure(std::size_t(profondeurMax + 1)); // of the text's whole, rows 0 to d
    const auto rangee = [&](qsizetype d) { return table.data() + d * largeur; };
    for (qsizetype i = 0; i <= n; ++i)
        rangee(0)[i] = int(std::min<qsizetype>(i, trop));
    meilleure[0] = rangee(0)[n];

    std::vector<std::pair<std::size_t, int>> vus; // the keys near enough, and their beginning's distance
    const auto retenir = [&vus](std::size_t e, int debut) { vus.emplace_back(e, debut); };

    qsizetype valides = 0; // rows 1 to `valides` are those of the key walked last
    const std::size_t nombreEntrees = m_entrees.size();
    for (std::size_t e = 0; e < nombreEntrees;) {
        const QByteArrayView k = this->cle(m_entrees[e]);
        // The key walked last begins as the one before this one, as far as
        // the keys passed over since.
        qsizetype d = e == 0 ? 0 : std::min(valides, qsizetype(m_communes[e - 1]));
        const qsizetype profondeur = std::min(k.size(), profondeurMax);
        bool auDela = false;
        while (d < profondeur && !auDela) {
            ++d;
            const int *dessus = rangee(d - 1);
            const int *avant = d >= 2 ? rangee(d - 2) : nullptr;
            int *ici = rangee(d);
            const char lettre = k[d - 1];
            // Only the cells within the bound of the diagonal can be; those
            // just outside it read as past the bound.
            const qsizetype bas = std::max<qsizetype>(1, d - borne);
            const qsizetype haut = std::min<qsizetype>(n, d + borne);
            ici[bas - 1] = bas == 1 ? int(std::min<qsizetype>(d, trop)) : trop;
            int minimum = ici[bas - 1];
            for (qsizetype i = bas; i <= haut; ++i) {
                int v = std::min({dessus[i] + 1, ici[i - 1] + 1, dessus[i - 1] + (lettre == cle[i - 1] ? 0 : 1)});
                if (avant && i >= 2 && lettre == cle[i - 2] && k[d - 2] == cle[i - 1])
                    v = std::min(v, avant[i - 2] + 1);
                ici[i] = std::min(v, trop);
                minimum = std::min(minimum, ici[i]);
            }
            if (haut < n)
                ici[haut + 1] = trop;
            meilleure[std::size_t(d)] = std::min(meilleure[std::size_t(d - 1)], n <= haut ? ici[n] : trop);
            auDela = minimum > borne;
        }
        valides = d;
        const int debut = meilleure[std::size_t(d)];
        if (!auDela && d < profondeurMax) {
            // The key ended before the rows did: the next may go on from it.
            if (debut <= borne)
                retenir(e, debut);
            ++e;
            continue;
        }
        // Every key that begins with these d letters is as near as this one.
        std::size_t apres = e + 1;
        while (apres < nombreEntrees && m_communes[apres - 1] >= std::uint32_t(d))
            ++apres;
        if (debut <= borne) {
            for (; e != apres; ++e)
                retenir(e, debut);
        }
        e = apres;
    }

    return classer(cle, vus, borneNom, nombreMax);
}

QList<NomProche> NomsProches::classer(const QByteArray &cle, const std::vector<std::pair<std::size_t, int>> &vus,
                                      int borneNom, qsizetype nombreMax) const
{
    struct Trouve {
        int debut;  // the distance of the name's nearest beginning
        int nom;    // of the whole name, past the bound when farther
        int simple; // of the whole name, each run of a letter read once
        std::uint32_t numero;
        std::size_t entree; // the key compared
    };
    std::vector<Trouve> trouves;
    trouves.reserve(vus.size());
    for (const auto &[e, debut] : vus)
        trouves.push_back(
            {debut, distanceBornee(cle, this->cle(m_entrees[e]), borneNom), borneNom + 1, m_entrees[e].nom, e});

    // A letter typed once where the name doubles it, or twice where it has
    // it once, is the commonest slip: of two names as near, the one that
    // differs only so comes first (MONTPELLIER before MONTÉLIER for
    // "montpelier").
    const QByteArray cleSimple = sansLettresRedoublees(cle);
    for (Trouve &t : trouves) {
        if (t.nom <= borneNom)
            t.simple = distanceBornee(cleSimple, sansLettresRedoublees(this->cle(m_entrees[t.entree])), borneNom);
    }

    // A name compared by two keys keeps the nearer; then the nearest first,
    // the whole names near before the beginnings, those near but for their
    // doubled letters first, then the index's order (French dictionary
    // order).
    const auto rang = [](const Trouve &t) { return std::tuple(t.debut, t.nom, t.simple, t.numero); };
    std::sort(trouves.begin(), trouves.end(), [&](const Trouve &x, const Trouve &y) {
        return x.numero != y.numero ? x.numero < y.numero : rang(x) < rang(y);
    });
    trouves.erase(std::unique(trouves.begin(), trouves.end(),
                              [](const Trouve &x, const Trouve &y) { return x.numero == y.numero; }),
                  trouves.end());
    const auto nombre = std::min(std::size_t(nombreMax), trouves.size());
    std::partial_sort(trouves.begin(), trouves.begin() + std::ptrdiff_t(nombre), trouves.end(),
                      [&](const Trouve &x, const Trouve &y) { return rang(x) < rang(y); });

    QList<NomProche> noms;
    noms.reserve(qsizetype(nombre));
    for (std::size_t i = 0; i < nombre; ++i) {
        const Nom &nom = m_noms[trouves[i].numero];
        noms.append({.distance = trouves[i].debut,
                     .distanceNom = trouves[i].nom,
                     .lignes = m_lignes.sliced(nom.premiere, nom.fin - nom.premiere)});
    }
    return noms;
}

std::pair<std::size_t, std::size_t> NomsProches::plage(std::string_view debut, std::size_t bas, std::size_t haut) const
{
    // The keys of the text's first letter, known at once.
    if (!debut.empty()) {
        const auto &[premiere, derniere] = m_parPremiere[static_cast<unsigned char>(debut.front())];
        bas = std::max(bas, premiere);
        haut = std::min(haut, derniere);
        if (bas >= haut)
            return {bas, bas};
    }
    const auto vue = [this](const Entree &e) { return std::string_view(m_cles.constData() + e.debut, e.longueur); };
    const auto premier = std::lower_bound(m_entrees.cbegin() + std::ptrdiff_t(bas),
                                          m_entrees.cbegin() + std::ptrdiff_t(haut), debut,
                                          [&vue](const Entree &e, std::string_view v) { return vue(e) < v; });
    const auto fin = std::partition_point(premier, m_entrees.cbegin() + std::ptrdiff_t(haut),
                                          [&vue, debut](const Entree &e) { return vue(e).starts_with(debut); });
    return {std::size_t(premier - m_entrees.cbegin()), std::size_t(fin - m_entrees.cbegin())};
}

QList<NomProche> NomsProches::aUneLettre(const QByteArray &t, int borneNom, qsizetype nombreMax) const
{
    // A key whose beginning is a slip of one letter away from the text
    // begins with the text edited once: the text's first i letters, then a
    // letter dropped, two swapped, one replaced or one added. The keys that
    // begin so are found by their order, the letters replaced or added only
    // those that follow the first i letters in some key.
    const qsizetype n = t.size();
    std::vector<std::pair<std::size_t, int>> vus;
    std::string v;
    v.reserve(std::size_t(n + 1));
    // v: the text's first i letters, then `milieu`, then the text from `reprise`.
    const auto former = [&](qsizetype i, std::string_view milieu, qsizetype reprise) {
        v.assign(t.constData(), std::size_t(i));
        v.append(milieu);
        v.append(t.constData() + reprise, std::size_t(n - reprise));
    };
    const auto ajouter = [&](std::size_t bas, std::size_t haut, int distance) {
        const auto [premier, fin] = plage(v, bas, haut);
        for (std::size_t e = premier; e < fin; ++e)
            vus.emplace_back(e, distance);
    };
    std::size_t bas = 0, haut = m_entrees.size();
    for (qsizetype i = 0; i < n && bas < haut; ++i) {
        former(i, {}, i + 1);
        ajouter(bas, haut, 1);
        if (i + 1 < n) {
            const char echange[] = {t[i + 1], t[i]};
            former(i, std::string_view(echange, 2), i + 2);
            ajouter(bas, haut, 1);
        }
        for (std::size_t p = bas; p < haut;) {
            const QByteArrayView k = cle(m_entrees[p]);
            if (k.size() <= i) {
                ++p;
                continue;
            }
            const char c = k[i];
            const std::size_t finLettre = std::size_t(
                std::partition_point(m_entrees.cbegin() + std::ptrdiff_t(p), m_entrees.cbegin() + std::ptrdiff_t(haut),
                                     [this, i, c](const Entree &e) { return cle(e)[i] == c; })
                - m_entrees.cbegin());
            if (c != t[i]) {
                former(i, std::string_view(&c, 1), i + 1);
                ajouter(p, finLettre, 1);
            }
            former(i, std::string_view(&c, 1), i);
            ajouter(p, finLettre, 1);
            p = finLettre;
        }
        std::tie(bas, haut) = plage(std::string_view(t.constData(), std::size_t(i + 1)), bas, haut);
    }
    // The keys that begin with the text itself.
    v.assign(t.constData(), std::size_t(n));
    ajouter(bas, haut, 0);
    if (vus.empty())
        return {};
    // A key reached by two slips keeps the nearer.
    std::sort(vus.begin(), vus.end());
    vus.erase(std::unique(vus.begin(), vus.end(), [](const auto &x, const auto &y) { return x.first == y.first; }),
              vus.end());
    return classer(t, vus, borneNom, nombreMax);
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
