#include "standard_streams.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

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

qint64 lireEntree(char *tampon, qint64 taille)
{
    const size_t lus = std::fread(tampon, 1, size_t(taille), stdin);
    if (lus == 0 && std::ferror(stdin))
        return -1;
    return qint64(lus);
}

bool erreurSurTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool sortieSurTerminalErreur()
{
    struct stat sortie {
    }, erreur{};
    return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1 && ::fstat(STDOUT_FILENO, &sortie) == 0
        && ::fstat(STDERR_FILENO, &erreur) == 0 && sortie.st_rdev == erreur.st_rdev;
}

} // namespace talvanie
