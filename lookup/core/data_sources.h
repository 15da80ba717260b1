#pragma once

#include <QList>
#include <QString>

#include "database.h"
#include "result.h"

// What the version texts of dravin and dravin-cli say of the data.
namespace dravin {

// The data's sources and vintage, in French, as the base lists them: one
// line "Données : code officiel géographique de l'INSEE et base officielle des
// codes postaux de La Poste, millésime 2026 (@etalab/decoupage-administratif
// 6.0.0, Licence Ouverte 2.0)", or for several sources "Données :" then one line "– ..."
// each, the earlier vintages of a package after the first in one line
// ("..., millésimes 2025 et 2024 (@etalab/decoupage-administratif 5.3.0 et
// 4.1.0, ...)"). A source under the ODbL makes the base a derived database,
// published under that licence, and a last line says so. A base that lists
// none (made before the list) says that the data's sources and age are
// unknown; a damaged one, that they cannot be read.
QString texteDonnees(const talvanie::Resultat<QList<Source>> &sources);

} // namespace dravin
