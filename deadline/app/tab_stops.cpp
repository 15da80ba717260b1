#include "tab_stops.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace delai {

qreal pasTabulation(const QFontMetricsF &metriques) { return 8.0 * metriques.averageCharWidth(); }

void dessinerLigneTabulee(QPainter &peintre, QPointF origine, const QString &ligne, qreal pas)
{
    const QFontMetricsF metriques(peintre.font());
    qreal x = 0.0;
    const QStringList morceaux = ligne.split(u'\t');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i > 0)
            x = (std::floor(x / pas) + 1.0) * pas;
        const QString &morceau = morceaux.at(i);
        if (!morceau.isEmpty()) {
            peintre.drawText(QPointF(origine.x() + x, origine.y()), morceau);
            x += metriques.horizontalAdvance(morceau);
        }
    }
}

} // namespace delai
