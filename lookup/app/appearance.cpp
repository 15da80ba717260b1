#include "appearance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace dravin {
namespace {

QFont police(int pixels, bool gras)
{
    QFont f(u"Liberation Sans"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

class StyleDravin : public QProxyStyle
{
public:
    explicit StyleDravin(QStyle *base)
        : QProxyStyle(base)
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing: return 4;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

QFont policeFenetre() { return police(11, true); }
QFont policeNormale() { return police(11, false); }
QFont policeQuitter() { return police(13, true); }

QPalette paletteFixe()
{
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
    // The selection keeps its colour when the window loses the focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    return p;
}

QStyle *creerStyle(QObject *proprietaire)
{
    auto *style = new StyleDravin(QStyleFactory::create(u"Fusion"_s));
    style->setParent(proprietaire);
    return style;
}

void preparerApplication(QApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    // Qt's own texts (the text boxes' context menu, standard buttons) in French.
    auto *traduction = new QTranslator(&application);
    if (traduction->load(QLocale(QLocale::French, QLocale::France), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduction);

    QApplication::setStyle(creerStyle(nullptr)); // the application takes it
    QApplication::setPalette(paletteFixe());
    QApplication::setFont(policeNormale());
}

} // namespace dravin
