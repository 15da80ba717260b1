#include "gradient.h"

#include <QPainter>
#include <QRect>

namespace talvanie {

void peindreBandes(QPainter &peintre, const QRect &zone, const std::function<QColor(int)> &couleur)
{
    const int h = zone.height();
    for (int i = 0; i < 256; ++i) {
        const int haut = (2 * i * h + 256) / 512;
        const int bas = ((2 * i + 2) * h + 256) / 512;
        if (bas > haut)
            peintre.fillRect(QRect(zone.left(), zone.top() + haut, zone.width(), bas - haut), couleur(i));
    }
}

} // namespace talvanie
