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
    // Four bytes of form number (any int, most outside the four forms), then the text.
    int fd = 3;
    if (size >= 4) {
        std::memcpy(&fd, data, sizeof fd);
        data += 4;
        size -= 4;
    }
    const QString t = fuzz::texte(data, size);
    const FormeDate forme = static_cast<FormeDate>(fd);
    const QString mots = convertdate(forme, t);
    const std::optional<QDate> d = lireDate(t);
    verifier(mots.isEmpty() == !d.has_value());
    if (!d)
        return 0;
    verifier(mots == convertdate(forme, *d));
    verifier(mots.size() < 64);
    const QString enLettres = convertdate(FormeDate::EnLettres, *d);
    if (forme == FormeDate::Points)
        verifier(chiffresEt(mots, u'.'));
    else if (forme == FormeDate::Barres)
        verifier(chiffresEt(mots, u'/'));
    else if (forme == FormeDate::Complete)
        verifier(mots.endsWith(enLettres) && mots.size() > enLettres.size());
    else
        verifier(mots == enLettres);
    return 0;
}
