#include "suggestions.h"

#include "address_forms.h"
#include "database.h"
#include "name_key.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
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

QByteArray cleProche(QStringView texte) { return lettresDeCle(cleRecherche(texte)); }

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
    ajouterEntree(nom, lettresDeCle(cleNom));
    for (QByteArrayView article : articles) {
        if (cleNom.startsWith(article) && cleNom.size() > article.size()) {
            ajouterEntree(nom, lettresDeCle(cleNom.sliced(article.size())));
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
    index.construireArbre();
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

namespace {

// The key of a text looked for: an arrondissement or a CEDEX line as the
// base names it.
QByteArray cleDuTexte(QStringView texte)
{
    const std::optional<QString> nomBase = nomCommeLaBase(texte);
    return cleProche(nomBase ? QStringView(*nomBase) : texte);
}

} // namespace

QList<NomProche> NomsProches::proches(QStringView texte, qsizetype nombreMax) const
{
    const QByteArray cle = cleDuTexte(texte);
    const int borne = borneProches(cle.size());
    return chercher(cle, borne, borne, nombreMax);
}

QList<NomProche> NomsProches::plusProches(QStringView texte, qsizetype nombreMax) const
{
    // The nearest beginnings are at the smallest bound that finds one: the
    // walks within a smaller bound leave out far more of the keys.
    const QByteArray cle = cleDuTexte(texte);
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

void NomsProches::construireArbre()
{
    // Breadth first, so that the children of a node stand side by side: a
    // node's keys are those of its range, and its children split them by
    // their next letter (the keys that end there come first, in byte order).
    m_arbre.assign(1, {0, std::uint32_t(m_entrees.size()), 0, 0, 0});
    for (std::size_t n = 0, profondeur = 0, finNiveau = 1; n < m_arbre.size(); ++n) {
        if (n == finNiveau) {
            ++profondeur;
            finNiveau = m_arbre.size();
        }
        const std::uint32_t debut = m_arbre[n].debut, finNoeud = m_arbre[n].fin;
        const auto premierEnfant = std::uint32_t(m_arbre.size());
        std::uint32_t e = debut;
        while (e < finNoeud && cle(m_entrees[e]).size() <= qsizetype(profondeur))
            ++e;
        std::uint32_t nombre = 0;
        while (e < finNoeud) {
            const char lettre = cle(m_entrees[e])[qsizetype(profondeur)];
            std::uint32_t fin = e + 1;
            while (fin < finNoeud && cle(m_entrees[fin])[qsizetype(profondeur)] == lettre)
                ++fin;
            m_arbre.push_back({e, fin, 0, 0, lettre});
            ++nombre;
            e = fin;
        }
        m_arbre[n].premierEnfant = premierEnfant;
        m_arbre[n].nombreEnfants = nombre;
    }
    m_lettres.resize(m_arbre.size());
    m_enfants.resize(m_arbre.size());
    for (std::size_t n = 0; n < m_arbre.size(); ++n) {
        m_lettres[n] = m_arbre[n].lettre;
        m_enfants[n] = {m_arbre[n].premierEnfant, m_arbre[n].nombreEnfants};
    }
}

std::optional<std::uint32_t> NomsProches::enfant(std::uint32_t noeud, char lettre) const
{
    // The children's letters side by side, apart from the rest of the nodes:
    // a look through a few bytes.
    const auto [premier, nombre] = m_enfants[noeud];
    const char *lettres = m_lettres.data() + premier;
    for (std::uint32_t c = 0; c < nombre; ++c)
        if (lettres[c] == lettre)
            return premier + c;
    return std::nullopt;
}

std::optional<std::uint32_t> NomsProches::descendre(std::uint32_t noeud, std::string_view lettres) const
{
    for (const char lettre : lettres) {
        const std::optional<std::uint32_t> suivant = enfant(noeud, lettre);
        if (!suivant)
            return std::nullopt;
        noeud = *suivant;
    }
    return noeud;
}

QList<NomProche> NomsProches::aUneLettre(const QByteArray &t, int borneNom, qsizetype nombreMax) const
{
    // A key whose beginning is a slip of one letter away from the text
    // begins with the text edited once: the text's first i letters, then a
    // letter dropped, two swapped, one replaced or one added, then the rest
    // of the text. Each is followed down the tree of the keys' beginnings,
    // the letters replaced or added only those that follow the first i
    // letters in some key.
    const qsizetype n = t.size();
    const std::string_view texte(t.constData(), std::size_t(n));
    std::vector<std::pair<std::size_t, int>> vus;
    const auto ajouter = [&](std::optional<std::uint32_t> noeud, int distance) {
        if (!noeud)
            return;
        for (std::size_t e = m_arbre[*noeud].debut; e < m_arbre[*noeud].fin; ++e)
            vus.emplace_back(e, distance);
    };
    std::string echange;
    std::optional<std::uint32_t> noeud = 0; // the text's first i letters
    for (qsizetype i = 0; i < n && noeud; ++i) {
        const std::string_view apres = texte.substr(std::size_t(i + 1));
        ajouter(descendre(*noeud, apres), 1); // t[i] dropped
        if (i + 1 < n) {
            echange.assign({t[i + 1], t[i]});
            echange.append(texte.substr(std::size_t(i + 2)));
            ajouter(descendre(*noeud, echange), 1); // t[i] and t[i + 1] swapped
        }
        const auto [premier, nombre] = m_enfants[*noeud];
        for (std::uint32_t c = premier; c < premier + nombre; ++c) {
            if (m_lettres[c] != t[i])
                ajouter(descendre(c, apres), 1);                    // t[i] replaced
            ajouter(descendre(c, texte.substr(std::size_t(i))), 1); // a letter added before t[i]
        }
        noeud = enfant(*noeud, t[i]);
    }
    ajouter(noeud, 0); // the keys that begin with the text itself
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
