#include "font_warmup.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const talvanie::PolicesEnAvance polices;
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    return dravin::executer(application);
}
