// libFuzzer target for the search with whatever is typed or pasted into the
// two boxes, on a small valid base, and for the name keys and order it relies
// on.
// Input: one byte that splits the rest in two, then the text (UTF-16 code
// units when the byte is odd, else UTF-8): the postal-code box, then the
// commune box.
#include "base_builder.h"
#include "database.h"
#include "name_key.h"
#include "name_order.h"
#include "search.h"

#include <QDir>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const QList<Commune> &communes()
{
    static const QList<Commune> c = {
        {u"01000"_s, u"BOURG-EN-BRESSE"_s, u"01"_s, {}},
        {u"01000"_s, u"SAINT-DENIS-LÈS-BOURG"_s, u"01"_s, {}},
        {u"13001"_s, u"MARSEILLE 1ER ARRONDISSEMENT"_s, u"13"_s, {}},
        {u"20000"_s, u"AJACCIO"_s, u"2A"_s, {}},
        {u"27000"_s, u"EVREUX"_s, u"27"_s, {}},
        {u"27000"_s, u"ÉVREUX"_s, u"27"_s, {}},
        {u"27120"_s, u"ÉZY"_s, u"27"_s, {}},
        {u"27440"_s, u"ÉCOUIS"_s, u"27"_s, {}},
        {u"06360"_s, u"ÈZE"_s, u"06"_s, {}},
        {u"42000"_s, u"SAINT-ÉTIENNE"_s, u"42"_s, {}},
        {u"42100"_s, u"SAINTE-ANNE"_s, u"42"_s, {}},
        {u"85350"_s, u"L'ÎLE-D'YEU"_s, u"85"_s, {}},
        {u"59000"_s, u"LILLE"_s, u"59"_s, {}},
        {u"59000"_s, u"LILLE"_s, u"59"_s, {}},
        {u"75001"_s, u"PARIS 1ER ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"75016"_s, u"PARIS 16E ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"97100"_s, u"BASSE-TERRE"_s, u"971"_s, {}},
        {u"97133"_s, u"SAINT-BARTHÉLEMY"_s, u"977"_s, {}},
        {u"98800"_s, u"NOUMÉA"_s, u"988"_s, {}},
        {u"62000"_s, u"ŒUF-EN-TERNOIS"_s, u"62"_s, {}},
        {u"68000"_s, u"COLMAR"_s, u"68"_s, {}},
        {u"67000"_s, u"STRASBOURG"_s, u"67"_s, {}},
        {u"80000"_s, u"AMIENS"_s, u"80"_s, {}},
        {u"80100"_s, u"ABBEVILLE"_s, u"80"_s, {}},
        {u"02000"_s, u"LAON"_s, u"02"_s, {}},
        {u"02100"_s, u"SAINT-QUENTIN"_s, u"02"_s, {}},
        {u"04000"_s, u"DIGNE-LES-BAINS"_s, u"04"_s, {}},
        {u"09000"_s, u"FOIX"_s, u"09"_s, {}},
        {u"52220"_s, u"MONTIER-EN-DER"_s, u"52"_s, u"LA PORTE DU DER"_s},
        {u"94390"_s, u"PARAY-VIEILLE-POSTE"_s, u"91"_s, {}},
        {u"02600"_s, u"CŒUVRES-ET-VALSERY"_s, u"02"_s, {}},
        {u"95290"_s, u"L'ISLE-ADAM"_s, u"95"_s, {}},
        {u"13460"_s, u"SAINTES-MARIES-DE-LA-MER"_s, u"13"_s, {}},
    };
    return c;
}

Base &base()
{
    static Base *b = [] {
        const QString dossier = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
        const QString chemin = u"%1/fuzz_recherche-%2.mdb"_s.arg(dossier).arg(::getpid());
        const QList<Departement> deps = {{u"01"_s, u"AIN"_s, u"BOURG-EN-BRESSE"_s}};
        if (!ecrireBase(chemin, communes(), deps))
            std::abort();
        auto o = ouvrirbase(chemin);
        ::unlink(QFile::encodeName(chemin).constData()); // the open base keeps it
        if (!o)
            std::abort();
        return new Base(std::move(*o));
    }();
    return *b;
}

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
    // The index orders the stored keys byte by byte: the same order wherever
    // the keys differ; a text's key for matching begins its sort key.
    const QByteArray ka = cleTri(code), kb = cleTri(commune);
    if (ka != kb)
        verifier(signe(QByteArrayView(ka).compare(kb)) == signe(ab));
    verifier(ka.startsWith(cleRecherche(code) + '\0'));

    // The search finds every row that begins with the text, and only those.
    const talvanie::Resultat<Recherche> resultat = rechercher(base(), code, commune);
    verifier(resultat.ok());
    const Recherche &r = *resultat;
    qsizetype attendus = 0;
    if (!code.isEmpty()) {
        verifier(r.balayage == Balayage::Code);
        for (const Commune &c : communes())
            attendus += code.isValidUtf16() && c.dravinal.startsWith(code);
        for (const LigneTrouvee &l : r.lignes)
            verifier(l.texte.startsWith(code));
    } else if (!commune.isEmpty()) {
        verifier(r.balayage == Balayage::Commune);
        // A text as typed matches the name a line is found by, whatever the
        // case, accents and separators.
        const QByteArray debut = cleRecherche(commune);
        for (const Commune &c : communes())
            attendus += commune.isValidUtf16() && !debut.isEmpty() && correspond(cleTri(c.ville), debut);
        for (const LigneTrouvee &l : r.lignes)
            verifier(correspond(cleTri(l.texte.mid(6)), debut));
    } else {
        verifier(r.balayage == Balayage::Aucun);
    }
    verifier(r.lignes.size() == attendus);
    return 0;
}
