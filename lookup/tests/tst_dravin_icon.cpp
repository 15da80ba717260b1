#include "icon_check.h"
#include "images.h"
#include "lookup_window.h"

#include <QApplication>

// dravin's window icon: each size is the design drawn at that size.
class TstDravinIcon : public QObject
{
    Q_OBJECT

    static QImage dessin(int taille) { return dravin::dessinerIcone(taille).toImage(); }

private Q_SLOTS:
    // Drawn as in the program: its fonts, style and palette.
    void initTestCase() { dravin::preparerApplication(*qApp); }

    void drawn_at_each_size_data() { lignesDesTaillesIcone(); }
    void drawn_at_each_size()
    {
        QFETCH(int, taille);
        verifierDessinALaTaille(dessin, taille);
    }
    void a_crop_is_told_apart() { verifierCoinRefuse(dessin); }
    void window_icon_holds_every_size() { verifierIconeFenetre(dravin::iconeFenetre()); }
    // The program carries every picture of its icons, as drawn.
    void icons_made_at_build_time()
    {
#ifdef Q_OS_WIN
        QSKIP("The Windows programs draw their icons when asked for");
#endif
        verifierPicturesFaites(dravin::iconesAFaire());
    }
    // Read or drawn when asked for, the window icon is the one of every size,
    // 1x and 2x up to 64 px, drawn beforehand.
    void window_icon_as_drawn_beforehand()
    {
        QList<talvanie::PictureIcone> pictures;
        for (const int taille : talvanie::taillesIcone) {
            pictures.append({QSize(taille, taille), 1.0});
            if (taille <= 64)
                pictures.append({QSize(taille, taille), 2.0});
        }
        verifierIconeCommeAvant(
            dravin::iconeFenetre(),
            iconeDessineeAvant(
                [](const talvanie::PictureIcone &p) { return dravin::dessinerIcone(p.taille.width(), p.echelle); },
                pictures));
    }
};

QTEST_MAIN(TstDravinIcon)
#include "tst_dravin_icon.moc"
