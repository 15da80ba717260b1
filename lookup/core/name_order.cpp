#include "name_order.h"

#include "name_key.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace dravin {

namespace {

const QLocale &francais()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

int signe(int v) { return (v > 0) - (v < 0); }

} // namespace

QString majuscules(QStringView texte) { return francais().toUpper(texte.toString()); }

int comparerNoms(QStringView a, QStringView b)
{
    if (const int cles = signe(QByteArrayView(cleTriNombres(cleTri(a))).compare(cleTriNombres(cleTri(b)))); cles != 0)
        return cles;
    return signe(majuscules(a).compare(majuscules(b)));
}

QList<qsizetype> ordreListe(const QStringList &lignes)
{
    std::vector<QByteArray> cles;
    cles.reserve(size_t(lignes.size()));
    for (const QString &ligne : lignes)
        cles.push_back(cleTriNombres(cleTri(ligne)));
    QList<qsizetype> ordre(lignes.size());
    std::iota(ordre.begin(), ordre.end(), qsizetype(0));
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype a, qsizetype b) {
        const int c = QByteArrayView(cles[size_t(a)]).compare(cles[size_t(b)]);
        // Equal keys are rare: only then are the capitals looked at.
        return c != 0 ? c < 0 : majuscules(lignes[a]).compare(majuscules(lignes[b])) < 0;
    });
    return ordre;
}

} // namespace dravin
