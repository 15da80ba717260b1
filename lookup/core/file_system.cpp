#include "file_system.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

bool cheminValide(const QString &path) { return !path.isEmpty() && !path.contains(QChar(0)); }

} // namespace

bool FichiersLocaux::fileexists(const QString &path) const { return cheminValide(path) && QFileInfo(path).isFile(); }

talvanie::Resultat<qint64> FichiersLocaux::longueur(const QString &path) const
{
    const QFileInfo info(path);
    if (!cheminValide(path) || !info.isFile())
        return talvanie::Erreur{u"La longueur du fichier « %1 » ne peut pas être lue."_s.arg(path)};
    return info.size();
}

talvanie::Resultat<talvanie::Fait> FichiersLocaux::copier(const QString &source, const QString &destination)
{
    using talvanie::Erreur;
    if (!cheminValide(source) || !cheminValide(destination))
        return Erreur{u"La copie de « %1 » vers « %2 » est impossible : chemin invalide."_s.arg(source, destination)};
    const QFileInfo infoSource(source);
    if (!infoSource.isFile())
        return Erreur{u"Le fichier « %1 » est introuvable."_s.arg(source)};
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return Erreur{u"Le fichier « %1 » ne peut pas être lu."_s.arg(source)};

    const QFileInfo infoDestination(destination);
    const QString dossier = infoDestination.absolutePath();
    if (infoDestination.isDir())
        return Erreur{u"La copie vers « %1 » est impossible : un dossier porte ce nom."_s.arg(destination)};
    if (!QFileInfo(dossier).isDir())
        return Erreur{
            u"La copie vers « %1 » est impossible : le dossier « %2 » n'existe pas."_s.arg(destination, dossier)};

    // A temporary file beside the destination, renamed over it once complete:
    // the installed file is never seen half-written.
    QSaveFile sortie(destination);
    if (!sortie.open(QIODevice::WriteOnly)) {
        return Erreur{
            u"La copie vers « %1 » est impossible : le fichier ou le dossier « %2 » n'accepte pas l'écriture."_s.arg(
                destination, dossier)};
    }
    sortie.setPermissions(infoSource.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    QByteArray bloc;
    for (;;) {
        bloc = entree.read(1 << 16);
        if (bloc.isEmpty())
            break;
        if (sortie.write(bloc) != bloc.size()) {
            sortie.cancelWriting();
            return Erreur{u"La copie vers « %1 » a échoué en cours d'écriture (disque plein ?) ; "
                          "le fichier en place est resté tel quel."_s.arg(destination)};
        }
    }
    if (entree.error() != QFileDevice::NoError) {
        sortie.cancelWriting();
        return Erreur{u"Le fichier « %1 » n'a pas pu être lu jusqu'au bout ; "
                      "le fichier « %2 » est resté tel quel."_s.arg(source, destination)};
    }
    // Windows replaces no file that is open, and the source may be the
    // destination itself.
    entree.close();
    // The buffered tail is written, and checked, before the rename: commit()
    // would put a file cut short by a full disk in place.
    if (!sortie.flush()) {
        sortie.cancelWriting();
        return Erreur{u"La copie vers « %1 » a échoué en cours d'écriture (disque plein ?) ; "
                      "le fichier en place est resté tel quel."_s.arg(destination)};
    }
    if (!sortie.commit()) {
        return Erreur{u"La copie vers « %1 » n'a pas pu être achevée (fichier en cours d'utilisation ?) ; "
                      "le fichier en place est resté tel quel."_s.arg(destination)};
    }
    return talvanie::Fait{};
}

} // namespace dravin
