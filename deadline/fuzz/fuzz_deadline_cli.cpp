// libFuzzer target for delai-cli as a whole, in process: whatever arguments a
// script or a person passes, it ends with a documented status and writes
// valid UTF-8 lines.
// Input: the arguments as text (see fuzz::texte), one a line.
#include "command.h"
#include "fuzz_input.h"

#include <QJsonDocument>
#include <QStringList>

using namespace Qt::StringLiterals;
using delai::fuzz::verifier;
namespace fuzz = delai::fuzz;

namespace {

bool lignesUtf8(const QByteArray &octets)
{
    if (octets.isEmpty())
        return true;
    return octets.endsWith('\n') && QString::fromUtf8(octets).toUtf8() == octets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList arguments = fuzz::texte(data, size).split(u'\n');
    if (arguments.size() > 12)
        return 0;
    const auto s = delai::executer(arguments, QDate(2025, 6, 15), QDateTime(QDate(2025, 6, 15), QTime(12, 0), Qt::UTC));
    verifier(s.code >= 0 && s.code <= 2);
    verifier(lignesUtf8(s.sortie) && lignesUtf8(s.erreur));
    if (s.code != 0)
        verifier(!s.erreur.isEmpty());
    // Asked for JSON, a computation gives one object on one line.
    if (s.code == 0 && arguments.contains(u"json"_s) && arguments.contains(u"--format"_s)
        && !arguments.contains(u"--help"_s) && !arguments.contains(u"-h"_s) && !arguments.contains(u"--version"_s)) {
        const QByteArray ligne = s.sortie.chopped(1);
        if (!ligne.contains('\n'))
            verifier(QJsonDocument::fromJson(ligne).isObject());
    }
    return 0;
}
