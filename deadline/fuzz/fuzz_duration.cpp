// libFuzzer target for the reading of a period as typed: one to three parts,
// each a French number then an optional unit of days, months or years, with or
// without spaces, the larger units first ("1 mois et 15 jours", "1m15j").
#include "fuzz_input.h"
#include "months.h"

#include <QRegularExpression>

using namespace delai;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString t = fuzz::texte(data, size);
    const auto d = lireDuree(t);
    if (!d) {
        // Only an unknown unit names a word, and one of the text's.
        verifier((d.erreur().defaut == DefautDuree::UniteInconnue) == !d.erreur().mot.isEmpty());
        verifier(t.contains(d.erreur().mot));
        return 0;
    }
    // What reads as a period is not empty; a part before the last is of a
    // larger unit than the last.
    verifier(!t.isEmpty());
    verifier(d->ans == 0 || d->unite != Unite::Ans);
    verifier(d->mois == 0 || d->unite == Unite::Jours);
    if (!dureeAdmise(*d))
        return 0;
    verifier(d->nombre >= 0 && d->mois >= 0 && d->ans >= 0);
    // An admitted period in words, of one unit or several ("1 mois et 15
    // jours"), reads back as itself.
    const QString mots = dureeEnLettres(*d);
    verifier(!mots.isEmpty());
    verifier(dureeComposee(*d) == mots.contains(u" et "));
    const auto relue = lireDuree(mots);
    verifier(relue && *relue == *d);
    return 0;
}
