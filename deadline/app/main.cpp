#include "appearance.h"
#include "deadline_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    delai::CalculDelai fenetre;
    delai::centrer(fenetre);
    fenetre.show();
    return application.exec();
}
