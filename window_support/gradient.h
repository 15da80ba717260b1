#pragma once

#include <QColor>

#include <functional>

class QPainter;
class QRect;

namespace talvanie {

// A count of halves as a whole number, a half going to the even neighbour:
// 5 halves are 2, 7 halves 4. For counts of 0 and more.
constexpr int moitieAuPair(int demis)
{
    const int bas = demis / 2;
    return demis % 2 == 0 || bas % 2 == 0 ? bas : bas + 1;
}

// The background of the windows: 256 bands over 512 units of the height of
// `zone`, two units each, across its full width; band `i` (0 at the top to
// 255) in couleur(i). A band's edges are rounded to the nearest pixel, a
// band thinner than a pixel is not drawn.
void peindreBandes(QPainter &peintre, const QRect &zone, const std::function<QColor(int)> &couleur);

} // namespace talvanie
