#include "replace_file.h"

#include <filesystem>
#include <system_error>

namespace dravin {

talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(cible.toStdU16String()), ec);
    if (ec)
        return talvanie::Erreur{QString::fromStdString(ec.message())};
    return talvanie::Fait{};
}

} // namespace dravin
