#pragma once

#include <QFile>
#include <QString>

#include "result.h"

#include <optional>

namespace dravin {

// Moves the closed file `source` over `cible` in one step: `cible` is either
// the old file or the new one, never a part; a link at `cible` is replaced
// itself. The error is the system's reason, to be worded by the caller. On
// Windows a file that some process holds open cannot be replaced: the move
// then fails and both files stay as they were.
talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible);

// A file being written, to be put in place in one step: its name, empty
// while it has none.
struct Temporaire {
    QFile fichier;
    QString nom;
};

// A new file in `dossier`, opened for writing into `temporaire`, that nothing
// reaches by a name while it is written where the system allows it (Linux:
// an unnamed file, gone with the process if it dies), else under a new
// hidden name beginning with `nom`, never through a link. `permissions`, when
// given, replace the new file's usual ones. False when the folder refuses it.
bool ouvrirTemporaire(Temporaire &temporaire, const QString &dossier, const QString &nom,
                      std::optional<QFile::Permissions> permissions);

// Gives the file that ouvrirTemporaire opened, its bytes written, a name in
// the folder of `cible` when it has none yet, so that remplacerFichier can
// move it over `cible`. The error is the system's reason; the temporary
// file is then gone.
talvanie::Resultat<talvanie::Fait> nommerTemporaire(Temporaire &temporaire, const QString &cible);

// Whether `chemin` names a device or a named pipe (on Windows, NUL, CON and
// the like too, whatever folder they are named in).
bool estAppareil(const QString &chemin);

// Opens the device or named pipe at `chemin` (a link followed) for writing
// into it as it is; false, with nothing cut or written, when it is a regular
// file or a folder, or refuses writing.
bool ouvrirEnPlace(QFile &fichier, const QString &chemin);

// The file that ouvrirTemporaire opened, closed and gone.
void abandonnerTemporaire(Temporaire &temporaire);

} // namespace dravin
