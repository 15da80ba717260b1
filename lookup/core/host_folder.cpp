#include "host_folder.h"

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

LectureReglage lireApplication(const MagasinReglages &magasin, const QString &defaut)
{
    return magasin.lire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, defaut);
}

} // namespace

QString joindre(const QString &dossier, const QString &nom, QChar sep)
{
    return dossier.endsWith(sep) ? dossier + nom : dossier + sep + nom;
}

DossierHote lectureDemarrage(const MagasinReglages &magasin, const QString &dossierProgramme, QChar sep)
{
    const LectureReglage lu = lireApplication(magasin, dossierProgramme);
    if (!lu.ok())
        return {{}, {}, lu.erreur};
    QString h = lu.valeur;
    if (!h.isEmpty() && !h.endsWith(sep))
        h += sep;
    return {h, joindre(h, u"master.ini"_s, sep), {}};
}

LectureHote lectureInstallation(const MagasinReglages &magasin, QChar sep)
{
    const LectureReglage lu = lireApplication(magasin, QString());
    if (!lu.ok())
        return {{}, lu.erreur};
    QString h = lu.valeur;
    if (!h.endsWith(sep))
        h += sep;
    return {h, {}};
}

} // namespace dravin
