#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include "address_file.h"
#include "address_forms.h"
#include "result.h"
#include "suggestions.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The check of a table of addresses: each row's postal code and commune
// against the base, as dravin-cli --verifier writes it back. A commune is
// matched as the search matches a typed text (name_key.h: case, accents,
// ligatures and the kind of separator ignored, separators left out matched
// anyhow, ST and its kin, La Poste's article in brackets), but the whole
// name: "saint" is not SAINT-MALO. Paris, Lyon and Marseille are read by
// arrondissement, their name alone standing for any of them, and La Poste's
// CEDEX after a name is read as such (address_forms.h).
namespace dravin {

class Base;

// What a row is found to be. The words are those of the column "statut".
enum class Statut : std::uint8_t {
    Correct,         // the code serves that commune
    CodeSansZero,    // so, once the zero a spreadsheet took from a code of four digits is put back
    Cedex,           // the commune is right; the code is a CEDEX code of its department, which no open data lists
    AncienneCommune, // a former commune, or La Poste's name for a place, under that code
    CommuneHorsCode, // the code exists, but serves no commune of that name
    CodeInconnu,     // no commune has that code
    Introuvable,     // an unknown code and a name near none
    LigneIllisible,  // bad quoting, or no such column
};
inline constexpr int nombreStatuts = 8;

// "correct", "code sans zéro", "cedex", "ancienne commune", "commune hors
// code", "code inconnu", "introuvable", "ligne illisible".
QString texteStatut(Statut statut);

struct Verdict {
    Statut statut = Statut::Introuvable;
    // Lines "CODE COMMUNE" as the search shows them, " | " between two:
    // for a former commune, its current commune's line; for a commune not
    // under its code, the nearest name under the code (a slip of the whole
    // name), else the lines of the name under its codes, else a name under
    // the code that begins with it, else the lines of the nearest names (NomsProches, those
    // as near as the nearest); for an unknown code, the lines of the name or
    // of the nearest names; for a code that lost its zero, the line with its
    // five digits; none for a CEDEX code. At most nombreMaxPropositions lines.
    QString proposition;
    friend bool operator==(const Verdict &, const Verdict &) = default;
};

inline constexpr qsizetype nombreMaxPropositions = 5;

// The base's lines, read once, and the check of a row against them.
class Verificateur
{
public:
    // Every line of the base (one walk of iville). `base` must outlive the
    // checker: the nearest names are read from it when first asked for. The
    // error is the French message of the damage met on the way.
    static talvanie::Resultat<Verificateur> lire(Base &base);

    // The verdict on a postal code and a commune as a file holds them (a
    // code of five digits, spaces around it aside). What a name matches is
    // kept, so that a name met again costs a look-up. The error is the
    // French message of the damage met when the nearest names are read.
    talvanie::Resultat<Verdict> verifier(QByteArrayView code, QByteArrayView commune, Encodage encodage);
    talvanie::Resultat<Verdict> verifier(QStringView code, QStringView commune);

private:
    struct Ligne {
        QByteArray cle;         // the first level of its name's sort key
        std::string lettres;    // that key without its separators
        QString texte;          // "CODE NAME" as the search shows it
        QString actuelle;       // for a former commune, the current one's line(s); else empty
        QByteArray departement; // its commune's
        int code = -1;          // the postal code's number
    };
    // What a commune text matches, whatever the code.
    struct NomLu {
        std::vector<std::uint32_t> lignes; // the lines whose whole name it is
        std::string lettres;               // its letters and digits (cleProche)
        QString texte;                     // as read, when known
        QByteArray octets;                 // as the file holds it, else
        Encodage encodage = Encodage::Utf8;
        std::optional<FormeVille> ville; // Paris, Lyon or Marseille, maybe an arrondissement
        bool cedex = false;              // CEDEX written after the name
    };
    struct Hachage {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using TableTextes = std::unordered_map<std::string, T, Hachage, std::equal_to<>>;

    // A line as a name's look-up gives it.
    struct Occurrence {
        std::int32_t code;
        std::uint32_t ligne;       // in m_lignes
        std::uint64_t separateurs; // bit k: a separator before the letter k (separateursAvant)
        bool ancienne;             // a former commune's
        bool longue;               // separators past the 64th letter: correspond tells
    };
    // The lines by their names' letters: open addressing, each name's lines
    // then its letters side by side in one array, so that a look-up reads
    // two places.
    class TableNoms
    {
    public:
        void construire(const TableTextes<std::vector<std::uint32_t>> &parNom, const std::vector<Ligne> &lignes);
        // The lines of the name of these letters, none when no name has them.
        std::span<const Occurrence> lignes(std::string_view lettres) const;

    private:
        struct Case {
            std::uint32_t hachage = 0;
            std::uint32_t premiere = 0; // its lines in m_blocs, then its letters
            std::uint16_t nombre = 0;   // 0: an empty place
            std::uint16_t longueur = 0; // of its letters
        };
        static std::uint32_t hacher(std::string_view lettres);
        std::vector<Case> m_cases; // a power of two of them, at most half full
        std::vector<Occurrence> m_blocs;
    };

    explicit Verificateur(Base &base);
    NomLu &nomLu(QByteArrayView octets, Encodage encodage);
    NomLu lireNom(const QString &texte) const;
    void ajouterLignes(NomLu &nom, std::string_view lettres, const std::string &cle) const;
    talvanie::Resultat<Verdict> jugerLigne(int numero, QByteArrayView commune, Encodage encodage);
    talvanie::Resultat<Verdict> juger(int code, NomLu &nom);
    std::optional<Verdict> jugerVille(int code, const NomLu &nom);
    const std::vector<std::uint32_t> &lignesVille(const FormeVille &forme) const;
    QString lignesDe(const std::vector<std::uint32_t> &lignes) const;
    talvanie::Resultat<QString> proches(NomLu &nom);

    Base *m_base;
    std::vector<Ligne> m_lignes;
    TableNoms m_parNom;
    // The lines of each code, side by side with their letters, for the
    // nearest name under a code: those of code c from m_debutCode[c] to
    // m_debutCode[c + 1].
    struct SousCode {
        std::uint32_t ligne;
        std::uint32_t debut; // of its letters in m_lettresCodes
        std::uint32_t longueur;
    };
    std::vector<std::uint32_t> m_debutCode;
    std::vector<SousCode> m_sousCodes;
    std::string m_lettresCodes;
    TableTextes<NomLu> m_noms;        // the texts that needed cleRecherche, by their bytes
    TableTextes<QString> m_prochesDe; // the lines of the nearest names, by the letters asked for
    std::string m_cle, m_lettres;
    NomLu m_simple; // the name of the row, when its key is simple
    std::unique_ptr<NomsProches> m_proches;
    // The lines of each arrondissement of Paris, Lyon and Marseille, by
    // city and number (from 1), and at 0 all the city's.
    std::array<std::vector<std::vector<std::uint32_t>>, nombreVillesArrondissements> m_arrondissements;
    // The line that the last verdict "correct" was given by.
    std::uint32_t m_ligneCorrecte = 0;
};

// The key cleRecherche gives the text `octets` in `encodage`, without a
// separator at its end, made byte by byte for the texts most files hold:
// letters (those of Latin-1, Œ, Æ), digits, spaces, hyphens and apostrophes;
// no ST, STE, STS or STES, no brackets, no article before a saint's name.
// False for any other text, whose key only cleRecherche makes.
bool cleCommuneSimple(QByteArrayView octets, Encodage encodage, std::string &cle);

// How a file is read.
struct OptionsVerification {
    std::optional<char> separateur;
    std::optional<Encodage> encodage;
    // The columns of the postal code and the commune, from 0, the same for
    // a column that holds both; else found in the header by their names
    // (estEnteteCode, estEnteteCommune, estEnteteCodeEtCommune).
    std::optional<std::pair<qsizetype, qsizetype>> colonnes;
    bool entete = true; // the first row names the columns
};

// Rows read (the header and empty lines aside) and how many of each status.
struct Bilan {
    qint64 lignes = 0;
    std::array<qint64, nombreStatuts> parStatut{};
    Encodage encodage = Encodage::Utf8; // the file's
    qint64 autreEncodage = 0;           // rows read in another encoding than the file's (LigneCsv::encodage)
};

// Whether a header's name is that of the postal code's column ("code
// postal", "CP", "code_postal"...) or the commune's ("commune", "ville",
// "localité"...), in any case, with or without accents, spaces or underscores.
bool estEnteteCode(QStringView nom);
bool estEnteteCommune(QStringView nom);
// Whether it names a column that holds both, the code first ("CP Ville",
// "Code postal et commune", "Ligne 6", the line of an address that holds
// them).
bool estEnteteCodeEtCommune(QStringView nom);

// Reads the table from `source` and writes it to `ecrire`: every row as it
// came (its bytes, its line end), then, a row of fewer fields than the
// header padded with empty ones, the separator, its status and its
// proposition (quoted when needed, in the row's encoding); the header gets
// "statut" and "proposition"; an empty line is written as it is. A first
// row too long to be read whole is refused before anything is written. `progres`
// is told the bytes read now and then. The error is a French message: the
// input could not be read, the output not written, the columns not found in
// the header, the base damaged.
talvanie::Resultat<Bilan> verifierFichier(Verificateur &verificateur, const LecteurCsv::Source &source,
                                          const std::function<bool(QByteArrayView)> &ecrire,
                                          const OptionsVerification &options,
                                          const std::function<void(qint64)> &progres = {});

} // namespace dravin
