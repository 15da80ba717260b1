// libFuzzer target for the French number test, reading and writing.
#include "dates.h"
#include "fuzz_input.h"

#include <cmath>
#include <cstring>

using namespace delai;
using fuzz::verifier;

namespace {

// A written number: an optional minus, digits, at most one comma followed by
// digits; never a full stop, a blank or "-0".
bool bienEcrit(const QString &s)
{
    if (s.isEmpty() || s == u"-0")
        return false;
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    bool virgule = false, chiffre = false;
    for (; i < s.size(); ++i) {
        if (s[i] == u',') {
            if (virgule || !chiffre)
                return false;
            virgule = true;
            chiffre = false;
        } else if (s[i] >= u'0' && s[i] <= u'9') {
            chiffre = true;
        } else {
            return false;
        }
    }
    return chiffre;
}

// Whatever the value, its written form is a French number that reads back
// to the very same value.
void allerRetour(double v)
{
    const QString s = ecrireNombre(v);
    if (!std::isfinite(v)) {
        verifier(s.isEmpty());
        return;
    }
    verifier(bienEcrit(s));
    const std::optional<double> relu = lireNombre(s);
    verifier(relu.has_value() && *relu == v);
    verifier(estNombre(s));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first eight bytes also give a double of any bit pattern.
    if (size >= 9) {
        double v;
        std::memcpy(&v, data + 1, sizeof v);
        allerRetour(v);
    }

    const QString t = fuzz::texte(data, size);
    const std::optional<double> v = lireNombre(t);
    verifier(estNombre(t) == v.has_value());
    if (!v)
        return 0;
    verifier(std::isfinite(*v));
    // A French number has no full stop and no exponent.
    verifier(!t.contains(u'.') && !t.contains(u'e') && !t.contains(u'E'));
    allerRetour(*v);

    const std::optional<int> r = arrondiPair(*v);
    if (r) {
        verifier(*r >= -32768 && *r <= 32767);
        verifier(std::fabs(double(*r) - *v) <= 0.5);
    } else {
        verifier(std::fabs(*v) > 32767);
    }
    return 0;
}
