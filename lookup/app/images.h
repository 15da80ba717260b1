#pragma once

#include "drawn_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// The window's pictures, drawn in code. Each is drawn at the device pixel
// ratio it is shown at, so that it stays crisp at 200 % scaling.
namespace dravin {

// The window icon: an envelope and a red map pin.
// Drawn for any size; the window carries taillesIcone, 1x and 2x up to 64.
QPixmap dessinerIcone(int taille, qreal echelle = 1.0);
QIcon iconeFenetre();
// The window icon as dravin-icons --pictures makes it at build time; the
// program reads its pictures (iconeFenetre) where it carries them, and draws
// them otherwise.
QList<talvanie::IconeAFaire> iconesAFaire();

// The 14 x 14 picture beside the quit button: a door with a red arrow leaving it.
inline constexpr int tailleSortie = 14;
QPixmap dessinerSortie(qreal echelle = 1.0);

// A picture holder that draws its picture at its own device pixel ratio,
// over its background colour when it has one (autoFillBackground).
class Image final : public QWidget
{
public:
    using Dessin = QPixmap (*)(qreal echelle);
    Image(Dessin dessin, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Dessin m_dessin;
};

} // namespace dravin
