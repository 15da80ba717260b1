#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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

struct Recherche {
    Balayage balayage = Balayage::Aucun;
    QList<LigneTrouvee> lignes; // in index order, duplicates kept
};

// The lines' texts, in their order.
QStringList textes(const QList<LigneTrouvee> &lignes);

// The search from the two boxes' texts as typed. Postal code: one seek on
// idravinal, then the rows whose code begins exactly with `code`; stops at
// the first row that does not. Commune: a walk of iville in name order that
// keeps the names the text's keys match (clesRecherche and correspond,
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

// Puts lines found in the order of the sorted list: French dictionary order
// of their texts, letter case ignored (avantDansListe in name_order.h); equal
// lines keep their order.
void trier(QList<LigneTrouvee> &lignes);

} // namespace dravin
