// libFuzzer target for the reader of address files and the check of their
// rows, on a small valid base: whatever bytes a file holds, the reader hands
// every one of them over once, in order, and the check ends, written or with
// a French message. The simple keys of commune texts are the search's.
// Input: one byte of options (bit 0: the separator forced to ";"; bit 1:
// Windows-1252 forced; bits 2 to 7: the size of the pieces the input comes
// in, 0 for all at once), then the file.
#include "address_check.h"
#include "address_file.h"
#include "base_builder.h"
#include "database.h"
#include "fuzz_base.h"
#include "name_key.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

Verificateur &verificateur()
{
    static Verificateur *v = [] {
        auto lu = Verificateur::lire(baseDeFuzz());
        if (!lu)
            std::abort();
        return new Verificateur(std::move(*lu));
    }();
    return *v;
}

LecteurCsv::Source source(const uint8_t *data, size_t size, qint64 pas)
{
    return [data, size, pas, lu = size_t(0)](char *tampon, qint64 taille) mutable -> qint64 {
        qint64 n = std::min<qint64>(taille, qint64(size - lu));
        if (pas > 0)
            n = std::min(n, pas);
        std::memcpy(tampon, data + lu, size_t(n));
        lu += size_t(n);
        return n;
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    ++data;
    --size;
    const std::optional<char> separateur = options & 1 ? std::optional<char>(';') : std::nullopt;
    const std::optional<Encodage> encodage = options & 2 ? std::optional(Encodage::Windows1252) : std::nullopt;
    const qint64 pas = options >> 2;

    // Every byte once, in order.
    {
        LecteurCsv lecteur(source(data, size, pas));
        if (lecteur.commencer(separateur, encodage)) {
            QByteArray relu;
            LigneCsv ligne;
            for (auto lue = lecteur.lire(ligne); lue && *lue; lue = lecteur.lire(ligne)) {
                verifier(ligne.corps.size() <= tailleMaxLigne);
                verifier(!ligne.suite || (ligne.illisible && ligne.fin.isEmpty()));
                std::string valeur;
                for (qsizetype i = 0; i < ligne.nombreChamps(); ++i) {
                    const auto &c = ligne.champs[size_t(i)];
                    verifier(c.debut >= 0 && c.longueur >= 0 && c.debut + c.longueur <= ligne.corps.size());
                    ligne.champ(i, valeur);
                }
                relu += ligne.corps.toByteArray();
                relu += ligne.fin.toByteArray();
            }
            verifier(relu == QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
        }
    }

    // The check of the whole file.
    qint64 ecrits = 0;
    OptionsVerification o;
    o.separateur = separateur;
    o.encodage = encodage;
    const auto bilan = verifierFichier(
        verificateur(), source(data, size, pas),
        [&ecrits](QByteArrayView b) {
            ecrits += b.size();
            return true;
        },
        o);
    verifier(bilan ? ecrits >= qint64(size) : !bilan.erreur().message.isEmpty());

    // A commune text's simple key, when there is one, is its search key.
    const QByteArrayView texte(reinterpret_cast<const char *>(data), qsizetype(std::min<size_t>(size, 200)));
    for (const Encodage e : {Encodage::Utf8, Encodage::Windows1252}) {
        std::string cle;
        if (cleCommuneSimple(texte, e, cle)) {
            QByteArray attendue = cleRecherche(decoder(texte, e));
            if (attendue.endsWith(' '))
                attendue.chop(1);
            verifier(QByteArray::fromStdString(cle) == attendue);
        }
    }
    return 0;
}
