#include "search.h"

#include "database.h"
#include "nameorder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace dravin {

QString ligneResultat(const QString &dravinal, const QString &ville)
{
    QString ligne;
    ligne.reserve(dravinal.size() + 1 + ville.size());
    ligne += dravinal;
    ligne += u' ';
    ligne += ville;
    return ligne;
}

Recherche rechercher(Base &base, QStringView code, QStringView commune)
{
    Recherche r;
    if (!code.isEmpty()) {
        r.balayage = Balayage::Code;
        r.erreur = base.parcourir(Index::Idravinal, code, [&](const QString &dravinal, const QString &ville) {
            if (!QStringView(dravinal).startsWith(code))
                return false;
            r.lignes.append(ligneResultat(dravinal, ville));
            return true;
        });
    } else if (!commune.isEmpty()) {
        r.balayage = Balayage::Commune;
        // The seek takes the text as typed (the name order ignores case); the
        // walk compares with the capitals exactly.
        const QString capitales = majuscules(commune);
        r.erreur = base.parcourir(Index::Iville, commune, [&](const QString &dravinal, const QString &ville) {
            if (!ville.startsWith(capitales))
                return false;
            r.lignes.append(ligneResultat(dravinal, ville));
            return true;
        });
    }
    return r;
}

QString texteCompteur(qsizetype nombre)
{
    return QString::number(nombre) + (nombre > 1 ? u" communes"_s : u" commune"_s);
}

QStringList listeTriee(QStringList lignes)
{
    std::stable_sort(lignes.begin(), lignes.end(), avantDansListe);
    return lignes;
}

qsizetype placeTriee(const QStringList &triee, const QString &ligne)
{
    return std::upper_bound(triee.begin(), triee.end(), ligne, avantDansListe) - triee.begin();
}

} // namespace dravin
