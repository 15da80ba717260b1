#include "departments.h"

#include "database.h"

using namespace Qt::StringLiterals;

namespace dravin {

QString cleDepartement(QStringView ligne) { return ligne.left(ligne.startsWith(u"97") ? 3 : 2).toString(); }

std::optional<Panneau> panneauDepartement(Base &base, QStringView ligne, QString *erreur)
{
    // The postal code does not tell the two Corsican departments apart.
    if (ligne.startsWith(u"20"))
        return Panneau{u"2A ou 2B"_s, u"CORSE"_s, u"(AJACCIO ou BASTIA)"_s};
    const QString cle = cleDepartement(ligne);
    if (cle.isEmpty())
        return std::nullopt;
    const std::optional<Departement> d = base.departement(cle, erreur);
    if (!d)
        return std::nullopt;
    return Panneau{d->nodepartement, d->departement, u'(' + d->prefecture + u')'};
}

} // namespace dravin
