#pragma once

#include <QFont>
#include <QPalette>

class QApplication;
class QObject;
class QStyle;

// The fixed look of the lookup window: the same fonts, palette and style on
// every machine, whatever the desktop theme, so that a layout given in pixels
// never clips a caption.
namespace dravin {

// 8.25 pt and 9.75 pt at the 96 dpi that 15 twips a pixel implies: 11 and 13 px.
QFont policeFenetre(); // 8.25 bold: the window's own font
QFont policeNormale(); // 8.25 regular
QFont policeQuitter(); // 9.75 bold

QPalette paletteFixe();
QStyle *creerStyle(QObject *proprietaire);

// Process-wide settings: French locale, Qt's own French texts, the fixed
// style, palette and font.
void preparerApplication(QApplication &application);

} // namespace dravin
