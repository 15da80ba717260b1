#include "replace_file.h"

#include <QDir>

#include <windows.h>

namespace dravin {

talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible)
{
    const QString de = QDir::toNativeSeparators(source);
    const QString vers = QDir::toNativeSeparators(cible);
    // Within one folder, so one step on the same volume; written through so
    // that the new name is on the disk when this returns.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(de.utf16()), reinterpret_cast<LPCWSTR>(vers.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return talvanie::Fait{};
    return talvanie::Erreur{qt_error_string(int(GetLastError()))};
}

} // namespace dravin
