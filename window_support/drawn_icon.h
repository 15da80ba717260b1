#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <functional>

// An icon drawn in code, picture by picture, only when something asks for
// it: a window icon for the platform's title bar or task bar under a desktop
// (never for a window shown offscreen), a button's picture at the scale and
// in the mode it is shown. The icon is the one that would hold every picture
// drawn beforehand (QIcon::addPixmap in the order given), size for size and
// mode for mode: a request of a picture's size, scale and mode is that
// picture, drawn then; any other is answered from all the pictures, drawn at
// the first such request.
namespace talvanie {

// One picture: the design drawn `taille` pixels at `echelle` device pixels a
// pixel (a picture of taille * echelle device pixels), for the icon's `mode`.
struct PictureIcone {
    QSize taille;
    qreal echelle = 1.0;
    QIcon::Mode mode = QIcon::Normal;
};

using DessinIcone = std::function<QPixmap(const PictureIcone &)>;

QIcon iconeDessinee(DessinIcone dessin, const QList<PictureIcone> &pictures);

} // namespace talvanie
