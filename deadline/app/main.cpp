#include "apparence.h"
#include "calculdelai.h"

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
