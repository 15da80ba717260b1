// The program's own start-up (main.cpp, statement for statement), which then
// writes the steady clock once the window has been painted for the first time,
// and ends. bench_startup starts it and reads that time.
#include "centring.h"
#include "first_paint.h"
#include "font_warmup.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const talvanie::PolicesEnAvance polices;
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    talvanie::DialoguesQt dialogues;
    const delai::ResultatDemarrage demarrage = delai::demarrer(QCoreApplication::arguments().mid(1), dialogues);
    if (!demarrage.fenetre)
        return demarrage.statut;
    talvanie::centrer(*demarrage.fenetre);
    PremierePeinture guet;
    demarrage.fenetre->installEventFilter(&guet);
    demarrage.fenetre->show();
    return application.exec();
}
