#include "appearance.h"

#include "font_warmup.h"
#include "talvanie_version.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QResource>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <qdrawutil.h>

using namespace Qt::StringLiterals;

namespace talvanie {

QString texteVersion() { return QStringLiteral("v. ") + QString::fromLatin1(TALVANIE_VERSION_TEXT); }
namespace {

class StyleFixe final : public QProxyStyle
{
public:
    StyleFixe(QStyle *base, QList<Apparence::Metrique> metriques)
        : QProxyStyle(base)
        , m_metriques(std::move(metriques))
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        for (const Apparence::Metrique &m : m_metriques) {
            if (m.quoi == metric)
                return m.pixels;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && option)
            cadreGroupe(*option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A frame's border as Fusion draws it, from the same picture of Qt's,
    // read as the PNG it is. Fusion reads it by its name, and Qt then loads
    // every image plugin of the system to ask whether one of them reads PNG
    // files before it reads it itself: a few milliseconds at the start of a
    // window that shows a frame, for nothing.
    void cadreGroupe(const QStyleOption &option, QPainter *painter, const QWidget *widget) const
    {
        static const QString fichier = u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s;
        QPixmap bord;
        if (!QPixmapCache::find(fichier, &bord)) {
            QImageReader lecteur(fichier, "png");
            lecteur.setAutoDetectImageFormat(false); // the built-in PNG reader, no plugin
            bord = QPixmap::fromImage(lecteur.read());
            QPixmapCache::insert(fichier, bord);
        }
        // Fusion's margins: 3 pixels above the frame, and, under a title or
        // a check box, room for the taller of the two.
        constexpr int margeHaute = 3;
        int haut = margeHaute;
        const auto *cadre = qobject_cast<const QGroupBox *>(widget);
        if (!cadre || cadre->isCheckable() || !cadre->title().isEmpty())
            haut += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height());
        qDrawBorderPixmap(painter, option.rect.adjusted(0, haut, 0, 0), QMargins(6, 6, 6, 6), bord);
    }

    QList<Apparence::Metrique> m_metriques;
};

QFont police(const QString &famille, int pixels, bool gras, QFont::HintingPreference lissage)
{
    QFont f(famille);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setKerning(true);
    f.setHintingPreference(lissage);
    return f;
}

// The files of a family built into the programs (window_support/CMakeLists.txt).
QList<const char16_t *> fichiersPolice(const QString &famille)
{
    if (famille == u"Liberation Sans")
        return {u":/fonts/LiberationSans-Regular.ttf", u":/fonts/LiberationSans-Bold.ttf"};
    if (famille == u"Cantarell")
        return {u":/fonts/Cantarell-Regular.otf", u":/fonts/Cantarell-Bold.otf"};
    return {};
}

// A font file of the program's resources registered from its bytes where the
// program holds them, stored without compression: nothing to copy or inflate.
int ajouterPolice(const QString &fichier)
{
    const QResource ressource(fichier);
    if (ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(ressource.data()), ressource.size()));
    return QFontDatabase::addApplicationFont(fichier);
}

} // namespace

QFont Apparence::policeFenetre() const { return police(famille, 11, true, lissage); }
QFont Apparence::policeNormale() const { return police(famille, 11, false, lissage); }
QFont Apparence::policeGrande() const { return police(famille, 13, true, lissage); }

QStyle *Apparence::creerStyle(QObject *proprietaire) const
{
    auto *style = new StyleFixe(QStyleFactory::create(u"Fusion"_s), metriques);
    style->setParent(proprietaire);
    return style;
}

void Apparence::preparerApplication(QApplication &application) const
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

#ifdef TALVANIE_QT_TRANSLATIONS
    const QString traductions = QStringLiteral(TALVANIE_QT_TRANSLATIONS); // built into the program
#else
    const QString traductions = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto *traduction = new QTranslator(&application);
    if (traduction->load(QLocale(QLocale::French, QLocale::France), u"qtbase"_s, u"_"_s, traductions))
        QApplication::installTranslator(traduction);

    // The window's family, built into the program, whatever the system has;
    // the other window's is not this process's to load.
    PolicesEnAvance::attendre();
    static QStringList famillesChargees;
    if (!famillesChargees.contains(famille)) {
        famillesChargees.append(famille);
        const QList<const char16_t *> fichiers = fichiersPolice(famille);
        bool ok = !fichiers.isEmpty();
        for (const char16_t *fichier : fichiers)
            ok = ajouterPolice(QString::fromUtf16(fichier)) >= 0 && ok;
        if (!ok)
            qWarning("the window's font %s could not be loaded from the program's resources", qPrintable(famille));
    }

    QApplication::setStyle(creerStyle(nullptr)); // the application takes it
    QApplication::setPalette(paletteFixe());
    QApplication::setFont(policeNormale());
}

QPalette paletteFixe()
{
    // Made once: every widget of both windows is given it, and its copies
    // share it.
    static const QPalette fixe = [] {
        // A colour set without a group holds in all three: active, inactive (the
        // selection keeps its colour when the window loses the focus) and
        // disabled, whose texts are then greyed.
        const QColor gris(192, 192, 192);
        QPalette p(gris, gris);
        p.setColor(QPalette::Window, gris);
        p.setColor(QPalette::Button, gris);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::ButtonText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Light, Qt::white);
        p.setColor(QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(QPalette::Mid, QColor(160, 160, 160));
        p.setColor(QPalette::Dark, QColor(128, 128, 128));
        p.setColor(QPalette::Shadow, QColor(64, 64, 64));
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(QPalette::ToolTipText, Qt::black);
        p.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
        return p;
    }();
    return fixe;
}

} // namespace talvanie
