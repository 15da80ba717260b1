// libFuzzer target for the wording of a date given as a text, in every form.
#include "dates.h"
#include "fuzz_input.h"
#include "wording.h"

#include <cstring>

using namespace Qt::StringLiterals;
using namespace delai;
using fuzz::verifier;

namespace {

bool chiffresEt(QStringView s, QChar separateur)
{
    int separateurs = 0;
    for (QChar c : s) {
        if (c == separateur)
            ++separateurs;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return separateurs == 2 && !s.startsWith(separateur) && !s.endsWith(separateur);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Four bytes of form number (any int), then the text.
    int fd = 3;
    if (size >= 4) {
        std::memcpy(&fd, data, sizeof fd);
        data += 4;
        size -= 4;
    }
    const QString t = fuzz::texte(data, size);
    const QString mots = convertdate(fd, t);
    const std::optional<QDate> d = lireDate(t);
    verifier(mots.isEmpty() == !d.has_value());
    if (!d)
        return 0;
    verifier(mots == convertdate(fd, *d));
    verifier(mots.size() < 64);
    if (fd == 0)
        verifier(chiffresEt(mots, u'.'));
    else if (fd == 1)
        verifier(chiffresEt(mots, u'/'));
    else if (fd == 3)
        verifier(mots.endsWith(convertdate(2, *d)) && mots.size() > convertdate(2, *d).size());
    else
        verifier(mots == convertdate(2, *d));
    return 0;
}
