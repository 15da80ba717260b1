// Draws the window's icon as a Windows icon file, for the programs' resources,
// without a display:
//   delai-icons FILE.ico
#include "deadline_window.h"
#include "icon_file.h"
#include "images.h"

#include <QApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: delai-icons FILE.ico\n";
        return 2;
    }
    // Drawn on 32 x 32: 16 to 256 pixels a side.
    QList<QImage> images;
    for (const qreal echelle : {0.5, 0.75, 1.0, 1.5, 2.0, 4.0, 8.0}) {
        QImage image = delai::dessinerImage(delai::Image::IconeFenetre, echelle).toImage();
        image.setDevicePixelRatio(1.0);
        images.append(image);
    }
    const QString erreur = talvanie::ecrireIco(arguments[1], images);
    if (!erreur.isEmpty())
        QTextStream(stderr) << erreur << '\n';
    return erreur.isEmpty() ? 0 : 1;
}
