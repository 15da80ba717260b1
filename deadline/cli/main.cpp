#include "binary_streams.h"
#include "command.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace {

// Writes every byte, and says whether they all went. A long output that fails
// leaves nothing in the stream's buffer, so fflush alone would not tell.
bool ecrire(const QByteArray &octets, std::FILE *flux)
{
    if (!octets.isEmpty() && std::fwrite(octets.constData(), 1, size_t(octets.size()), flux) != size_t(octets.size()))
        return false;
    return std::fflush(flux) == 0 && !std::ferror(flux);
}

} // namespace

// The process around delai::executer: its arguments in, its bytes out. An
// output that cannot be written (a full disk, a closed pipe) ends with a
// message on the error output and the exit code 1, never as a success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const delai::Sortie s = delai::executer(QCoreApplication::arguments().mid(1), QDate::currentDate(),
                                            QDateTime::currentDateTimeUtc());
    delai::fluxBinaires();
    const bool sortieEcrite = ecrire(s.sortie, stdout);
    bool erreurEcrite = ecrire(s.erreur, stderr);
    if (!sortieEcrite)
        erreurEcrite = ecrire(QByteArrayLiteral("\xc3\x89"
                                                "criture impossible sur la sortie standard\n"),
                              stderr)
            && erreurEcrite;
    return sortieEcrite && erreurEcrite ? s.code : delai::CalculImpossible;
}
