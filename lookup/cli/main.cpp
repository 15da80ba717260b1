#include "command.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return dravin::lancerCli(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}
