#include "deadline_window.h"
#include "icon_check.h"
#include "images.h"

#include <QApplication>

// delai's window icon: each size is the design drawn at that size.
class TstDelaiIcon : public QObject
{
    Q_OBJECT

    static QImage dessin(int taille) { return delai::dessinerIcone(taille); }

private Q_SLOTS:
    // Drawn as in the program: its fonts, style and palette.
    void initTestCase() { delai::preparerApplication(*qApp); }

    void drawn_at_each_size_data() { lignesDesTaillesIcone(); }
    void drawn_at_each_size()
    {
        QFETCH(int, taille);
        verifierDessinALaTaille(dessin, taille);
    }
    void a_crop_is_told_apart() { verifierCoinRefuse(dessin); }
    void window_icon_holds_every_size() { verifierIconeFenetre(delai::iconeFenetre()); }
    // The program carries every picture of its icons, as drawn.
    void icons_made_at_build_time()
    {
#ifdef Q_OS_WIN
        QSKIP("The Windows programs draw their icons when asked for");
#endif
        verifierPicturesFaites(delai::iconesAFaire());
    }
    // Read or drawn when asked for, the window icon is the one of every size
    // drawn beforehand.
    void window_icon_as_drawn_beforehand()
    {
        QList<talvanie::PictureIcone> pictures;
        for (const int taille : talvanie::taillesIcone)
            pictures.append({QSize(taille, taille), 1.0});
        verifierIconeCommeAvant(delai::iconeFenetre(),
                                iconeDessineeAvant(
                                    [](const talvanie::PictureIcone &p) {
                                        return QPixmap::fromImage(delai::dessinerIcone(p.taille.width()));
                                    },
                                    pictures));
    }

    // The buttons' pictures, drawn when shown: those drawn beforehand at 1x
    // and 2x, with the disabled picture where there is one.
    void button_pictures_as_drawn_beforehand_data()
    {
        QTest::addColumn<delai::Image>("image");
        QTest::newRow("croix_rouge") << delai::Image::CroixRouge;
        QTest::newRow("calcd1") << delai::Image::Calcd1;
        QTest::newRow("calcd2") << delai::Image::Calcd2;
        QTest::newRow("fl1") << delai::Image::Fl1;
        QTest::newRow("fl2") << delai::Image::Fl2;
    }
    void button_pictures_as_drawn_beforehand()
    {
        QFETCH(delai::Image, image);
        QList<talvanie::PictureIcone> pictures;
        for (const qreal echelle : {1.0, 2.0}) {
            pictures.append({delai::tailleImage(image), echelle, QIcon::Normal});
            if (!delai::dessinerImageInactive(image, echelle).isNull())
                pictures.append({delai::tailleImage(image), echelle, QIcon::Disabled});
        }
        const QIcon avant = iconeDessineeAvant(
            [image](const talvanie::PictureIcone &p) {
                return p.mode == QIcon::Disabled ? delai::dessinerImageInactive(image, p.echelle)
                                                 : delai::dessinerImage(image, p.echelle);
            },
            pictures);
        const QSize t = delai::tailleImage(image);
        verifierIconeCommeAvant(delai::iconeImage(image), avant,
                                {t, t - QSize(1, 1), t + QSize(1, 1), t / 2, t * 2, QSize(16, 16)});
    }
};

QTEST_MAIN(TstDelaiIcon)
#include "tst_delai_icon.moc"
