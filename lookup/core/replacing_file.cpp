#include "replacing_file.h"

#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace dravin {

SorteDestination sorteDestination(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.isSymLink() || info.isJunction())
        return SorteDestination::Lien;
    if (info.isDir())
        return SorteDestination::Dossier;
    if (estAppareil(chemin))
        return SorteDestination::Appareil;
    if (!info.exists())
        return SorteDestination::Absente;
    return info.isFile() ? SorteDestination::Fichier : SorteDestination::Appareil;
}

FichierRemplacant::FichierRemplacant(QString destination)
    : m_destination(std::move(destination))
{}

FichierRemplacant::~FichierRemplacant() { abandonner(); }

talvanie::Resultat<talvanie::Fait> FichierRemplacant::ouvrir(std::optional<QFile::Permissions> permissions)
{
    const QFileInfo info(m_destination);
    const QString dossier = info.absolutePath();
    if (!QFileInfo(dossier).isDir())
        return talvanie::Erreur{u"son dossier n'existe pas"_s};
    if (sorteDestination(m_destination) == SorteDestination::Fichier) {
        // A file its owner made read-only stays as it is.
        if (!info.isWritable())
            return talvanie::Erreur{u"le fichier est en lecture seule"_s};
        if (!permissions)
            permissions = info.permissions();
    }
    m_ouvert = ouvrirTemporaire(m_temporaire, dossier, info.fileName(), permissions);
    if (!m_ouvert)
        return talvanie::Erreur{u"son dossier n'accepte pas l'écriture"_s};
    return talvanie::Fait{};
}

bool FichierRemplacant::ecrire(QByteArrayView octets)
{
    return m_ouvert && m_temporaire.fichier.write(octets.data(), octets.size()) == octets.size();
}

bool FichierRemplacant::vider() { return m_ouvert && m_temporaire.fichier.flush(); }

talvanie::Resultat<talvanie::Fait> FichierRemplacant::valider()
{
    // The buffered tail written and checked before the move: a file cut
    // short by a full disk never takes the old one's place.
    if (!vider() || m_temporaire.fichier.error() != QFileDevice::NoError) {
        abandonner();
        return talvanie::Erreur{u"l'écriture a échoué (disque plein ?)"_s};
    }
    if (const SorteDestination sorte = sorteDestination(m_destination);
        sorte == SorteDestination::Dossier || sorte == SorteDestination::Appareil) {
        abandonner();
        return talvanie::Erreur{sorte == SorteDestination::Dossier ? u"un dossier porte ce nom"_s
                                                                   : u"un appareil ou un tube nommé porte ce nom"_s};
    }
    m_ouvert = false;
    auto place = nommerTemporaire(m_temporaire, m_destination);
    m_temporaire.fichier.close();
    if (place)
        place = remplacerFichier(m_temporaire.nom, m_destination);
    if (!place) {
        abandonnerTemporaire(m_temporaire);
        return talvanie::Erreur{
            u"le fichier n'a pas pu prendre la place de l'ancien (%1)"_s.arg(place.erreur().message)};
    }
    m_temporaire.nom.clear();
    return talvanie::Fait{};
}

void FichierRemplacant::abandonner()
{
    if (!m_ouvert)
        return;
    m_ouvert = false;
    abandonnerTemporaire(m_temporaire);
}

} // namespace dravin
