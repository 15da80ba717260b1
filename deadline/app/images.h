#pragma once

#include "drawn_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

// The window's pictures, drawn in code at their fixed size in pixels. Each
// icon holds a 1x and a 2x rendering, so buttons stay crisp at 200 % scaling.
namespace delai {

enum class Image {
    CroixRouge,   // arret: a red X with a grey shadow
    Calculatrice, // calculatrice: a turquoise pocket calculator
    Imprimante,   // Imprimer: a small printer with a sheet of paper
    Calcd2,       // inversercalcul, forward mode: Intervalle, arrow, Dates
    Calcd1,       // inversercalcul, inverse mode: Dates, arrow, Intervalle
    Fl1,          // calcul, forward mode: triangle pointing down, in relief
    Fl2,          // calcul, inverse mode: triangle pointing up, in relief
    IconeFenetre, // a calculator beside a calendar leaf (drawn on 32 x 32)
};

QSize tailleImage(Image image);
QPixmap dessinerImage(Image image, qreal echelle = 1.0);
// The picture of a disabled button where it has one of its own (calcul's
// triangles, flat and faint); a null pixmap where Qt's greying will do.
QPixmap dessinerImageInactive(Image image, qreal echelle = 1.0);
bool aUneImageInactive(Image image);
QIcon iconeImage(Image image);

// The window icon drawn at `taille` pixels a side: the 32 x 32 design at that
// size, never a crop of it.
QImage dessinerIcone(int taille);

// The window icon at the usual icon sizes (taillesIcone).
QIcon iconeFenetre();

// The icons above, window's and buttons', as delai-icons --pictures makes
// them at build time; the program reads them (iconeImage, iconeFenetre)
// where it carries them, and draws them otherwise.
QList<talvanie::IconeAFaire> iconesAFaire();

} // namespace delai
