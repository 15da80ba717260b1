#pragma once

#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStyle>

class QApplication;
class QObject;

// The fixed look of the windows: the same fonts, palette and style on every
// machine, whatever the desktop theme, so that a layout given in pixels never
// clips a caption.
namespace talvanie {

// The version label both windows show: "v. 1.0.3", from the project's version.
QString texteVersion();

// What one window's look has of its own: how its glyphs are hinted and the
// metrics it fixes in the Fusion style. The rest is the same for both.
struct Apparence {
    struct Metrique {
        QStyle::PixelMetric quoi;
        int pixels;
    };

    QFont::HintingPreference lissage = QFont::PreferDefaultHinting;
    QList<Metrique> metriques;
    // The family of the window's fonts, built into the program
    // (preparerApplication loads it, and no other): Liberation Sans or Cantarell.
    QString famille = QStringLiteral("Liberation Sans");

    // 8.25 pt and 9.75 pt at the 96 dpi that 15 twips a pixel implies: 11
    // and 13 px.
    QFont policeFenetre() const; // 8.25 bold, the window's own font
    QFont policeNormale() const; // 8.25 regular
    QFont policeGrande() const;  // 9.75 bold

    // Fusion with the metrics above, a child of `proprietaire` (none: the
    // application takes it when it is set as the application's style).
    QStyle *creerStyle(QObject *proprietaire) const;

    // Process-wide settings: French locale, Qt's own French texts (the text
    // boxes' context menu, standard buttons), this style, the fixed palette
    // and the regular font.
    void preparerApplication(QApplication &application) const;
};

// The grey palette of both windows, with a navy selection.
QPalette paletteFixe();

} // namespace talvanie
