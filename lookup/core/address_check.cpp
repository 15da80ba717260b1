#include "address_check.h"

#include "database.h"
#include "name_key.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The statuses' words, in the order of Statut.
constexpr std::array<QLatin1StringView, nombreStatuts> textesStatuts = {
    "correct"_L1, "ancienne commune"_L1, "commune hors code"_L1, "code inconnu"_L1, "introuvable"_L1,
    "ligne illisible"_L1,
};

// Texts met in a file, kept at most: a file of more distinct names starts
// afresh, so that memory stays bounded.
constexpr size_t nombreMaxNomsGardes = size_t(1) << 16;
// The commune text is compared up to this many bytes: no name is as long.
constexpr qsizetype longueurMaxCommune = 512;

// The first level of a sort key, up to its first zero byte.
QByteArrayView premierNiveau(QByteArrayView cle)
{
    const qsizetype zero = cle.indexOf('\0');
    return zero < 0 ? cle : cle.first(zero);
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

// The postal code's number, or -1: five digits, spaces around them aside.
int numeroCode(QByteArrayView code)
{
    code = code.trimmed();
    if (code.size() != 5)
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

// A header's name with nothing but its letters, small and without accents.
QString lettresEntete(QStringView nom)
{
    QString lettres;
    for (const QChar c : nom.toString().normalized(QString::NormalizationForm_D))
        if (c.isLetter())
            lettres += c.toLower();
    return lettres;
}

} // namespace

QLatin1StringView texteStatut(Statut statut) { return textesStatuts[size_t(statut)]; }

bool estEnteteCode(QStringView nom)
{
    static const QStringList noms = {u"codepostal"_s, u"cp"_s, u"cpostal"_s, u"postal"_s};
    return noms.contains(lettresEntete(nom));
}

bool estEnteteCommune(QStringView nom)
{
    static const QStringList noms = {u"commune"_s, u"ville"_s, u"localite"_s, u"nomcommune"_s, u"nomdelacommune"_s};
    return noms.contains(lettresEntete(nom));
}

Verificateur::Verificateur(Base &base)
    : m_base(&base)
    , m_parCode(nombreCodes)
{}

talvanie::Resultat<Verificateur> Verificateur::lire(Base &base)
{
    Verificateur v(base);
    // The lines of former communes, by the name they are shown with.
    std::vector<std::pair<std::uint32_t, QString>> anciennes;
    const talvanie::Resultat<talvanie::Fait> parcours
        = base.parcourirOctets(Index::Iville, {}, [&](const LigneOctets &l) {
              Ligne ligne;
              ligne.cle = premierNiveau(l.cle).toByteArray();
              ligne.texte = QString::fromUtf8(l.ligne);
              ligne.code = numeroCode(l.dravinal);
              const auto numero = std::uint32_t(v.m_lignes.size());
              // A former commune is shown with its current one in brackets
              // after the name it is found by.
              const QString ville = QString::fromUtf8(l.ville);
              if (cleTri(ville) != l.cle && ville.endsWith(u')')) {
                  for (qsizetype p = ville.indexOf(u" ("_s); p > 0; p = ville.indexOf(u" ("_s, p + 1)) {
                      if (cleTri(QStringView(ville).first(p)) == l.cle) {
                          anciennes.emplace_back(numero, ville.sliced(p + 2).chopped(1));
                          break;
                      }
                  }
              }
              v.m_parNom[sansSeparateurs(ligne.cle)].push_back(numero);
              if (ligne.code >= 0)
                  v.m_parCode[size_t(ligne.code)].push_back(numero);
              v.m_lignes.push_back(std::move(ligne));
              return true;
          });
    if (!parcours)
        return parcours.erreur();
    // The current line of each former one: the current commune's under the
    // same code, else its lines.
    for (const auto &[numero, actuelle] : anciennes) {
        Ligne &ligne = v.m_lignes[numero];
        const auto trouve = v.m_parNom.find(sansSeparateurs(premierNiveau(cleTri(actuelle))));
        std::vector<std::uint32_t> siennes;
        if (trouve != v.m_parNom.end()) {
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
    return v;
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

Verificateur::NomLu Verificateur::lireNom(const QString &texte) const
{
    NomLu nom;
    nom.texte = texte;
    const QList<QByteArray> cles = clesRecherche(texte);
    nom.cleProche = QByteArray::fromStdString(sansSeparateurs(cles.front()));
    for (const QByteArray &cle : cles) {
        if (cle.isEmpty())
            continue;
        const auto trouve = m_parNom.find(sansSeparateurs(cle));
        if (trouve == m_parNom.end())
            continue;
        // The same letters: a separator typed must stand where the name has one.
        const bool separateurs = cle.contains(' ');
        for (const std::uint32_t l : trouve->second) {
            if ((!separateurs || correspond(m_lignes[l].cle, cle))
                && std::find(nom.lignes.cbegin(), nom.lignes.cend(), l) == nom.lignes.cend())
                nom.lignes.push_back(l);
        }
    }
    return nom;
}

Verificateur::NomLu &Verificateur::nomLu(QByteArrayView octets, Encodage encodage)
{
    octets = octets.first(std::min(octets.size(), longueurMaxCommune));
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
    if (nom.proches)
        return *nom.proches;
    if (!m_proches) {
        auto lus = NomsProches::lire(*m_base);
        if (!lus)
            return lus.erreur();
        m_proches = std::make_unique<NomsProches>(std::move(*lus));
    }
    QStringList textes;
    const QList<NomProche> trouves = m_proches->proches(nom.texte, 1);
    for (const NomProche &p : trouves)
        for (const LigneTrouvee &l : p.lignes)
            if (textes.size() < nombreMaxPropositions && !textes.contains(l.texte))
                textes << l.texte;
    nom.proches = textes.join(u" | "_s);
    return *nom.proches;
}

talvanie::Resultat<Verdict> Verificateur::juger(int code, NomLu &nom)
{
    const std::vector<std::uint32_t> *sousCode = code >= 0 ? &m_parCode[size_t(code)] : nullptr;
    if (sousCode && !sousCode->empty()) {
        const Ligne *ancienne = nullptr;
        for (const std::uint32_t l : nom.lignes) {
            const Ligne &ligne = m_lignes[l];
            if (ligne.code != code)
                continue;
            if (ligne.actuelle.isEmpty())
                return Verdict{Statut::Correct, {}};
            if (!ancienne)
                ancienne = &ligne;
        }
        if (ancienne)
            return Verdict{Statut::AncienneCommune, ancienne->actuelle};
        // The nearest name under the code.
        const int borne = borneProches(nom.cleProche.size());
        int meilleure = borne + 1;
        const Ligne *proche = nullptr;
        for (const std::uint32_t l : *sousCode) {
            const std::string lettres = sansSeparateurs(m_lignes[l].cle);
            const int d = distanceBornee(nom.cleProche, QByteArrayView(lettres.data(), qsizetype(lettres.size())), borne);
            if (d < meilleure) {
                meilleure = d;
                proche = &m_lignes[l];
            }
        }
        if (proche)
            return Verdict{Statut::CommuneHorsCode, proche->texte};
        if (!nom.lignes.empty())
            return Verdict{Statut::CommuneHorsCode, lignesDe(nom.lignes)};
        if (nom.cleProche.isEmpty())
            return Verdict{Statut::CommuneHorsCode, {}};
        const auto p = proches(nom);
        if (!p)
            return p.erreur();
        return Verdict{Statut::CommuneHorsCode, *p};
    }
    if (!nom.lignes.empty())
        return Verdict{Statut::CodeInconnu, lignesDe(nom.lignes)};
    if (nom.cleProche.isEmpty())
        return Verdict{Statut::Introuvable, {}};
    const auto p = proches(nom);
    if (!p)
        return p.erreur();
    return Verdict{p->isEmpty() ? Statut::Introuvable : Statut::CodeInconnu, *p};
}

talvanie::Resultat<Verdict> Verificateur::verifier(QByteArrayView code, QByteArrayView commune, Encodage encodage)
{
    return juger(numeroCode(code), nomLu(commune, encodage));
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
        m_octets.reserve(taille + taille / 2);
    }
    void ajouter(QByteArrayView octets) { m_octets.append(octets); }
    void ajouter(char c) { m_octets.append(c); }
    void ajouter(QLatin1StringView texte) { m_octets.append(texte.data(), texte.size()); }
    // Writes the block when it is full (or `tout`): false when it cannot be.
    bool vider(bool tout = false)
    {
        if (m_octets.size() < taille && !tout)
            return true;
        const bool ecrit = m_octets.isEmpty() || m_ecrire(m_octets);
        m_octets.clear();
        return ecrit;
    }

private:
    static constexpr qsizetype taille = qsizetype(1) << 18;
    const std::function<bool(QByteArrayView)> &m_ecrire;
    QByteArray m_octets;
};

// The columns named in a header row, or no value.
std::optional<std::pair<qsizetype, qsizetype>> colonnesEntete(const LigneCsv &entete, Encodage encodage)
{
    std::optional<qsizetype> code, commune;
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
    }
    if (!code || !commune)
        return std::nullopt;
    return std::pair{*code, *commune};
}

const talvanie::Erreur ecritureImpossible{u"le résultat n'a pas pu être écrit en entier (support plein ou en erreur)."_s};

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
    LigneCsv ligne;
    std::optional<std::pair<qsizetype, qsizetype>> colonnes = options.colonnes;
    bool premiere = options.entete;
    std::string code, commune;
    const QByteArray illisible = sep + QByteArray(texteStatut(Statut::LigneIllisible).data()) + sep;
    for (qint64 n = 0;; ++n) {
        const auto lue = lecteur.lire(ligne);
        if (!lue)
            return lue.erreur();
        if (!*lue)
            break;
        sortie.ajouter(ligne.corps);
        if (ligne.suite) {
            if (!sortie.vider())
                return ecritureImpossible;
            continue;
        }
        if (premiere) {
            premiere = false;
            if (!colonnes)
                colonnes = colonnesEntete(ligne, encodage);
            if (!colonnes)
                return talvanie::Erreur{u"la première ligne ne nomme pas les colonnes du code postal (« code postal », "
                                        u"« CP »...) et de la commune (« commune », « ville », « localité »...) : "
                                        u"donnez leurs numéros avec --colonnes."_s};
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
        const auto [colonneCode, colonneCommune] = *colonnes;
        if (ligne.illisible || std::max(colonneCode, colonneCommune) >= ligne.nombreChamps()) {
            ++bilan.parStatut[size_t(Statut::LigneIllisible)];
            sortie.ajouter(illisible);
        } else {
            ligne.champ(colonneCode, code);
            ligne.champ(colonneCommune, commune);
            const auto verdict = verificateur.verifier(QByteArrayView(code.data(), qsizetype(code.size())),
                                                       QByteArrayView(commune.data(), qsizetype(commune.size())),
                                                       encodage);
            if (!verdict)
                return verdict.erreur();
            ++bilan.parStatut[size_t(verdict->statut)];
            sortie.ajouter(sep);
            sortie.ajouter(texteStatut(verdict->statut));
            sortie.ajouter(sep);
            if (!verdict->proposition.isEmpty())
                sortie.ajouter(champCsv(encoder(verdict->proposition, encodage), sep));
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
