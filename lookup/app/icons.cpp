// Draws dravin's icon files, for the desktop entry and the Windows programs'
// resources, and the window icon's pictures that the program carries, without
// a display:
//   dravin-icons OUT_FOLDER SIZE...   OUT_FOLDER/SIZE/dravin.png and OUT_FOLDER/dravin.ico
//   dravin-icons --pictures OUT_FOLDER  the pictures and OUT_FOLDER/dravin_pictures.qrc
#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

#include "icon_file.h"
#include "images.h"
#include "lookup_window.h"

using namespace Qt::StringLiterals;

namespace {

int icones(const QString &dossier, const QStringList &tailles)
{
    QList<QImage> images;
    for (const QString &t : tailles) {
        const int taille = t.toInt();
        if (taille <= 0)
            return 1;
        QDir().mkpath(u"%1/%2"_s.arg(dossier).arg(taille));
        const QImage image = dravin::dessinerIcone(taille).toImage();
        if (!image.save(u"%1/%2/dravin.png"_s.arg(dossier).arg(taille), "PNG"))
            return 1;
        if (taille <= 256)
            images.append(image);
    }
    // The same sizes in one Windows icon file, for the program's resource.
    const talvanie::Resultat<talvanie::Fait> ecrit = talvanie::ecrireIco(dossier + u"/dravin.ico"_s, images);
    if (!ecrit) {
        std::fputs(qPrintable(ecrit.erreur().message + u'\n'), stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--pictures"_s) {
        const talvanie::Resultat<talvanie::Fait> ecrit = talvanie::ecrirePicturesFaites(args[1], u"dravin_pictures"_s,
                                                                                        dravin::iconesAFaire());
        if (!ecrit)
            std::fputs(qPrintable(ecrit.erreur().message + u'\n'), stderr);
        return ecrit ? 0 : 1;
    }
    if (args.size() >= 2)
        return icones(args[0], args.mid(1));
    std::fputs("usage: dravin-icons OUT_FOLDER SIZE... | dravin-icons --pictures OUT_FOLDER\n", stderr);
    return 2;
}
