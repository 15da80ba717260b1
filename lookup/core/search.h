#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

#include "result.h"

namespace dravin {

class Base;

// Which scan a search ran: the postal-code box has precedence; with both
// boxes empty nothing runs and the counter stays empty.
enum class Balayage { Aucun, Code, Commune };

// A line found, with its commune's department (which need not be that of
// its code's first characters: 94390 is in Essonne).
struct LigneTrouvee {
    QString texte;       // "CODE NAME" as stored
    QString departement; // its nodepartement: "13", "2A", "974"
    friend bool operator==(const LigneTrouvee &, const LigneTrouvee &) = default;
};

// The places of lines in the sorted list ("liste triée"), read from the base
// rather than computed. The list's order is that of the stored keys of the
// lines' codes and names (code, then the field cle: the sort key of the name
// the line is found by), the order in which a postal-code search walks them.
// A commune search walks the lines in the order of field cle alone: put in
// the order of their codes, lines of the same code keeping that order, they
// come in the list's. Each line's code is all that is kept.
//
// It is the dictionary order of the lines' texts (ordreListe, name_order.h)
// but for the lines of one code whose names, before a former commune's or a
// routing label's bracket, are alike letter for letter: the stored keys put
// those in the order of their accents, case and separators, the bracket after
// ("08800 MONTHERME (REVIN)" before "08800 MONTHERMÉ"); and but where a former
// commune shares a code with a name that begins with the former's name and
// goes on before the bracket's would ("X (Z)" and "X-Y"), which the national
// file's test checks it has none of.
class ClesListe
{
public:
    // The code and stored key (field cle) of the next line of the walk.
    // Under one code, the lines whose names hold a number come by their
    // numbers (cleTriNombres: PARIS 4E before PARIS 12E), the others as the
    // walk gave them.
    void ajouter(QByteArrayView dravinal, QByteArrayView cle = {});
    qsizetype taille() const { return qsizetype(m_debuts.size()); }
    // The places of the lines in the order of the list: the first is that
    // of the line that comes first. A list holds fewer than 2^32 lines.
    QList<quint32> ordre() const;

private:
    // Each code's first eight bytes as one number, the first the highest, a
    // shorter code's missing bytes 0 (codes hold no zero byte); in the
    // walk's order.
    std::vector<quint64> m_debuts;
    // The bytes past the eighth of the codes that have more (a damaged
    // base), with the places of their lines.
    std::vector<std::pair<qsizetype, QByteArray>> m_suites;
    // The lines whose names hold a number, with their keys (cleTriNombres).
    std::vector<std::pair<qsizetype, QByteArray>> m_nombres;
};

struct Recherche {
    Balayage balayage = Balayage::Aucun;
    QList<LigneTrouvee> lignes; // in index order, duplicates kept
    // For a commune search, each line's place in the sorted list (trier).
    ClesListe cles;
    // Where the line of each key of `cles` stands in `lignes`, when the
    // search's order is not the walk's (empty: the same place).
    std::vector<quint32> lignesParCle;
};

// The keys a commune search finds names by: clesRecherche's (name_key.h)
// of the text, once an address line's form is read as the base writes its
// names (nomCommeLaBase, address_forms.h: CEDEX left aside, an
// arrondissement written out).
QList<QByteArray> clesCommune(QStringView commune);

// The lines' texts, in their order.
QStringList textes(const QList<LigneTrouvee> &lignes);

// The search from the two boxes' texts as typed. Postal code: one seek on
// idravinal, then the rows whose code begins exactly with `code`; stops at
// the first row that does not. Commune: a walk of iville in name order that
// keeps the names the text's keys match (clesCommune and correspond,
// name_key.h: case, accents, ligatures and the kind of separator ignored,
// separators left out matched anyhow, ST and its
// kin read SAINT, the routing form's article put first) and leaps over
// those it cannot (cleSuivante): a seek for each stretch of names passed
// over. A commune text of spaces only finds nothing. When the file turns out
// to be damaged on the way, the French message and no line: the lines read
// before the damage would pass for the whole list.
talvanie::Resultat<Recherche> rechercher(Base &base, QStringView code, QStringView commune);

// Whether the postal-code box may be left holding `texte`: a text of digits,
// a number in French writing as nombreFrancais reads it ("-7", " 75 ", "1,5",
// "1e3"), or nothing.
bool estNumerique(QStringView texte);

// A result line: code, one space, name.
QString ligneResultat(const QString &dravinal, const QString &ville);

// "0 commune", "1 commune", "2 communes" ...
QString texteCompteur(qsizetype nombre);

// Puts the lines found in the order of the sorted list: by postal code, then
// by the stored sort key of their names (ClesListe), the French dictionary
// order of their texts (avantDansListe in name_order.h) for the national
// file. A postal-code search comes in that order already and is left as it is.
void trier(Recherche &recherche);

// A search's lines as dravin-cli writes them: the bytes of each as stored,
// each followed by "\n" (a line that is not UTF-8 through the text, as any
// other output), and how many; sorted as trier sorts when `triee`. The
// error as for rechercher.
struct LignesEcrites {
    Balayage balayage = Balayage::Aucun;
    qsizetype nombre = 0;
    QByteArray octets;
};
talvanie::Resultat<LignesEcrites> rechercherOctets(Base &base, QStringView code, QStringView commune, bool triee);

} // namespace dravin
