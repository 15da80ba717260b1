#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace dravin {

class Base;

// The three texts of the department panel: number, name, "(" prefecture ")".
struct Panneau {
    QString numero;
    QString nom;
    QString prefecture; // with its brackets: "(MARSEILLE)"
};

// The department key of a result line: its first three characters when the
// first two are "97", else its first two. Lines beginning "20" (Corsica) need
// no key; this gives "20" for them all the same.
QString cleDepartement(QStringView ligne);

// The panel for a result line. "20..." gives "2A ou 2B", "CORSE",
// "(AJACCIO ou BASTIA)" without reading the base. No value when the key has
// no row (a fault of the data, or no line at all): the panel stays hidden.
// No value either when the file turns out damaged; `erreur`, when given,
// then receives the French message.
std::optional<Panneau> panneauDepartement(Base &base, QStringView ligne, QString *erreur = nullptr);

} // namespace dravin
