// libFuzzer target for dravin-cli as a whole, in process, on a small valid
// base beside it: whatever arguments a script or a person passes, it ends
// with a documented status and writes valid UTF-8 lines.
// Input: the arguments as UTF-8 text, one a line. --base is left out: it
// would open whatever file a fuzzed path names.
#include "command.h"
#include "database.h"
#include "fuzz_base.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool lignesUtf8(const QByteArray &octets)
{
    if (octets.isEmpty())
        return true;
    return octets.endsWith('\n') && QString::fromUtf8(octets).toUtf8() == octets;
}

// The program's folder, with its base.
const QString &dossierProgramme()
{
    static QTemporaryDir dossier;
    static const bool pret = dossier.isValid()
        && dravin::ecrireBase(dossier.filePath(QString::fromLatin1(dravin::nomFichierBase)), dravin::communesDeFuzz(),
                              dravin::departementsDeFuzz());
    if (!pret)
        std::abort();
    static const QString chemin = dossier.path();
    return chemin;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    if (arguments.size() > 8)
        return 0;
    for (const QString &a : std::as_const(arguments))
        if (a.startsWith(u"--base"))
            return 0;
    const dravin::Sortie s = dravin::executer(arguments, dossierProgramme());
    verifier(s.code >= 0 && s.code <= 2);
    verifier(lignesUtf8(s.sortie) && lignesUtf8(s.erreur));
    verifier((s.code == 0) == s.erreur.isEmpty());
    if (s.code != 0)
        verifier(s.erreur.startsWith("dravin-cli : ") && s.sortie.isEmpty());
    return 0;
}
