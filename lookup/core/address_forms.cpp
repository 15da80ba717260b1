#include "address_forms.h"

#include "name_key.h"

#include <array>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

struct Ville {
    std::string_view nom;
    int arrondissements;
};
constexpr std::array<Ville, nombreVillesArrondissements> villes = {{
    {"PARIS", 20},
    {"LYON", 9},
    {"MARSEILLE", 16},
}};

// The words of a key, a full stop at the end of each left aside ("ARR."):
// at most `Mots::max` of them, which no form has more of.
struct Mots {
    static constexpr size_t max = 5;
    std::array<std::string_view, max> mots;
    size_t nombre = 0;
    bool tropLong = false;
    std::string_view operator[](size_t i) const { return mots[i]; }
    size_t size() const { return nombre; }
};

Mots mots(std::string_view cle)
{
    Mots m;
    while (!cle.empty()) {
        const size_t espace = cle.find(' ');
        std::string_view mot = cle.substr(0, espace);
        while (!mot.empty() && mot.back() == '.')
            mot.remove_suffix(1);
        if (!mot.empty()) {
            if (m.nombre == Mots::max) {
                m.tropLong = true;
                break;
            }
            m.mots[m.nombre++] = mot;
        }
        if (espace == std::string_view::npos)
            break;
        cle.remove_prefix(espace + 1);
    }
    return m;
}

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// An ordinal's ending, as French writes it after the number.
bool estFinOrdinal(std::string_view fin)
{
    for (const std::string_view f : {"ER", "ERE", "RE", "E", "EME", "IEME", "EM", "ME", "EMME"})
        if (fin == f)
            return true;
    return false;
}

bool estMotArrondissement(std::string_view mot)
{
    for (const std::string_view m : {"ARRONDISSEMENT", "ARRONDT", "ARRDT", "ARRT", "ARDT", "ARR", "ARRD", "AR"})
        if (mot == m)
            return true;
    return false;
}

} // namespace

int nombreArrondissements(VilleArrondissements ville) { return villes[size_t(ville)].arrondissements; }

std::optional<FormeVille> lireFormeVille(std::string_view cle)
{
    // Most names are no city's: told by their first word.
    const std::string_view premier = cle.substr(0, cle.find(' '));
    if (premier != "PARIS" && premier != "LYON" && premier != "MARSEILLE")
        return std::nullopt;
    const Mots m = mots(cle);
    if (m.size() == 0 || m.tropLong)
        return std::nullopt;
    FormeVille forme;
    bool trouvee = false;
    for (size_t v = 0; v < villes.size(); ++v) {
        if (m[0] == villes[v].nom) {
            forme.ville = VilleArrondissements(v);
            trouvee = true;
        }
    }
    if (!trouvee)
        return std::nullopt;
    if (m.size() == 1)
        return forme;
    // The number, its ending in the same word or the next.
    std::string_view nombre = m[1];
    size_t chiffres = 0;
    while (chiffres < nombre.size() && estChiffre(nombre[chiffres]))
        ++chiffres;
    if (chiffres == 0 || chiffres > 2)
        return std::nullopt;
    std::string_view fin = nombre.substr(chiffres);
    size_t suivant = 2;
    if (fin.empty() && m.size() > suivant && estFinOrdinal(m[suivant]))
        fin = m[suivant++];
    if (!fin.empty() && !estFinOrdinal(fin))
        return std::nullopt;
    bool mot = false;
    if (m.size() > suivant && estMotArrondissement(m[suivant])) {
        mot = true;
        ++suivant;
    }
    if (suivant != m.size())
        return std::nullopt;
    int n = 0;
    for (size_t i = 0; i < chiffres; ++i)
        n = n * 10 + (nombre[i] - '0');
    if (n < 1 || n > villes[size_t(forme.ville)].arrondissements)
        return std::nullopt;
    forme.numero = n;
    forme.nombreSeul = fin.empty() && !mot && !(chiffres == 2 && nombre[0] == '0');
    return forme;
}

QString nomArrondissement(VilleArrondissements ville, int numero)
{
    QString nom = QString::fromLatin1(villes[size_t(ville)].nom);
    if (numero == 0)
        return nom;
    return u"%1 %2%3 ARRONDISSEMENT"_s.arg(nom).arg(numero).arg(numero == 1 ? u"ER"_s : u"E"_s);
}

std::optional<std::string_view> sansCedex(std::string_view cle)
{
    std::string_view reste = cle;
    while (!reste.empty() && (reste.back() == ' ' || reste.back() == '.'))
        reste.remove_suffix(1);
    // A number of the CEDEX office, maybe.
    size_t chiffres = 0;
    while (chiffres < reste.size() && chiffres < 3 && estChiffre(reste[reste.size() - 1 - chiffres]))
        ++chiffres;
    if (chiffres > 0 && chiffres < reste.size() && reste[reste.size() - 1 - chiffres] == ' ')
        reste.remove_suffix(chiffres + 1);
    constexpr std::string_view cedex = " CEDEX";
    if (reste.size() <= cedex.size() || reste.substr(reste.size() - cedex.size()) != cedex)
        return std::nullopt;
    reste.remove_suffix(cedex.size());
    while (!reste.empty() && reste.back() == ' ')
        reste.remove_suffix(1);
    if (reste.empty())
        return std::nullopt;
    return reste;
}

std::optional<QString> nomCommeLaBase(QStringView texte)
{
    const QByteArray cle = cleRecherche(texte);
    std::string_view commune(cle.constData(), size_t(cle.size()));
    const auto sans = sansCedex(commune);
    if (sans)
        commune = *sans;
    if (const auto forme = lireFormeVille(commune); forme && forme->numero > 0 && !forme->nombreSeul)
        return nomArrondissement(forme->ville, forme->numero);
    if (sans)
        return QString::fromLatin1(commune.data(), qsizetype(commune.size()));
    return std::nullopt;
}

} // namespace dravin
