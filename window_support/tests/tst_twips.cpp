// Twips to pixels, 15 to a pixel, rounded to the nearest: the layouts of both
// windows are given in twips.
#include "twips.h"

#include <QTest>

class TstTwips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lengths_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one_pixel") << 15 << 1;
        QTest::newRow("seven_rounds_down") << 7 << 0;
        QTest::newRow("eight_rounds_up") << 8 << 1;
        QTest::newRow("a_third_rounds_down") << 1160 << 77;
        QTest::newRow("two_thirds_round_up") << 340 << 23; // truncating would give 22
        QTest::newRow("wide_calculator") << 7935 << 529;
        QTest::newRow("negative_whole") << -120 << -8;
        QTest::newRow("negative_seven") << -7 << 0;
        QTest::newRow("negative_eight") << -8 << -1;
        QTest::newRow("negative_two_thirds") << -340 << -23;
    }
    void lengths()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(talvanie::pixels(twips), pixels);
    }

    void rectangle()
    {
        // The calculator button: its height alone is not a whole number of pixels.
        QCOMPARE(talvanie::twips(2760, 180, 495, 340), QRect(184, 12, 33, 23));
        QCOMPARE(talvanie::twips(-60, -120, 7815, 555), QRect(-4, -8, 521, 37));
    }
};

QTEST_APPLESS_MAIN(TstTwips)
#include "tst_twips.moc"
