#include "replace_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace dravin {

talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible)
{
    const QString de = QDir::toNativeSeparators(source);
    const QString vers = QDir::toNativeSeparators(cible);
    // Within one folder, so one step on the same volume; written through so
    // that the new name is on the disk when this returns. A link at `vers`
    // is itself replaced.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(de.utf16()), reinterpret_cast<LPCWSTR>(vers.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return talvanie::Fait{};
    return talvanie::Erreur{qt_error_string(int(GetLastError()))};
}

bool ouvrirTemporaire(Temporaire &temporaire, const QString &dossier, const QString &nom,
                      std::optional<QFile::Permissions> permissions)
{
    // A new name, made only if nothing has it (CREATE_NEW: a link there is
    // not followed).
    for (int essai = 0; essai < 16; ++essai) {
        temporaire.nom = dossier + u"/."_s + nom + u'.' + QString::number(QRandomGenerator::global()->generate(), 36)
            + u".tmp"_s;
        temporaire.fichier.setFileName(temporaire.nom);
        if (temporaire.fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (permissions)
                temporaire.fichier.setPermissions(*permissions);
            return true;
        }
        if (!QFileInfo::exists(temporaire.nom) && !QFileInfo(temporaire.nom).isSymLink())
            break;
    }
    temporaire.nom.clear();
    return false;
}

talvanie::Resultat<talvanie::Fait> nommerTemporaire(Temporaire &, const QString &)
{
    return talvanie::Fait{}; // named when made
}

namespace {

// A device (NUL, CON...) or a named pipe, by the handle the system gives.
bool appareil(HANDLE h)
{
    const DWORD sorte = GetFileType(h);
    return sorte == FILE_TYPE_CHAR || sorte == FILE_TYPE_PIPE;
}

} // namespace

bool estAppareil(const QString &chemin)
{
    const QString natif = QDir::toNativeSeparators(chemin);
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(natif.utf16()), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool oui = appareil(h);
    CloseHandle(h);
    return oui;
}

bool ouvrirEnPlace(QFile &fichier, const QString &chemin)
{
    // A device or a named pipe: nothing there to cut, and never a file.
    const QString natif = QDir::toNativeSeparators(chemin);
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(natif.utf16()), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const int fd = appareil(h) ? _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY) : -1;
    if (fd < 0) {
        CloseHandle(h);
        return false;
    }
    if (!fichier.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return false;
    }
    return true;
}

void abandonnerTemporaire(Temporaire &temporaire)
{
    temporaire.fichier.close();
    if (!temporaire.nom.isEmpty())
        QFile::remove(temporaire.nom);
    temporaire.nom.clear();
}

} // namespace dravin
