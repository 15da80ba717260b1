#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace dravin {

class Base;

// Which scan a search ran: the postal-code box has precedence; with both
// boxes empty nothing runs and the counter stays empty.
enum class Balayage { Aucun, Code, Commune };

struct Recherche {
    Balayage balayage = Balayage::Aucun;
    QStringList lignes;       // "CODE NAME" as stored, in index order, duplicates kept
    QStringList departements; // the department of each line, in the same order
    QString erreur;           // French message when the file turned out to be damaged
};

// The search from the two boxes' texts as typed. Postal code: one seek on
// idravinal, then the rows whose code begins exactly with `code`. Commune:
// one seek on iville with the key of the text (cleRecherche, name_key.h:
// case, accents, ligatures and the kind of separator ignored, ST and STE
// read SAINT and SAINTE, spaces around dropped), then the rows whose name's
// key begins with it. Stops at the first row that does not match. A commune
// text of spaces only finds nothing.
Recherche rechercher(Base &base, QStringView code, QStringView commune);

// Whether the postal-code box may be left holding `texte`: a text of digits,
// a number in French writing as nombreFrancais reads it ("-7", " 75 ", "1,5",
// "1e3"), or nothing.
bool estNumerique(QStringView texte);

// A result line: code, one space, name.
QString ligneResultat(const QString &dravinal, const QString &ville);

// "0 commune", "1 commune", "2 communes" ...
QString texteCompteur(qsizetype nombre);

// The lines in the order of the sorted list: French dictionary order,
// letter case ignored (avantDansListe in name_order.h); equal lines keep
// their order.
QStringList listeTriee(QStringList lignes);

// A search's lines and their departments in the order of the sorted list.
void trier(Recherche &r);

// Where a line goes in an already sorted list: after the lines that do not
// come after it.
qsizetype placeTriee(const QStringList &triee, const QString &ligne);

} // namespace dravin
