// libFuzzer target for the opening and the search of a damaged postal-code
// base. Input: the bytes of a "dravin.mdb" file (the seeds are small valid
// bases; the fuzzer damages them).
#include "data_sources.h"
#include "database.h"
#include "departments.h"
#include "search.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// One file per process, in memory when the machine has /dev/shm.
const QString &cheminEssai()
{
    static const QString chemin = [] {
        const QString dossier = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
        return u"%1/fuzz_base-%2.mdb"_s.arg(dossier).arg(::getpid());
    }();
    return chemin;
}

bool ecrire(const QString &chemin, const uint8_t *data, size_t size)
{
    std::FILE *f = std::fopen(QFile::encodeName(chemin).constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void chercher(Base &base, const QString &code, const QString &commune)
{
    talvanie::Resultat<Recherche> resultat = rechercher(base, code, commune);
    if (!resultat) {
        verifier(!resultat.erreur().message.isEmpty()); // the damage, in words
        return;
    }
    const Recherche &r = *resultat;
    if (!code.isEmpty())
        verifier(r.balayage == Balayage::Code);
    else if (!commune.isEmpty())
        verifier(r.balayage == Balayage::Commune);
    else
        verifier(r.balayage == Balayage::Aucun && r.lignes.isEmpty());
    for (const LigneTrouvee &ligne : r.lignes) {
        verifier(ligne.texte.contains(u' '));
        if (!code.isEmpty())
            verifier(ligne.texte.startsWith(code));
    }
    // What the window does with the lines: the sorted list, the counter,
    // the department panel of a clicked line.
    // Sorted by the keys the file holds, whatever they are: the same lines,
    // their codes in order.
    Recherche triees = r;
    trier(triees);
    verifier(triees.lignes.size() == r.lignes.size());
    QStringList avant = textes(r.lignes), apres = textes(triees.lignes);
    avant.sort();
    apres.sort();
    verifier(avant == apres);
    if (r.balayage == Balayage::Code)
        verifier(triees.lignes == r.lignes);
    (void)texteCompteur(r.lignes.size());
    for (qsizetype i = 0; i < r.lignes.size() && i < 4; ++i) {
        for (const auto &lu : {panneauDepartement(base, r.lignes[i].texte),
                               panneauDepartement(base, r.lignes[i].texte, r.lignes[i].departement)}) {
            if (lu && *lu)
                verifier((*lu)->prefecture.startsWith(u'(') && (*lu)->prefecture.endsWith(u')'));
            else if (!lu)
                verifier(!lu.erreur().message.isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &chemin = cheminEssai();
    if (!ecrire(chemin, data, size))
        return 0;
    {
        auto ouverture = ouvrirbase(chemin);
        verifier(ouverture || !ouverture.erreur().message.isEmpty());
        if (ouverture) {
            Base &base = *ouverture;
            static const QString codes[] = {u"0"_s, u"13"_s, u"750"_s, u"97"_s, u"2"_s, u"99999"_s};
            for (const QString &code : codes)
                chercher(base, code, {});
            static const QString communes[] = {u"S"_s, u"saint-"_s, u"é"_s,
                                               u"Œ"_s, u"\uFFFD"_s, QString(QChar(0xD800))};
            for (const QString &commune : communes)
                chercher(base, {}, commune);
            chercher(base, {}, {});
            for (const QString &numero : {u"13"_s, u"971"_s, u"2A"_s, QString()})
                (void)base.departement(numero);
            (void)base.departementLigne(u"01000"_s, u"BOURG-EN-BRESSE"_s);
            (void)base.departementCode(u"01000"_s);
            // The version text's list of the data's sources.
            const auto sources = base.sources();
            verifier(sources || !sources.erreur().message.isEmpty());
            verifier(texteDonnees(sources).startsWith(u"Données :"_s));
            // A walk that the caller ends early leaves the cursor reusable.
            int vues = 0;
            (void)base.parcourirOctets(Index::Iville, {}, [&](const LigneOctets &) { return ++vues < 3; });
            verifier(vues <= 3);
            chercher(base, u"01"_s, {});
        }
    }
    ::unlink(QFile::encodeName(chemin).constData());
    return 0;
}
