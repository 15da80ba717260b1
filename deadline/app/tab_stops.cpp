#include "tab_stops.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace delai {

qreal pasTabulation(const QFontMetricsF &metriques) { return 8.0 * metriques.averageCharWidth(); }

namespace {

// Hands each piece of the line to `morceau` with its offset; returns the end
// of the last piece.
template <typename Morceau>
qreal parcourirLigne(const QFontMetricsF &metriques, const QString &ligne, qreal pas, Morceau &&morceau)
{
    qreal x = 0.0;
    const QStringList morceaux = ligne.split(u'\t');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i > 0)
            x = (std::floor(x / pas) + 1.0) * pas;
        const QString &texte = morceaux.at(i);
        if (!texte.isEmpty()) {
            morceau(x, texte);
            x += metriques.horizontalAdvance(texte);
        }
    }
    return x;
}

} // namespace

void dessinerLigneTabulee(QPainter &peintre, QPointF origine, const QString &ligne, qreal pas)
{
    parcourirLigne(QFontMetricsF(peintre.font()), ligne, pas, [&](qreal x, const QString &texte) {
        peintre.drawText(QPointF(origine.x() + x, origine.y()), texte);
    });
}

qreal largeurLigneTabulee(const QFontMetricsF &metriques, const QString &ligne, qreal pas)
{
    return parcourirLigne(metriques, ligne, pas, [](qreal, const QString &) {});
}

} // namespace delai
