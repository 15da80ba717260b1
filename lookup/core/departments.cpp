#include "departments.h"

#include "database.h"

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

using ResultatPanneau = talvanie::Resultat<std::optional<Panneau>>;

bool corse(QStringView ligne) { return ligne.startsWith(prefixeCorse); }

ResultatPanneau panneauCorse()
{
    return std::optional(Panneau{.numero = u"2A ou 2B"_s, .nom = u"CORSE"_s, .prefecture = u"(AJACCIO ou BASTIA)"_s});
}

ResultatPanneau panneau(Base &base, QStringView nodepartement)
{
    if (nodepartement.isEmpty())
        return std::optional<Panneau>();
    const auto d = base.departement(nodepartement);
    if (!d)
        return d.erreur();
    if (!*d)
        return std::optional<Panneau>();
    const Departement &trouve = **d;
    return std::optional(Panneau{.numero = trouve.nodepartement,
                                 .nom = trouve.departement,
                                 .prefecture = u'(' + trouve.prefecture + u')'});
}

} // namespace

QString cleDepartement(QStringView ligne)
{
    return ligne.left(ligne.startsWith(u"97") || ligne.startsWith(u"98") ? 3 : 2).toString();
}

talvanie::Resultat<std::optional<Panneau>> panneauDepartement(Base &base, QStringView ligne, QStringView nodepartement)
{
    // The postal code does not tell the two Corsican departments apart.
    if (corse(ligne))
        return panneauCorse();
    return panneau(base, nodepartement);
}

talvanie::Resultat<std::optional<Panneau>> panneauDepartement(Base &base, QStringView ligne)
{
    if (corse(ligne))
        return panneauCorse();
    const qsizetype espace = ligne.indexOf(u' ');
    const QStringView code = espace < 0 ? ligne : ligne.left(espace);
    std::optional<QString> numero;
    if (espace >= 0) {
        const auto duLigne = base.departementLigne(code, ligne.mid(espace + 1));
        if (!duLigne)
            return duLigne.erreur();
        numero = *duLigne;
    }
    if (!numero) {
        const auto duCode = base.departementCode(code);
        if (!duCode)
            return duCode.erreur();
        numero = *duCode;
    }
    if (!numero)
        numero = cleDepartement(ligne);
    return panneau(base, *numero);
}

} // namespace dravin
