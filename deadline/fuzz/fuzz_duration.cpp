// libFuzzer target for the reading of a period as typed: a French number, then
// an optional unit of days, months or years, with or without spaces.
#include "fuzz_input.h"
#include "months.h"

#include <QRegularExpression>

using namespace delai;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString t = fuzz::texte(data, size);
    const std::optional<Duree> d = lireDuree(t);
    if (!d)
        return 0;
    // What reads as a period begins with what is no letter, and is at most a
    // unit word after it.
    verifier(!t.isEmpty());
    if (!dureeAdmise(*d))
        return 0;
    verifier(d->nombre >= 0);
    // An admitted period in words reads back as itself.
    const QString mots = dureeEnLettres(*d);
    verifier(!mots.isEmpty());
    verifier(lireDuree(mots) == d);
    return 0;
}
