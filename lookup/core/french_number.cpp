#include "french_number.h"

#include <QLocale>

#include <cmath>

namespace dravin {

std::optional<double> nombreFrancais(QStringView texte)
{
    static const QLocale francais(QLocale::French, QLocale::France);
    bool ok = false;
    const double valeur = francais.toDouble(texte.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return valeur;
}

std::optional<qint32> entierFrancais(QStringView texte)
{
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (t[0] == u'+' || t[0] == u'-')
        ++i;
    qsizetype chiffres = 0, virgules = 0;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] >= u'0' && t[j] <= u'9')
            ++chiffres;
        else if (t[j] == u',' && virgules == 0)
            ++virgules;
        else
            return std::nullopt;
    }
    if (chiffres == 0)
        return std::nullopt;
    const std::optional<double> d = nombreFrancais(t);
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    const double r = std::nearbyint(*d); // the default rounding mode is half to even
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(r);
}

} // namespace dravin
