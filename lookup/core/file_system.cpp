#include "file_system.h"

#include "quoting.h"
#include "replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

using talvanie::Erreur;

bool cheminValide(const QString &path) { return !path.isEmpty() && !path.contains(QChar(0)); }

} // namespace

bool FichiersLocaux::fileexists(const QString &path) const { return cheminValide(path) && QFileInfo(path).isFile(); }

talvanie::Resultat<qint64> FichiersLocaux::longueur(const QString &path) const
{
    const QFileInfo info(path);
    if (!cheminValide(path) || !info.isFile())
        return Erreur{u"La longueur du fichier %1 ne peut pas être lue."_s.arg(cheminCite(path))};
    return info.size();
}

bool FichiersLocaux::dossierExiste(const QString &path) const { return cheminValide(path) && QFileInfo(path).isDir(); }

talvanie::Resultat<talvanie::Fait> FichiersLocaux::verifierLecture(const QString &path) const
{
    if (!cheminValide(path) || !QFileInfo(path).isFile())
        return Erreur{u"Le fichier %1 est introuvable."_s.arg(cheminCite(path))};
    QFile fichier(path);
    if (!fichier.open(QIODevice::ReadOnly))
        return Erreur{u"Le fichier %1 ne peut pas être lu."_s.arg(cheminCite(path))};
    return talvanie::Fait{};
}

talvanie::Resultat<talvanie::Fait> FichiersLocaux::creerDossier(const QString &path)
{
    if (cheminValide(path) && (QDir().mkdir(path) || QFileInfo(path).isDir()))
        return talvanie::Fait{};
    const QFileInfo info(QDir::cleanPath(path)); // the parent of "a/b/" is "a"
    const QString parent = info.absolutePath();
    QString raison = u"le dossier %1 n'accepte pas l'écriture"_s.arg(cheminCite(parent));
    if (info.exists())
        raison = u"un fichier porte ce nom"_s;
    else if (!QFileInfo(parent).isDir())
        raison = u"le dossier %1 n'existe pas"_s.arg(cheminCite(parent));
    return Erreur{u"Le dossier %1 ne peut pas être créé : %2."_s.arg(cheminCite(path), raison)};
}

talvanie::Resultat<talvanie::Fait> FichiersLocaux::copier(const QString &source, const QString &destination)
{
    if (!cheminValide(source) || !cheminValide(destination))
        return Erreur{u"La copie de %1 vers %2 est impossible : chemin invalide."_s.arg(cheminCite(source),
                                                                                        cheminCite(destination))};
    const QFileInfo infoSource(source);
    if (!infoSource.isFile())
        return Erreur{u"Le fichier %1 est introuvable."_s.arg(cheminCite(source))};
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return Erreur{u"Le fichier %1 ne peut pas être lu."_s.arg(cheminCite(source))};

    const QFileInfo infoDestination(destination);
    const QString dossier = infoDestination.absolutePath();
    const QString vers = cheminCite(destination);
    if (!QFileInfo(dossier).isDir())
        return Erreur{
            u"La copie vers %1 est impossible : le dossier %2 n'existe pas."_s.arg(vers, cheminCite(dossier))};

    // A temporary file beside the destination, moved over it once complete:
    // the installed file is never seen half-written, and a link in its place
    // is replaced, never written through.
    switch (sorteDestination(destination)) {
    case SorteDestination::Dossier:
        return Erreur{u"La copie vers %1 est impossible : un dossier porte ce nom."_s.arg(vers)};
    case SorteDestination::Appareil:
        return Erreur{u"La copie vers %1 est impossible : un appareil ou un tube nommé porte ce nom."_s.arg(vers)};
    case SorteDestination::Absente:
    case SorteDestination::Fichier:
    case SorteDestination::Lien: break;
    }
    FichierRemplacant sortie(destination);
    if (const auto ouvert = sortie.ouvrir(infoSource.permissions() | QFile::ReadOwner | QFile::WriteOwner); !ouvert) {
        return Erreur{u"La copie vers %1 est impossible : le fichier ou le dossier %2 n'accepte pas l'écriture."_s.arg(
            vers, cheminCite(dossier))};
    }
    const auto disquePlein = [&] {
        return Erreur{u"La copie vers %1 a échoué en cours d'écriture (disque plein ?) ; "
                      "le fichier en place est resté tel quel."_s.arg(vers)};
    };
    QByteArray bloc;
    for (;;) {
        bloc = entree.read(1 << 16);
        if (bloc.isEmpty())
            break;
        if (!sortie.ecrire(bloc))
            return disquePlein();
    }
    if (entree.error() != QFileDevice::NoError) {
        return Erreur{u"Le fichier %1 n'a pas pu être lu jusqu'au bout ; "
                      "le fichier %2 est resté tel quel."_s.arg(cheminCite(source), vers)};
    }
    // Windows replaces no file that is open, and the source may be the
    // destination itself.
    entree.close();
    if (!sortie.vider())
        return disquePlein();
    if (const auto valide = sortie.valider(); !valide) {
        return Erreur{u"La copie vers %1 n'a pas pu être achevée (fichier en cours d'utilisation ?) ; "
                      "le fichier en place est resté tel quel."_s.arg(vers)};
    }
    return talvanie::Fait{};
}

} // namespace dravin
