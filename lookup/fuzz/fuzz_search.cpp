// libFuzzer target for the search with whatever is typed or pasted into the
// two boxes, on a small valid base, and for the name keys and order it relies
// on.
// Input: one byte that splits the rest in two, then the text (UTF-16 code
// units when the byte is odd, else UTF-8): the postal-code box, then the
// commune box.
#include "base_builder.h"
#include "database.h"
#include "fuzz_base.h"
#include "name_key.h"
#include "name_order.h"
#include "search.h"

#include <QDir>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

QString texte(const uint8_t *data, size_t size, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString t(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(t.data(), data, (size / 2) * 2);
    return t;
}

int signe(int v) { return (v > 0) - (v < 0); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool utf16 = data[0] & 1;
    const size_t coupe = std::min<size_t>(size - 1, data[0] >> 1);
    const QString code = texte(data + 1, coupe, utf16);
    const QString commune = texte(data + 1 + coupe, size - 1 - coupe, utf16);

    // The name order: a total order that ignores case and nothing else.
    const int ab = comparerNoms(code, commune), ba = comparerNoms(commune, code);
    verifier(signe(ab) == -signe(ba));
    verifier(comparerNoms(code, code) == 0);
    // Lone surrogates all weigh as U+FFFD; stored names and searched texts never hold one.
    if (code.isValidUtf16() && commune.isValidUtf16())
        verifier((ab == 0) == (majuscules(code) == majuscules(commune)));
    // The lists show the keys' order, numbers read as numbers, wherever the
    // keys differ; a name that a typed key does not match sends a leaping
    // walk of the index, in the stored keys' byte order, further on.
    const QByteArray ka = cleTri(code), kb = cleTri(commune);
    if (ka != kb)
        verifier(signe(QByteArrayView(cleTriNombres(ka)).compare(cleTriNombres(kb))) == signe(ab));
    if (const QByteArray k = cleRecherche(commune); !correspond(ka, k)) {
        const std::optional<QByteArray> suivante = cleSuivante(ka, k);
        verifier(!suivante || *suivante > ka);
    }

    // The search finds every row that begins with the text, and only those.
    const talvanie::Resultat<Recherche> resultat = rechercher(baseDeFuzz(), code, commune);
    verifier(resultat.ok());
    const Recherche &r = *resultat;
    qsizetype attendus = 0;
    if (!code.isEmpty()) {
        verifier(r.balayage == Balayage::Code);
        for (const Commune &c : communesDeFuzz())
            attendus += code.isValidUtf16() && c.dravinal.startsWith(code);
        for (const LigneTrouvee &l : r.lignes)
            verifier(l.texte.startsWith(code));
    } else if (!commune.isEmpty()) {
        verifier(r.balayage == Balayage::Commune);
        // A text as typed matches the name a line is found by, whatever the
        // case, accents and separators, read as the base writes its names.
        const QList<QByteArray> cles = clesCommune(commune);
        const auto trouve = [&](const QString &nom) {
            const QByteArray cle = cleTri(nom);
            return std::any_of(cles.cbegin(), cles.cend(), [&](const QByteArray &k) { return correspond(cle, k); });
        };
        for (const Commune &c : communesDeFuzz())
            attendus += commune.isValidUtf16() && !cles.front().isEmpty() && trouve(c.ville);
        // Each line is one of the base's, found by its own name.
        for (const LigneTrouvee &l : r.lignes)
            verifier(std::any_of(communesDeFuzz().cbegin(), communesDeFuzz().cend(), [&](const Commune &c) {
                return c.dravinal + u' ' + nomAffiche(c) == l.texte && trouve(c.ville);
            }));
    } else {
        verifier(r.balayage == Balayage::Aucun);
    }
    verifier(r.lignes.size() == attendus);
    return 0;
}
