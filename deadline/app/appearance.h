#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;
class QStyle;
class QObject;
class QWidget;

// The fixed look of the deadline calculator: the same fonts, palette and style
// on every machine, whatever the desktop theme, so that the layout laid out in
// pixels never clips a caption.
namespace delai {

// 8.25 pt and 9.75 pt at the 96 dpi that 15 twips a pixel implies: 11 and 13 px.
QFont policeFenetre(); // bold, the window's own font
QFont policeNormale(); // regular, options, list, legends
QFont policeGrande();  // bold, the end date

QPalette paletteFixe();

// A Fusion style whose option and check indicators leave the captions the room
// that the layout gives them.
QStyle *creerStyle(QObject *proprietaire);

// Process-wide settings shared by the program and its tools: French locale,
// Qt's own French translations, the fixed style and palette.
void preparerApplication(QApplication &application);

// Places a window in the middle of its screen's available area.
void centrer(QWidget &fenetre);

} // namespace delai
