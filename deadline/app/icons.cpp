// Draws the window's icon as a Windows icon file, for the programs' resources,
// and the pictures of the window icon and the buttons that the program
// carries, without a display:
//   delai-icons FILE.ico
//   delai-icons --pictures OUT_FOLDER   the pictures and OUT_FOLDER/delai_pictures.qrc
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
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--pictures")) {
        const talvanie::Resultat<talvanie::Fait> ecrit = talvanie::ecrirePicturesFaites(
            arguments[2], QStringLiteral("delai_pictures"), delai::iconesAFaire());
        if (!ecrit)
            QTextStream(stderr) << ecrit.erreur().message << '\n';
        return ecrit ? 0 : 1;
    }
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: delai-icons FILE.ico | delai-icons --pictures OUT_FOLDER\n";
        return 2;
    }
    QList<QImage> images;
    for (const int taille : talvanie::taillesIcone)
        images.append(delai::dessinerIcone(taille));
    const talvanie::Resultat<talvanie::Fait> ecrit = talvanie::ecrireIco(arguments[1], images);
    if (!ecrit)
        QTextStream(stderr) << ecrit.erreur().message << '\n';
    return ecrit ? 0 : 1;
}
