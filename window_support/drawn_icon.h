#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

#include "result.h"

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

// `faites`, when given, is the folder of the program's resources that holds
// the pictures drawn when the program was built (ecrirePicturesFaites): a
// picture found there is read, not drawn again; one that is not is drawn.
QIcon iconeDessinee(DessinIcone dessin, const QList<PictureIcone> &pictures, const QString &faites = {});

// Pictures made at build time: an icon to draw, its pictures, and the folder
// of the program's resources that will hold them (":/pictures/delai").
struct IconeAFaire {
    QString faites;
    DessinIcone dessin;
    QList<PictureIcone> pictures;
};

// Draws every picture of each icon into `dossier` as its pixels are in
// memory, and writes the resource collection file `dossier/nom.qrc` that puts
// them under their icon's folder, for rcc. A program then shows its icons at
// every size and scale without drawing one.
Resultat<Fait> ecrirePicturesFaites(const QString &dossier, const QString &nom, const QList<IconeAFaire> &icones);

// The picture of `faites` made for `p`, when the program carries it whole.
std::optional<QPixmap> pictureFaite(const QString &faites, const PictureIcone &p);

} // namespace talvanie
