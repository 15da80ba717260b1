#include <QApplication>

#include "startup.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    return dravin::executer(application);
}
