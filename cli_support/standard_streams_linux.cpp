#include "standard_streams.h"

#include <cstdio>

namespace talvanie {
namespace {

// A long output that fails leaves nothing in the stream's buffer, so fflush
// alone would not tell.
bool ecrire(const QByteArray &octets, std::FILE *flux)
{
    if (!octets.isEmpty() && std::fwrite(octets.constData(), 1, size_t(octets.size()), flux) != size_t(octets.size()))
        return false;
    return std::fflush(flux) == 0 && !std::ferror(flux);
}

} // namespace

bool ecrireSortie(const QByteArray &octets) { return ecrire(octets, stdout); }
bool ecrireErreur(const QByteArray &octets) { return ecrire(octets, stderr); }

} // namespace talvanie
