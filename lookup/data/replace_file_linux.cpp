#include "replace_file.h"

#include <filesystem>
#include <system_error>

namespace dravin {

QString remplacerFichier(const QString &source, const QString &cible)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(cible.toStdU16String()), ec);
    return ec ? QString::fromStdString(ec.message()) : QString();
}

} // namespace dravin
