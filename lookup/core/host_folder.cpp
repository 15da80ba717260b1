#include "host_folder.h"

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

talvanie::Resultat<Reglage> lireApplication(const MagasinReglages &magasin, const QString &defaut)
{
    return magasin.lire(applicationHote, u"BASE"_s, u"APPLICATION"_s, defaut);
}

} // namespace

QString joindre(const QString &dossier, const QString &nom, QChar sep)
{
    return dossier.endsWith(sep) ? dossier + nom : dossier + sep + nom;
}

talvanie::Resultat<DossierHote> lectureDemarrage(const MagasinReglages &magasin, const QString &dossierProgramme,
                                                 QChar sep)
{
    const auto lu = lireApplication(magasin, dossierProgramme);
    if (!lu)
        return lu.erreur();
    QString h = lu->valeur;
    if (!h.isEmpty() && !h.endsWith(sep))
        h += sep;
    return DossierHote{.mhote = h, .mmasterini = joindre(h, u"master.ini"_s, sep)};
}

talvanie::Resultat<QString> lectureInstallation(const MagasinReglages &magasin, QChar sep)
{
    const auto lu = lireApplication(magasin, QString());
    if (!lu)
        return lu.erreur();
    QString h = lu->valeur;
    if (!h.endsWith(sep))
        h += sep;
    return h;
}

} // namespace dravin
