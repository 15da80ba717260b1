#include "search.h"

#include "database.h"
#include "french_number.h"
#include "name_order.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace dravin {

QString ligneResultat(const QString &dravinal, const QString &ville)
{
    QString ligne;
    ligne.reserve(dravinal.size() + 1 + ville.size());
    ligne += dravinal;
    ligne += u' ';
    ligne += ville;
    return ligne;
}

namespace {

// The line straight from the stored bytes: one conversion, one allocation.
QString ligneOctets(QByteArrayView dravinal, QByteArrayView ville)
{
    QVarLengthArray<char, 256> octets;
    octets.append(dravinal.data(), dravinal.size());
    octets.append(' ');
    octets.append(ville.data(), ville.size());
    return QString::fromUtf8(octets.constData(), octets.size());
}

} // namespace

Recherche rechercher(Base &base, QStringView code, QStringView commune)
{
    Recherche r;
    // Stored texts are whole characters: a typed text that is not (a lone
    // surrogate) begins none of them. Compared as UTF-8, "begins with" means
    // the same as on the characters.
    const auto parcourir = [&](Index index, QStringView cle, const QString &debut) {
        if (!debut.isValidUtf16())
            return;
        const QByteArray attendu = debut.toUtf8();
        r.erreur = base.parcourirOctets(index, cle.toUtf8(), [&](QByteArrayView dravinal, QByteArrayView ville) {
            if (!(index == Index::Idravinal ? dravinal : ville).startsWith(attendu))
                return false;
            r.lignes.append(ligneOctets(dravinal, ville));
            return true;
        });
    };
    if (!code.isEmpty()) {
        r.balayage = Balayage::Code;
        parcourir(Index::Idravinal, code, code.toString());
    } else if (!commune.isEmpty()) {
        r.balayage = Balayage::Commune;
        // The seek takes the text as typed (the name order ignores case); the
        // walk compares with the capitals exactly.
        parcourir(Index::Iville, commune, majuscules(commune));
    }
    return r;
}

bool estNumerique(QStringView texte)
{
    // Wider than the reading of a number in the host's settings
    // (entierFrancais): whatever the French locale reads passes, an exponent
    // or a group separator too, and a text of digits however long.
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return texte.isEmpty();
    bool chiffres = true;
    for (QChar c : t)
        chiffres = chiffres && c >= u'0' && c <= u'9';
    return chiffres || nombreFrancais(t).has_value();
}

QString texteCompteur(qsizetype nombre)
{
    return QString::number(nombre) + (nombre > 1 ? u" communes"_s : u" commune"_s);
}

QStringList listeTriee(QStringList lignes)
{
    // Each key once, rather than two upper-casings a comparison.
    std::vector<std::pair<CleNom, qsizetype>> cles;
    cles.reserve(lignes.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        cles.emplace_back(cleNom(lignes.at(i)), i);
    std::stable_sort(cles.begin(), cles.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList triee;
    triee.reserve(lignes.size());
    for (const auto &cle : cles)
        triee.append(std::move(lignes[cle.second]));
    return triee;
}

qsizetype placeTriee(const QStringList &triee, const QString &ligne)
{
    return std::upper_bound(triee.begin(), triee.end(), ligne, avantDansListe) - triee.begin();
}

} // namespace dravin
