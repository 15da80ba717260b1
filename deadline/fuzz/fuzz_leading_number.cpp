// libFuzzer target for the leading-number reading of the day-count box, with
// the rounding that turns it into a period.
#include "dates.h"
#include "fuzz_input.h"

#include <cmath>

using namespace delai;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString t = fuzz::texte(data, size);
    const double v = nombreEnTete(t);
    verifier(std::isfinite(v));
    verifier(v != 0 || !std::signbit(v)); // never "-0" when written

    // The rewrite of the box: the value written the French way, whose own
    // leading number stops at the comma, that is the whole part.
    const QString ecrit = ecrireNombre(v);
    verifier(!ecrit.isEmpty() && !ecrit.contains(u'.'));
    verifier(nombreEnTete(ecrit) == std::trunc(v));
    verifier(lireNombre(ecrit) == v);

    // The box keeps three characters of what is written into it.
    const QString garde = ecrit.left(3);
    (void)nombreEnTete(garde);
    (void)lireNombre(garde);

    const std::optional<int> r = arrondiPair(v);
    if (r) {
        verifier(*r >= -32768 && *r <= 32767);
        verifier(std::fabs(double(*r) - v) <= 0.5);
        if (std::fabs(double(*r) - v) == 0.5)
            verifier(*r % 2 == 0);
    } else {
        verifier(std::fabs(v) > 32767);
    }
    return 0;
}
