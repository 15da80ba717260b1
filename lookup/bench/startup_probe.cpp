// dravin's own start-up (main.cpp and executer, statement for statement), which
// then writes the steady clock once the window has been painted for the first
// time, and ends. bench_startup starts it from a host's tools folder, where it
// is installed, and reads that time.
#include "centring.h"
#include "file_system.h"
#include "first_paint.h"
#include "font_warmup.h"
#include "message_boxes.h"
#include "settings_store.h"
#include "startup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    const talvanie::PolicesEnAvance polices;
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    auto magasin = dravin::magasinDuSysteme();
    dravin::FichiersLocaux fichiers;
    talvanie::DialoguesQt dialogues;
    dravin::ResultatDemarrage r = dravin::demarrer(
        {*magasin, fichiers, dialogues, QDir::toNativeSeparators(QApplication::applicationDirPath())});
    if (!r.fenetre)
        return r.statut == 0 ? 4 : r.statut; // installed now: no window to time
    talvanie::centrer(*r.fenetre);
    PremierePeinture guet;
    r.fenetre->installEventFilter(&guet);
    r.fenetre->show();
    r.fenetre->focaliserCode();
    return application.exec();
}
