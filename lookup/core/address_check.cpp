#include "address_check.h"

#include "database.h"
#include "name_key.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The statuses' words, in the order of Statut.
constexpr std::array<QStringView, nombreStatuts> textesStatuts = {
    u"correct",           u"code sans zéro", u"cedex",       u"ancienne commune",
    u"commune hors code", u"code inconnu",   u"introuvable", u"ligne illisible",
};

// Texts met in a file, kept at most: a file of more distinct names starts
// afresh, so that memory stays bounded.
constexpr size_t nombreMaxNomsGardes = size_t(1) << 16;
// The commune text is compared up to this many bytes: no name is as long.
constexpr qsizetype longueurMaxCommune = 512;

// The places of a key's separators: bit k for a separator before its letter
// (or byte) k, no value when one stands past the 64th. A name of the same
// letters matches a typed key when it has a separator wherever the key has
// one (see correspond, name_key.h).
std::optional<std::uint64_t> separateursAvant(std::string_view cle)
{
    std::uint64_t places = 0;
    size_t lettres = 0;
    for (const char c : cle) {
        if (c != ' ') {
            ++lettres;
            continue;
        }
        if (lettres >= 64)
            return std::nullopt;
        places |= std::uint64_t(1) << lettres;
    }
    return places;
}

// A key without its separators.
std::string sansSeparateurs(QByteArrayView cle)
{
    std::string lettres;
    lettres.reserve(size_t(cle.size()));
    for (const char c : cle)
        if (c != ' ')
            lettres += c;
    return lettres;
}

// The letters of the name the base gives a city or an arrondissement.
std::string lettresArrondissement(const FormeVille &forme)
{
    return sansSeparateurs(nomArrondissement(forme.ville, forme.numero).toLatin1());
}

// The postal code's number, or -1: five digits, spaces around them aside,
// or four when `sansZero` allows it (a leading zero taken by a spreadsheet).
// A field without the spaces around it, with no copy made.
QByteArrayView sansEspaces(QByteArrayView texte)
{
    const auto espace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!texte.isEmpty() && espace(texte.front()))
        texte = texte.sliced(1);
    while (!texte.isEmpty() && espace(texte.back()))
        texte.chop(1);
    return texte;
}

int numeroCode(QByteArrayView code, bool sansZero = false)
{
    code = sansEspaces(code);
    if (code.size() != 5 && !(sansZero && code.size() == 4))
        return -1;
    int n = 0;
    for (const char c : code) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr int nombreCodes = 100000;

// A header's name with nothing but its letters (and digits, if asked),
// small and without accents.
QString lettresEntete(QStringView nom, bool chiffres = false)
{
    QString lettres;
    for (const QChar c : nom.toString().normalized(QString::NormalizationForm_D))
        if (c.isLetter() || (chiffres && c.isDigit()))
            lettres += c.toLower();
    return lettres;
}

} // namespace

namespace {

// The capital without accent of the Latin-1 letters from U+00C0 (two for Æ
// and ß), or nothing for a letter whose key is no plain capital (Ð, Ø, Þ) and
// for × and ÷.
constexpr std::array<const char *, 64> latin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I", //
    "",  "N", "O", "O", "O", "O", "O",  "",  "",  "U", "U", "U", "U", "Y", "",  "SS",
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I", //
    "",  "N", "O", "O", "O", "O", "O",  "",  "",  "U", "U", "U", "U", "Y", "",  "Y",
};

constexpr char capitales[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// What a character of a commune text is in the simple key.
enum class Sorte { Lettres, Separateur, Autre };

struct Caractere {
    Sorte sorte = Sorte::Autre;
    std::string_view lettres;
    qsizetype longueur = 1; // its bytes
};

Caractere caractere(const unsigned char *p, const unsigned char *fin, Encodage encodage)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        if (c == ' ' || c == '-' || c == '\'' || c == '\t')
            return {Sorte::Separateur, {}, 1};
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return {Sorte::Lettres, std::string_view(&capitales[c >= 'A' ? c - 'A' : 26 + c - '0'], 1)};
        if (c >= 'a' && c <= 'z')
            return {Sorte::Lettres, std::string_view(&capitales[c - 'a'], 1)};
        return {};
    }
    char32_t u = 0;
    qsizetype n = 1;
    if (encodage == Encodage::Windows1252) {
        switch (c) {
        case 0x8C:
        case 0x9C: return {Sorte::Lettres, "OE"};
        case 0x91:
        case 0x92:
        case 0x96:
        case 0x97:
        case 0xA0: return {Sorte::Separateur, {}, 1};
        default: u = c;
        }
    } else if (c >= 0xC2 && c <= 0xC5 && fin - p >= 2 && (p[1] & 0xC0) == 0x80) {
        u = char32_t((c & 0x1F) << 6 | (p[1] & 0x3F));
        n = 2;
    } else if (c == 0xE2 && fin - p >= 3 && p[1] == 0x80
               && ((p[2] >= 0x90 && p[2] <= 0x95) || p[2] == 0x98 || p[2] == 0x99)) {
        return {Sorte::Separateur, {}, 3}; // dashes and typographic apostrophes
    } else {
        return {};
    }
    if (u == 0xA0)
        return {Sorte::Separateur, {}, n};
    if (u == 0x152 || u == 0x153)
        return {Sorte::Lettres, "OE", n};
    if (u >= 0xC0 && u <= 0xFF && *latin1[u - 0xC0])
        return {Sorte::Lettres, latin1[u - 0xC0], n};
    return {};
}

bool estAbrege(std::string_view mot) { return mot == "ST" || mot == "STE" || mot == "STS" || mot == "STES"; }
bool estArticle(std::string_view mot) { return mot == "L" || mot == "LE" || mot == "LA" || mot == "LES"; }

} // namespace

bool cleCommuneSimple(QByteArrayView octets, Encodage encodage, std::string &cle)
{
    // Written in place: a byte gives two letters at most (Æ, Œ, ß).
    cle.resize(2 * size_t(octets.size()));
    char *const debut = cle.data();
    char *q = debut;
    const auto *p = reinterpret_cast<const unsigned char *>(octets.data());
    const auto *fin = p + octets.size();
    const char *debutMot = debut; // of the word being read
    int mots = 0;                 // the words ended
    bool premierArticle = false;
    const auto finirMot = [&] {
        const std::string_view mot(debutMot, size_t(q - debutMot));
        if (mot.empty())
            return true;
        if (estAbrege(mot))
            return false;
        if (mots == 0)
            premierArticle = estArticle(mot);
        else if (mots == 1 && premierArticle && mot.substr(0, 5) == "SAINT")
            return false;
        ++mots;
        return true;
    };
    bool simple = true;
    while (p < fin && simple) {
        // Most bytes: a letter or a digit of ASCII, written as it reads.
        if (const unsigned char b = *p; (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
            *q++ = char(b);
            ++p;
            continue;
        } else if (b >= 'a' && b <= 'z') {
            *q++ = char(b - 'a' + 'A');
            ++p;
            continue;
        }
        const Caractere c = caractere(p, fin, encodage);
        p += c.longueur;
        switch (c.sorte) {
        case Sorte::Autre: simple = false; break;
        case Sorte::Lettres:
            for (const char l : c.lettres)
                *q++ = l;
            break;
        case Sorte::Separateur:
            simple = finirMot();
            if (q != debut && q[-1] != ' ')
                *q++ = ' ';
            debutMot = q;
            break;
        }
    }
    simple = simple && finirMot();
    if (q != debut && q[-1] == ' ')
        --q;
    cle.resize(size_t(q - debut));
    return simple;
}

QString texteStatut(Statut statut) { return textesStatuts[size_t(statut)].toString(); }

bool estEnteteCode(QStringView nom)
{
    static const QStringList noms = {u"codepostal"_s, u"cp"_s, u"cpostal"_s, u"postal"_s};
    return noms.contains(lettresEntete(nom));
}

bool estEnteteCodeEtCommune(QStringView nom)
{
    static const QStringList noms = {
        u"cpville"_s,
        u"cpcommune"_s,
        u"cplocalite"_s,
        u"cpetville"_s,
        u"codepostalville"_s,
        u"codepostaletville"_s,
        u"codepostalcommune"_s,
        u"codepostaletcommune"_s,
        u"codepostallocalite"_s,
        u"codepostaletlocalite"_s,
        u"ligne6"_s,
        u"adresseligne6"_s,
        u"l6"_s,
        u"cpetcommune"_s,
        u"cpetlocalite"_s,
    };
    return noms.contains(lettresEntete(nom, true));
}

bool estEnteteCommune(QStringView nom)
{
    static const QStringList noms = {u"commune"_s, u"ville"_s, u"localite"_s, u"nomcommune"_s, u"nomdelacommune"_s};
    return noms.contains(lettresEntete(nom));
}

Verificateur::Verificateur(Base &base)
    : m_base(&base)
{}

talvanie::Resultat<Verificateur> Verificateur::lire(Base &base)
{
    Verificateur v(base);
    TableTextes<std::vector<std::uint32_t>> parNom;
    // The lines of former communes, by the name they are shown with.
    std::vector<std::pair<std::uint32_t, QString>> anciennes;
    const talvanie::Resultat<talvanie::Fait> parcours = base.parcourirOctets(
        Index::Iville, {}, [&](const LigneOctets &l) {
            Ligne ligne;
            ligne.cle = premierNiveau(l.cle).toByteArray();
            ligne.lettres = sansSeparateurs(ligne.cle);
            ligne.texte = QString::fromUtf8(l.ligne);
            ligne.code = numeroCode(l.dravinal);
            ligne.departement = l.nodepartement.toByteArray();
            const auto numero = std::uint32_t(v.m_lignes.size());
            // A former commune is shown with its current one in brackets
            // after the name it is found by.
            // (a line of a code to check says so in the bracket).
            const QString ville = l.ville.endsWith(")") ? QString::fromUtf8(l.ville) : QString();
            if (!ville.isEmpty() && cleTri(ville) != l.cle) {
                const qsizetype fin = ville.endsWith(codeAVerifier) ? codeAVerifier.size() : 1;
                for (qsizetype p = ville.indexOf(u" ("_s); p > 0; p = ville.indexOf(u" ("_s, p + 1)) {
                    if (cleTri(QStringView(ville).first(p)) == l.cle) {
                        anciennes.emplace_back(numero, ville.sliced(p + 2).chopped(fin));
                        break;
                    }
                }
            }
            parNom[ligne.lettres].push_back(numero);
            v.m_lignes.push_back(std::move(ligne));
            return true;
        });
    if (!parcours)
        return parcours.erreur();
    // The current line of each former one: the current commune's under the
    // same code, else its lines.
    for (const auto &[numero, actuelle] : anciennes) {
        Ligne &ligne = v.m_lignes[numero];
        const auto trouve = parNom.find(sansSeparateurs(premierNiveau(cleTri(actuelle))));
        std::vector<std::uint32_t> siennes;
        if (trouve != parNom.end()) {
            for (const std::uint32_t l : trouve->second) {
                if (v.m_lignes[l].code == ligne.code) {
                    siennes.assign(1, l);
                    break;
                }
                siennes.push_back(l);
            }
        }
        ligne.actuelle = siennes.empty() ? ligne.texte.first(5) + u' ' + actuelle : v.lignesDe(siennes);
    }
    // The arrondissements' own lines (a former commune's or a routing
    // label's that reads like one is not).
    for (size_t c = 0; c < v.m_arrondissements.size(); ++c)
        v.m_arrondissements[c].resize(size_t(nombreArrondissements(VilleArrondissements(c))) + 1);
    for (std::uint32_t l = 0; l < v.m_lignes.size(); ++l) {
        const Ligne &ligne = v.m_lignes[l];
        if (!ligne.actuelle.isEmpty())
            continue;
        const auto forme = lireFormeVille(std::string_view(ligne.cle.constData(), size_t(ligne.cle.size())));
        if (forme && forme->numero > 0 && !forme->nombreSeul) {
            auto &ville = v.m_arrondissements[size_t(forme->ville)];
            ville[size_t(forme->numero)].push_back(l);
            ville[0].push_back(l); // the city's, for its name alone
        }
    }
    v.m_parNom.construire(parNom, v.m_lignes);
    // The lines by code, in name order within a code.
    v.m_debutCode.assign(nombreCodes + 1, 0);
    for (const Ligne &l : v.m_lignes)
        if (l.code >= 0)
            ++v.m_debutCode[size_t(l.code) + 1];
    for (size_t c = 1; c < v.m_debutCode.size(); ++c)
        v.m_debutCode[c] += v.m_debutCode[c - 1];
    v.m_sousCodes.resize(v.m_debutCode.back());
    std::vector<std::uint32_t> place(v.m_debutCode.cbegin(), v.m_debutCode.cend() - 1);
    for (std::uint32_t l = 0; l < v.m_lignes.size(); ++l) {
        const Ligne &ligne = v.m_lignes[l];
        if (ligne.code >= 0)
            v.m_sousCodes[place[size_t(ligne.code)]++] = {l, 0, std::uint32_t(ligne.lettres.size())};
    }
    for (SousCode &sc : v.m_sousCodes) {
        sc.debut = std::uint32_t(v.m_lettresCodes.size());
        v.m_lettresCodes += v.m_lignes[sc.ligne].lettres;
    }
    return v;
}

std::uint32_t Verificateur::TableNoms::hacher(std::string_view lettres)
{
    // FNV-1a.
    std::uint32_t h = 2166136261U;
    for (const char c : lettres)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    return h;
}

void Verificateur::TableNoms::construire(const TableTextes<std::vector<std::uint32_t>> &parNom,
                                         const std::vector<Ligne> &lignes)
{
    size_t taille = 16;
    while (taille < 2 * parNom.size())
        taille *= 2;
    m_cases.assign(taille, Case{});
    for (const auto &[lettres, siennes] : parNom) {
        // A name of more lines or letters than a place counts is left out:
        // none is so long or so common.
        if (siennes.size() > 0xFFFF || lettres.size() > 0xFFFF)
            continue;
        const std::uint32_t h = hacher(lettres);
        size_t i = h & (taille - 1);
        while (m_cases[i].nombre != 0)
            i = (i + 1) & (taille - 1);
        m_cases[i] = {h, std::uint32_t(m_blocs.size()), std::uint16_t(siennes.size()), std::uint16_t(lettres.size())};
        for (const std::uint32_t l : siennes) {
            const auto places = separateursAvant(
                std::string_view(lignes[l].cle.constData(), size_t(lignes[l].cle.size())));
            m_blocs.push_back({lignes[l].code, l, places.value_or(0), !lignes[l].actuelle.isEmpty(), !places});
        }
        // The letters in the places after the lines.
        const size_t debut = m_blocs.size();
        m_blocs.resize(debut + (lettres.size() + sizeof(Occurrence) - 1) / sizeof(Occurrence));
        std::memcpy(static_cast<void *>(m_blocs.data() + debut), lettres.data(), lettres.size());
    }
}

std::span<const Verificateur::Occurrence> Verificateur::TableNoms::lignes(std::string_view lettres) const
{
    if (m_cases.empty())
        return {};
    const std::uint32_t h = hacher(lettres);
    const size_t masque = m_cases.size() - 1;
    for (size_t i = h & masque;; i = (i + 1) & masque) {
        const Case &c = m_cases[i];
        if (c.nombre == 0)
            return {};
        if (c.hachage != h || c.longueur != lettres.size())
            continue;
        const Occurrence *siennes = m_blocs.data() + c.premiere;
        if (std::memcmp(siennes + c.nombre, lettres.data(), lettres.size()) == 0)
            return {siennes, c.nombre};
    }
}

QString Verificateur::lignesDe(const std::vector<std::uint32_t> &lignes) const
{
    QStringList textes;
    for (const std::uint32_t l : lignes) {
        if (textes.size() == nombreMaxPropositions)
            break;
        if (!textes.contains(m_lignes[l].texte))
            textes << m_lignes[l].texte;
    }
    return textes.join(u" | "_s);
}

void Verificateur::ajouterLignes(NomLu &nom, std::string_view lettres, const std::string &cle) const
{
    // The same letters: a separator typed must stand where the name has one.
    const bool separateurs = cle.find(' ') != std::string::npos;
    const QByteArrayView tape(cle.data(), qsizetype(cle.size()));
    for (const Occurrence &o : m_parNom.lignes(lettres)) {
        const std::uint32_t l = o.ligne;
        if ((!separateurs || correspond(m_lignes[l].cle, tape))
            && std::find(nom.lignes.cbegin(), nom.lignes.cend(), l) == nom.lignes.cend())
            nom.lignes.push_back(l);
    }
}

const std::vector<std::uint32_t> &Verificateur::lignesVille(const FormeVille &forme) const
{
    return m_arrondissements[size_t(forme.ville)][size_t(forme.numero)];
}

Verificateur::NomLu Verificateur::lireNom(const QString &texte) const
{
    NomLu nom;
    nom.texte = texte;
    QList<QByteArray> cles = clesRecherche(texte);
    if (const auto commune = sansCedex(std::string_view(cles.front().constData(), size_t(cles.front().size())))) {
        nom.cedex = true;
        cles = {QByteArray(commune->data(), qsizetype(commune->size()))};
    }
    if ((nom.ville = lireFormeVille(std::string_view(cles.front().constData(), size_t(cles.front().size()))))) {
        nom.lignes = lignesVille(*nom.ville);
        nom.lettres = lettresArrondissement(*nom.ville);
        return nom;
    }
    nom.lettres = sansSeparateurs(cles.front());
    for (const QByteArray &cle : cles) {
        if (!cle.isEmpty())
            ajouterLignes(nom, sansSeparateurs(cle), cle.toStdString());
    }
    return nom;
}

Verificateur::NomLu &Verificateur::nomLu(QByteArrayView octets, Encodage encodage)
{
    m_cle.assign(1, encodage == Encodage::Utf8 ? 'u' : 'w');
    m_cle.append(octets.data(), size_t(octets.size()));
    if (const auto trouve = m_noms.find(std::string_view(m_cle)); trouve != m_noms.end())
        return trouve->second;
    if (m_noms.size() >= nombreMaxNomsGardes)
        m_noms.clear();
    return m_noms.emplace(m_cle, lireNom(decoder(octets, encodage))).first->second;
}

talvanie::Resultat<QString> Verificateur::proches(NomLu &nom)
{
    if (const auto trouve = m_prochesDe.find(std::string_view(nom.lettres)); trouve != m_prochesDe.end())
        return trouve->second;
    if (!m_proches) {
        auto lus = NomsProches::lire(*m_base);
        if (!lus)
            return lus.erreur();
        m_proches = std::make_unique<NomsProches>(std::move(*lus));
    }
    if (nom.texte.isEmpty())
        nom.texte = decoder(nom.octets, nom.encodage);
    // The nearest names, those as near as the first.
    QStringList textes;
    const QList<NomProche> trouves = m_proches->plusProches(nom.texte, nombreMaxPropositions);
    for (const NomProche &p : trouves) {
        if (p.distance != trouves.front().distance || p.distanceNom != trouves.front().distanceNom)
            break;
        for (const LigneTrouvee &l : p.lignes)
            if (textes.size() < nombreMaxPropositions && !textes.contains(l.texte))
                textes << l.texte;
    }
    if (m_prochesDe.size() >= nombreMaxNomsGardes)
        m_prochesDe.clear();
    return m_prochesDe.emplace(nom.lettres, textes.join(u" | "_s)).first->second;
}

namespace {

// Whether a postal code's first characters are those of the department.
bool codeDuDepartement(int code, QByteArrayView departement)
{
    const QByteArray texte = QByteArray::number(code).rightJustified(5, '0');
    if (texte.startsWith("97") || texte.startsWith("98"))
        return departement == texte.first(3);
    if (texte.startsWith("20"))
        return departement == "2A" || departement == "2B";
    return departement == texte.first(2);
}

} // namespace

std::optional<Verdict> Verificateur::jugerVille(int code, const NomLu &nom)
{
    // The arrondissement named, or any of the city's for its name alone.
    for (const std::uint32_t l : nom.lignes) {
        if (m_lignes[l].code == code) {
            m_ligneCorrecte = l;
            return Verdict{Statut::Correct, {}};
        }
    }
    // Another code of the city: the arrondissement named is the proposal.
    for (const std::uint32_t l : lignesVille({nom.ville->ville, 0, false}))
        if (m_lignes[l].code == code)
            return Verdict{Statut::CommuneHorsCode, lignesDe(nom.lignes)};
    return std::nullopt;
}

talvanie::Resultat<Verdict> Verificateur::juger(int code, NomLu &nom)
{
    if (nom.ville && code >= 0) {
        if (auto verdict = jugerVille(code, nom))
            return *verdict;
    }
    const std::span<const SousCode> sousCode = code >= 0
        ? std::span<const SousCode>(m_sousCodes)
              .subspan(m_debutCode[size_t(code)], m_debutCode[size_t(code) + 1] - m_debutCode[size_t(code)])
        : std::span<const SousCode>();
    if (!sousCode.empty()) {
        const Ligne *ancienne = nullptr;
        for (const std::uint32_t l : nom.lignes) {
            const Ligne &ligne = m_lignes[l];
            if (ligne.code != code)
                continue;
            if (ligne.actuelle.isEmpty()) {
                m_ligneCorrecte = l;
                return Verdict{Statut::Correct, {}};
            }
            if (!ancienne)
                ancienne = &ligne;
        }
        if (ancienne)
            return Verdict{Statut::AncienneCommune, ancienne->actuelle};
        // The nearest name under the code: a slip of the whole name, else,
        // for a name that is no commune's, a name that begins with it
        // ("LYON" under 69002).
        const int borne = borneProches(qsizetype(nom.lettres.size()));
        const QByteArrayView lettres(nom.lettres.data(), qsizetype(nom.lettres.size()));
        const int pireDebut = 2 * borne + 1;
        int meilleure = pireDebut + 1;
        const Ligne *proche = nullptr;
        for (const SousCode &sc : sousCode) {
            const QByteArrayView siennes(m_lettresCodes.data() + sc.debut, qsizetype(sc.longueur));
            int d = pireDebut + 1;
            if (std::abs(siennes.size() - lettres.size()) <= borne)
                d = 2 * distanceBornee(lettres, siennes, borne);
            if (d > 2 * borne && nom.lignes.empty() && lettres.size() >= 3 && siennes.startsWith(lettres))
                d = pireDebut;
            if (d < meilleure) {
                meilleure = d;
                proche = &m_lignes[sc.ligne];
            }
        }
        if (proche)
            return Verdict{Statut::CommuneHorsCode, proche->texte};
        if (!nom.lignes.empty())
            return Verdict{Statut::CommuneHorsCode, lignesDe(nom.lignes)};
        if (nom.lettres.empty())
            return Verdict{Statut::CommuneHorsCode, {}};
        const auto p = proches(nom);
        if (!p)
            return p.erreur();
        return Verdict{Statut::CommuneHorsCode, *p};
    }
    // A code that is no commune's, written with CEDEX after a commune of
    // its department: La Poste's code of a firm or an office there.
    if (nom.cedex && code >= 0) {
        for (const std::uint32_t l : nom.lignes)
            if (codeDuDepartement(code, m_lignes[l].departement))
                return Verdict{Statut::Cedex, {}};
    }
    if (!nom.lignes.empty())
        return Verdict{Statut::CodeInconnu, lignesDe(nom.lignes)};
    if (nom.lettres.empty())
        return Verdict{Statut::Introuvable, {}};
    const auto p = proches(nom);
    if (!p)
        return p.erreur();
    return Verdict{p->isEmpty() ? Statut::Introuvable : Statut::CodeInconnu, *p};
}

talvanie::Resultat<Verdict> Verificateur::verifier(QByteArrayView code, QByteArrayView commune, Encodage encodage)
{
    const bool sansZero = sansEspaces(code).size() == 4;
    const int numero = numeroCode(code, sansZero);
    auto verdict = jugerLigne(numero, commune, encodage);
    // A code that lost its zero is told, with the line it stands for.
    if (sansZero && verdict && verdict->statut == Statut::Correct)
        verdict = Verdict{Statut::CodeSansZero, m_lignes[m_ligneCorrecte].texte};
    return verdict;
}

talvanie::Resultat<Verdict> Verificateur::jugerLigne(int numero, QByteArrayView commune, Encodage encodage)
{
    commune = commune.first(std::min(commune.size(), longueurMaxCommune));
    if (!cleCommuneSimple(commune, encodage, m_cle))
        return juger(numero, nomLu(commune, encodage));
    // CEDEX after the name, and a city of arrondissements, read from the
    // simple key itself.
    NomLu &nom = m_simple;
    nom.cedex = false;
    nom.ville.reset();
    if (const auto sansLui = sansCedex(m_cle)) {
        m_cle.resize(sansLui->size()); // a beginning of the key
        nom.cedex = true;
    }
    const auto garder = [&] {
        nom.texte.clear();
        nom.octets.resize(commune.size());
        std::copy(commune.cbegin(), commune.cend(), nom.octets.begin());
        nom.encodage = encodage;
    };
    if ((nom.ville = lireFormeVille(m_cle))) {
        nom.lignes = lignesVille(*nom.ville);
        nom.lettres = lettresArrondissement(*nom.ville);
        garder();
        return juger(numero, nom);
    }
    m_lettres.resize(m_cle.size());
    m_lettres.resize(
        size_t(std::remove_copy(m_cle.cbegin(), m_cle.cend(), m_lettres.begin(), ' ') - m_lettres.begin()));
    // Most rows: the pair is right, found with no text made.
    if (numero >= 0) {
        const std::optional<std::uint64_t> separateurs = separateursAvant(m_cle);
        const QByteArrayView tape(m_cle.data(), qsizetype(m_cle.size()));
        const Ligne *ancienne = nullptr;
        for (const Occurrence &o : m_parNom.lignes(m_lettres)) {
            if (o.code != numero)
                continue;
            if (separateurs && !o.longue ? (*separateurs & ~o.separateurs) != 0
                                         : !correspond(m_lignes[o.ligne].cle, tape))
                continue;
            if (!o.ancienne) {
                m_ligneCorrecte = o.ligne;
                return Verdict{Statut::Correct, {}};
            }
            if (!ancienne)
                ancienne = &m_lignes[o.ligne];
        }
        if (ancienne)
            return Verdict{Statut::AncienneCommune, ancienne->actuelle};
    }
    nom.lignes.clear();
    ajouterLignes(nom, m_lettres, m_cle);
    nom.lettres = m_lettres;
    garder();
    return juger(numero, nom);
}

talvanie::Resultat<Verdict> Verificateur::verifier(QStringView code, QStringView commune)
{
    return verifier(code.toUtf8(), commune.toUtf8(), Encodage::Utf8);
}

namespace {

// The output, written in blocks.
class Tampon
{
public:
    explicit Tampon(const std::function<bool(QByteArrayView)> &ecrire)
        : m_ecrire(ecrire)
    {
        m_octets.reserve(size_t(taille + taille / 2));
    }
    void ajouter(QByteArrayView octets) { m_octets.append(octets.data(), size_t(octets.size())); }
    void ajouter(char c) { m_octets += c; }
    void ajouter(QLatin1StringView texte) { m_octets.append(texte.data(), size_t(texte.size())); }
    // Writes the block when it is full (or `tout`): false when it cannot be.
    bool vider(bool tout = false)
    {
        if (qsizetype(m_octets.size()) < taille && !tout)
            return true;
        const bool ecrit = m_octets.empty() || m_ecrire(QByteArrayView(m_octets.data(), qsizetype(m_octets.size())));
        m_octets.clear();
        return ecrit;
    }

private:
    static constexpr qsizetype taille = qsizetype(1) << 18;
    const std::function<bool(QByteArrayView)> &m_ecrire;
    std::string m_octets;
};

// The columns named in a header row, or no value: those of the code and
// the commune, or the one that holds both (the same number twice). The
// commune's column alone is that one only if its values begin with a code
// (`aConfirmer`).
struct ColonnesEntete {
    std::pair<qsizetype, qsizetype> colonnes;
    bool aConfirmer = false;
};

std::optional<ColonnesEntete> colonnesEntete(const LigneCsv &entete, Encodage encodage)
{
    std::optional<qsizetype> code, commune, lesDeux;
    std::string valeur;
    for (qsizetype i = 0; i < entete.nombreChamps(); ++i) {
        entete.champ(i, valeur);
        QString nom = decoder(QByteArrayView(valeur.data(), qsizetype(valeur.size())), encodage);
        if (nom.startsWith(QChar(0xFEFF)))
            nom.remove(0, 1);
        if (!code && estEnteteCode(nom))
            code = i;
        else if (!commune && estEnteteCommune(nom))
            commune = i;
        else if (!lesDeux && estEnteteCodeEtCommune(nom))
            lesDeux = i;
    }
    if (code && commune)
        return ColonnesEntete{{*code, *commune}};
    if (lesDeux)
        return ColonnesEntete{{*lesDeux, *lesDeux}};
    if (commune && !code)
        return ColonnesEntete{{*commune, *commune}, true};
    return std::nullopt;
}

// A field that holds the code then the commune ("75001 PARIS", " 1000
// BOURG-EN-BRESSE"): the digits it begins with, and the rest.
std::pair<std::string_view, std::string_view> codeEtCommune(std::string_view champ)
{
    size_t debut = 0;
    while (debut < champ.size() && (champ[debut] == ' ' || champ[debut] == '\t'))
        ++debut;
    size_t fin = debut;
    while (fin < champ.size() && champ[fin] >= '0' && champ[fin] <= '9')
        ++fin;
    size_t commune = fin;
    while (commune < champ.size() && (champ[commune] == ' ' || champ[commune] == '\t'))
        ++commune;
    return {champ.substr(debut, fin - debut), champ.substr(commune)};
}

// Whether a field begins with a code of four or five digits, then a space.
bool commenceParUnCode(std::string_view champ)
{
    const auto [code, commune] = codeEtCommune(champ);
    return (code.size() == 4 || code.size() == 5) && !commune.empty() && code.data() + code.size() != commune.data();
}

const talvanie::Erreur colonnesInconnues{
    u"la première ligne ne nomme pas les colonnes du code postal (« code postal », « CP »...) et de la commune "
    u"(« commune », « ville », « localité »...), ni une colonne qui tient les deux (« CP Ville », « Ligne 6 »...) : "
    u"donnez leurs numéros avec --colonnes."_s};

const talvanie::Erreur ecritureImpossible{
    u"le résultat n'a pas pu être écrit en entier (support plein ou en erreur)."_s};

} // namespace

talvanie::Resultat<Bilan> verifierFichier(Verificateur &verificateur, const LecteurCsv::Source &source,
                                          const std::function<bool(QByteArrayView)> &ecrire,
                                          const OptionsVerification &options,
                                          const std::function<void(qint64)> &progres)
{
    LecteurCsv lecteur(source);
    if (const auto r = lecteur.commencer(options.separateur, options.encodage); !r)
        return r.erreur();
    const char sep = lecteur.separateur();
    const Encodage encodage = lecteur.encodage();
    Tampon sortie(ecrire);
    Bilan bilan;
    bilan.encodage = encodage;
    LigneCsv ligne;
    std::optional<std::pair<qsizetype, qsizetype>> colonnes = options.colonnes;
    bool premiere = options.entete;
    std::string code, commune;
    bool aConfirmer = false;
    // The statuses' words in each encoding a row may be read in.
    std::array<std::array<QByteArray, nombreStatuts>, 2> mots;
    for (const Encodage e : {Encodage::Utf8, Encodage::Windows1252})
        for (size_t i = 0; i < nombreStatuts; ++i)
            mots[size_t(e)][i] = encoder(texteStatut(Statut(i)), e);
    // Every status word is ASCII but « code sans zéro », so the rows that
    // cannot be judged get the same bytes in either.
    const QByteArray illisible = sep + mots[0][size_t(Statut::LigneIllisible)] + sep;
    qsizetype largeurEntete = 0;   // the header's fields: a shorter row is padded to them
    qsizetype largeurMorceaux = 0; // the separators of a long row's pieces so far
    for (qint64 n = 0;; ++n) {
        const auto lue = lecteur.lire(ligne);
        if (!lue)
            return lue.erreur();
        if (!*lue)
            break;
        if (premiere && ligne.suite)
            return talvanie::Erreur{u"la première ligne dépasse %1 octets sans fin de ligne : ce n'est pas une ligne "
                                    u"d'en-tête de tableau."_s.arg(QLocale(QLocale::French).toString(tailleMaxLigne))};
        sortie.ajouter(ligne.corps);
        if (ligne.suite) {
            largeurMorceaux += ligne.largeur;
            if (!sortie.vider())
                return ecritureImpossible;
            continue;
        }
        if (premiere) {
            premiere = false;
            if (!colonnes) {
                if (const auto lues = colonnesEntete(ligne, encodage)) {
                    colonnes = lues->colonnes;
                    aConfirmer = lues->aConfirmer;
                }
            }
            if (!colonnes)
                return colonnesInconnues;
            largeurEntete = ligne.largeur;
            sortie.ajouter(sep);
            sortie.ajouter("statut");
            sortie.ajouter(sep);
            sortie.ajouter("proposition");
            sortie.ajouter(ligne.fin);
            continue;
        }
        if (ligne.corps.isEmpty() && !ligne.illisible) {
            sortie.ajouter(ligne.fin); // an empty line, as it was
            continue;
        }
        ++bilan.lignes;
        if (ligne.encodage != encodage)
            ++bilan.autreEncodage;
        // The two fields after the header's last, a short row's bytes kept.
        for (qsizetype k = largeurMorceaux + ligne.largeur; k < largeurEntete; ++k)
            sortie.ajouter(sep);
        largeurMorceaux = 0;
        const auto [colonneCode, colonneCommune] = *colonnes;
        const bool unChamp = colonneCode == colonneCommune;
        if (ligne.illisible || std::max(colonneCode, colonneCommune) >= ligne.nombreChamps()) {
            ++bilan.parStatut[size_t(Statut::LigneIllisible)];
            sortie.ajouter(illisible);
        } else {
            ligne.champ(colonneCode, code);
            std::string_view codeLu = code, communeLue;
            if (unChamp) {
                // The commune's column alone holds the code too, as its
                // first row shows, or the header did not name the columns.
                if (std::exchange(aConfirmer, false) && !commenceParUnCode(code))
                    return colonnesInconnues;
                std::tie(codeLu, communeLue) = codeEtCommune(code);
            } else {
                ligne.champ(colonneCommune, commune);
                communeLue = commune;
            }
            const QByteArrayView octetsCommune(communeLue.data(), qsizetype(communeLue.size()));
            const auto verdict = verificateur.verifier(QByteArrayView(codeLu.data(), qsizetype(codeLu.size())),
                                                       octetsCommune, ligne.encodageDe(octetsCommune));
            if (!verdict)
                return verdict.erreur();
            ++bilan.parStatut[size_t(verdict->statut)];
            sortie.ajouter(sep);
            sortie.ajouter(mots[size_t(ligne.encodage)][size_t(verdict->statut)]);
            sortie.ajouter(sep);
            if (!verdict->proposition.isEmpty())
                sortie.ajouter(champCsv(encoder(verdict->proposition, ligne.encodage), sep));
        }
        sortie.ajouter(ligne.fin);
        if (!sortie.vider())
            return ecritureImpossible;
        if (progres && (n & 0xFFFF) == 0)
            progres(lecteur.octetsLus());
    }
    if (premiere && !colonnes)
        return talvanie::Erreur{u"le fichier est vide : il n'a pas de ligne d'en-tête."_s};
    if (!sortie.vider(true))
        return ecritureImpossible;
    if (progres)
        progres(lecteur.octetsLus());
    return bilan;
}

} // namespace dravin
