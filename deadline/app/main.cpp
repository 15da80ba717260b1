#include "centring.h"
#include "deadline_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    delai::CalculDelai fenetre;
    talvanie::centrer(fenetre);
    fenetre.show();
    return application.exec();
}
