#pragma once

#include <QRect>

// Places and sizes are laid out in twips, 15 to a pixel at 96 dpi, and
// rounded to the nearest pixel. A twips length is never half-way between two
// pixels: 15 is odd.
namespace talvanie {

constexpr int pixels(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((7 - twips) / 15); }

constexpr QRect twips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(pixels(gauche), pixels(haut), pixels(largeur), pixels(hauteur));
}

} // namespace talvanie
