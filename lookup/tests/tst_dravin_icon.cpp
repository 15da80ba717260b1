#include "icon_check.h"
#include "images.h"

#include <QApplication>

// dravin's window icon: each size is the design drawn at that size.
class TstDravinIcon : public QObject
{
    Q_OBJECT

    static QImage dessin(int taille) { return dravin::dessinerIcone(taille).toImage(); }

private Q_SLOTS:
    void drawn_at_each_size_data() { lignesDesTaillesIcone(); }
    void drawn_at_each_size()
    {
        QFETCH(int, taille);
        verifierDessinALaTaille(dessin, taille);
    }
    void a_crop_is_told_apart() { verifierCoinRefuse(dessin); }
    void window_icon_holds_every_size() { verifierIconeFenetre(dravin::iconeFenetre()); }
};

QTEST_MAIN(TstDravinIcon)
#include "tst_dravin_icon.moc"
