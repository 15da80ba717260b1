#include "icon_check.h"
#include "icon_file.h"
#include "images.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// dravin's window icon: each size is the design drawn at that size.
class TstDravinIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawn_at_each_size_data()
    {
        QTest::addColumn<int>("taille");
        for (const int taille : talvanie::taillesIcone)
            QTest::addRow("%d px", taille) << taille;
    }

    void drawn_at_each_size()
    {
        QFETCH(int, taille);
        const QImage image = dravin::dessinerIcone(taille).toImage();
        QCOMPARE(image.size(), QSize(taille, taille));
        const double ecart = ecartAuDessinReduit(image, dravin::dessinerIcone(256).toImage());
        QVERIFY2(ecart < 20.0, qPrintable(u"écart %1"_s.arg(ecart)));
    }

    void a_crop_is_told_apart()
    {
        // What the check is for: the corner of the 32 px drawing, shown as the 16 px icon.
        const QImage coin = dravin::dessinerIcone(32).toImage().copy(0, 0, 16, 16);
        QVERIFY(ecartAuDessinReduit(coin, dravin::dessinerIcone(256).toImage()) > 40.0);
    }

    void window_icon_holds_every_size()
    {
        const QIcon icone = dravin::iconeFenetre();
        for (const int taille : talvanie::taillesIcone)
            QVERIFY2(icone.availableSizes().contains(QSize(taille, taille)), qPrintable(QString::number(taille)));
    }
};

QTEST_MAIN(TstDravinIcon)
#include "tst_dravin_icon.moc"
