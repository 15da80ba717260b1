// What preparerApplication gives every program, whatever the machine has:
// the windows' font and Qt's own texts in French; started as the programs
// start, the system's fonts read ahead while the application is made.
#include "appearance.h"
#include "font_warmup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Each look loads its own family; the last one prepared gives the
        // application its font.
        talvanie::Apparence cantarell;
        cantarell.famille = u"Cantarell"_s;
        cantarell.preparerApplication(*qApp);
        talvanie::Apparence().preparerApplication(*qApp);
    }

    void font_data()
    {
        QTest::addColumn<QFont>("police");
        QTest::addColumn<QString>("famille");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<int>("pixels");
        const talvanie::Apparence a;
        QTest::newRow("window_bold_11px") << a.policeFenetre() << u"Liberation Sans"_s << true << 11;
        QTest::newRow("normal_11px") << a.policeNormale() << u"Liberation Sans"_s << false << 11;
        QTest::newRow("large_bold_13px") << a.policeGrande() << u"Liberation Sans"_s << true << 13;
        QTest::newRow("application_font") << QApplication::font() << u"Liberation Sans"_s << false << 11;
        talvanie::Apparence c;
        c.famille = u"Cantarell"_s;
        QTest::newRow("cantarell_window_bold_11px") << c.policeFenetre() << u"Cantarell"_s << true << 11;
        QTest::newRow("cantarell_normal_11px") << c.policeNormale() << u"Cantarell"_s << false << 11;
        QTest::newRow("cantarell_large_bold_13px") << c.policeGrande() << u"Cantarell"_s << true << 13;
    }
    void font()
    {
        QFETCH(QFont, police);
        QFETCH(QString, famille);
        QFETCH(bool, gras);
        QFETCH(int, pixels);
        const QFontInfo info(police);
        QCOMPARE(info.family(), famille);
        QCOMPARE(info.bold(), gras);
        QCOMPARE(info.pixelSize(), pixels);
        QVERIFY(QFontDatabase::families().contains(famille));
    }

    void qt_texts_in_french_data()
    {
        QTest::addColumn<QByteArray>("contexte");
        QTest::addColumn<QByteArray>("anglais");
        QTest::addColumn<QString>("francais");
        QTest::newRow("text_box_menu_undo") << QByteArray("QLineEdit") << QByteArray("&Undo") << u"&Annuler"_s;
        QTest::newRow("text_box_menu_select_all")
            << QByteArray("QLineEdit") << QByteArray("Select All") << u"Tout sélectionner"_s;
        QTest::newRow("button_yes") << QByteArray("QPlatformTheme") << QByteArray("&Yes") << u"&Oui"_s;
    }
    void qt_texts_in_french()
    {
        QFETCH(QByteArray, contexte);
        QFETCH(QByteArray, anglais);
        QFETCH(QString, francais);
        QCOMPARE(QCoreApplication::translate(contexte.constData(), anglais.constData()), francais);
    }
};

int main(int argc, char *argv[])
{
    // QTEST_MAIN's, after the programs' first statement.
    const talvanie::PolicesEnAvance polices;
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TstAppearance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_appearance.moc"
