#include "departments.h"

#include "database.h"

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

bool corse(QStringView ligne) { return ligne.startsWith(u"20"); }

Panneau panneauCorse() { return Panneau{u"2A ou 2B"_s, u"CORSE"_s, u"(AJACCIO ou BASTIA)"_s}; }

std::optional<Panneau> panneau(Base &base, QStringView nodepartement, QString *erreur)
{
    if (nodepartement.isEmpty())
        return std::nullopt;
    const std::optional<Departement> d = base.departement(nodepartement, erreur);
    if (!d)
        return std::nullopt;
    return Panneau{d->nodepartement, d->departement, u'(' + d->prefecture + u')'};
}

} // namespace

QString cleDepartement(QStringView ligne)
{
    return ligne.left(ligne.startsWith(u"97") || ligne.startsWith(u"98") ? 3 : 2).toString();
}

std::optional<Panneau> panneauDepartement(Base &base, QStringView ligne, QStringView nodepartement, QString *erreur)
{
    // The postal code does not tell the two Corsican departments apart.
    if (corse(ligne))
        return panneauCorse();
    return panneau(base, nodepartement, erreur);
}

std::optional<Panneau> panneauDepartement(Base &base, QStringView ligne, QString *erreur)
{
    if (corse(ligne))
        return panneauCorse();
    const qsizetype espace = ligne.indexOf(u' ');
    const QStringView code = espace < 0 ? ligne : ligne.left(espace);
    QString faute;
    std::optional<QString> numero;
    if (espace >= 0)
        numero = base.departementLigne(code, ligne.mid(espace + 1), &faute);
    if (!numero && faute.isEmpty())
        numero = base.departementCode(code, &faute);
    if (!faute.isEmpty()) {
        if (erreur)
            *erreur = faute;
        return std::nullopt;
    }
    if (!numero)
        numero = cleDepartement(ligne);
    return panneau(base, *numero, erreur);
}

} // namespace dravin
