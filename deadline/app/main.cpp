#include "centring.h"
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
    demarrage.fenetre->show();
    return application.exec();
}
