#include "host_folder.h"

#include "quoting.h"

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

talvanie::Resultat<QString> dossierHoteUtilisable(const MagasinReglages &magasin, const SystemeFichiers &fichiers,
                                                  QChar sep)
{
    using talvanie::Erreur;
    const auto lu = lireApplication(magasin, QString());
    if (!lu)
        return lu.erreur();
    if (lu->valeur.isEmpty()) {
        return Erreur{u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la section BASE de "
                      "Talvanie est %1. Lancez Talvanie une fois sur ce poste, puis relancez Codes postaux."_s.arg(
                          lu->tenue ? u"vide"_s : u"absent"_s)};
    }
    QString h = lu->valeur;
    if (!h.endsWith(sep))
        h += sep;
    if (!fichiers.dossierExiste(h)) {
        return Erreur{u"Le dossier de Talvanie %1 est introuvable : son disque ou son partage réseau n'est peut-être "
                      "pas accessible. Rendez-le accessible, ou corrigez le réglage APPLICATION de la section BASE de "
                      "Talvanie, puis relancez Codes postaux."_s.arg(cheminCite(h))};
    }
    return h;
}

} // namespace dravin
