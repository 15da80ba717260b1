// libFuzzer target for the date reader: any text, any "today".
#include "dates.h"
#include "fuzz_input.h"
#include "wording.h"

using namespace delai;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fixed "today", so that a finding replays; the date reader takes the
    // year from it for "5/3".
    static const QDate aujourdhui(2003, 3, 1);
    const QString t = fuzz::texte(data, size);

    const std::optional<QDate> d = lireDate(t, aujourdhui);
    verifier(estDate(t, aujourdhui) == d.has_value());

    // Without a today only the texts that carry their year can read, and
    // they read the same.
    const std::optional<QDate> sansAujourdhui = lireDate(t, QDate());
    verifier(!sansAujourdhui || sansAujourdhui == d);

    if (!d)
        return 0;
    verifier(dansCalendrier(*d));

    // An accepted date is worded, and its written forms read back to it.
    verifier(!convertdate(FormeDate::Complete, *d).isEmpty());
    const QString courte = dateCourte(*d);
    verifier(courte.size() == 10);
    verifier(lireDate(courte, aujourdhui) == d);
    if (d->year() >= 1000) {
        for (FormeDate forme : {FormeDate::Points, FormeDate::Barres, FormeDate::EnLettres})
            verifier(lireDate(convertdate(forme, *d), aujourdhui) == d);
    }
    // Blanks around the text change nothing.
    verifier(lireDate(u' ' + t + u'\t', aujourdhui) == d);
    return 0;
}
