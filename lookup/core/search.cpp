#include "search.h"

#include "database.h"
#include "french_number.h"
#include "name_key.h"
#include "name_order.h"

#include <QHash>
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

// Department numbers repeat from line to line: one text for each, shared.
class Numeros
{
public:
    QString texte(QByteArrayView octets)
    {
        if (octets.size() > 3)
            return QString::fromUtf8(octets);
        quint32 cle = quint32(octets.size());
        for (char c : octets)
            cle = (cle << 8) | quint8(c);
        auto it = m_textes.find(cle);
        if (it == m_textes.end())
            it = m_textes.insert(cle, QString::fromUtf8(octets));
        return *it;
    }

private:
    QHash<quint32, QString> m_textes;
};

} // namespace

Recherche rechercher(Base &base, QStringView code, QStringView commune)
{
    Recherche r;
    Numeros numeros;
    const auto parcourir = [&](Index index, QStringView texte, const QByteArray &debut) {
        // Stored texts are whole characters: a typed text that is not (a lone
        // surrogate) begins none of them.
        if (!texte.isValidUtf16() || debut.isEmpty())
            return;
        r.erreur = base.parcourirOctets(index, debut, [&](const LigneOctets &l) {
            r.lignes.append(ligneOctets(l.dravinal, l.ville));
            r.departements.append(numeros.texte(l.nodepartement));
            return true;
        });
    };
    if (!code.isEmpty()) {
        r.balayage = Balayage::Code;
        // Compared as UTF-8, "begins with" means the same as on the characters.
        parcourir(Index::Idravinal, code, code.toUtf8());
    } else if (!commune.isEmpty()) {
        r.balayage = Balayage::Commune;
        parcourir(Index::Iville, commune, cleRecherche(commune));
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
    QStringList triee;
    triee.reserve(lignes.size());
    for (qsizetype i : ordreListe(lignes))
        triee.append(std::move(lignes[i]));
    return triee;
}

void trier(Recherche &r)
{
    QStringList lignes, departements;
    lignes.reserve(r.lignes.size());
    departements.reserve(r.departements.size());
    for (qsizetype i : ordreListe(r.lignes)) {
        lignes.append(std::move(r.lignes[i]));
        departements.append(std::move(r.departements[i]));
    }
    r.lignes = std::move(lignes);
    r.departements = std::move(departements);
}

qsizetype placeTriee(const QStringList &triee, const QString &ligne)
{
    return std::upper_bound(triee.begin(), triee.end(), ligne, avantDansListe) - triee.begin();
}

} // namespace dravin
