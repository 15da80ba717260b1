#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include "replace_file.h"
#include "result.h"

#include <optional>

// A file written beside its destination and then moved over it in one step,
// so that the destination is always either the old file or the new one,
// never a part of either. What is replaced is the name itself: a symbolic
// link (or a junction) at the destination gives way to the new file, and the
// file it named is never opened. A destination that is a folder, a device, a
// named pipe or a socket is refused (sorteDestination tells them apart).
namespace dravin {

// What a path names, the path itself looked at and not what a link at it
// names.
enum class SorteDestination {
    Absente,  // nothing there
    Fichier,  // a regular file
    Lien,     // a symbolic link or a junction, whatever it names
    Dossier,  // a folder
    Appareil, // a device, a named pipe or a socket
};
SorteDestination sorteDestination(const QString &chemin);

class FichierRemplacant
{
public:
    explicit FichierRemplacant(QString destination);
    ~FichierRemplacant(); // an unfinished temporary file is removed
    FichierRemplacant(const FichierRemplacant &) = delete;
    FichierRemplacant &operator=(const FichierRemplacant &) = delete;

    // Makes the temporary file in the destination's folder, with the
    // permissions given or else those of the regular file in place (a new
    // file's usual ones when there is none). A regular file in place that is
    // read-only is refused. The error is the reason, in
    // French, to be worded by the caller.
    [[nodiscard]] talvanie::Resultat<talvanie::Fait> ouvrir(std::optional<QFile::Permissions> permissions = {});
    // False when the bytes could not all be written.
    [[nodiscard]] bool ecrire(QByteArrayView octets);
    // Writes what is buffered: false when it could not all be written.
    [[nodiscard]] bool vider();
    // Writes what is buffered, checks it, and moves the file over the
    // destination. The error is the reason, in French: the destination is
    // then as it was and the temporary file gone.
    [[nodiscard]] talvanie::Resultat<talvanie::Fait> valider();
    // The temporary file removed, the destination left as it was.
    void abandonner();

private:
    QString m_destination;
    Temporaire m_temporaire;
    bool m_ouvert = false;
};

} // namespace dravin
