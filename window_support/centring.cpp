#include "centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace talvanie {

void centrer(QWidget &fenetre)
{
    const QScreen *ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    QRect cadre = fenetre.frameGeometry();
    cadre.moveCenter(ecran->availableGeometry().center());
    fenetre.move(cadre.topLeft());
}

} // namespace talvanie
