#include "command.h"

#include <QCoreApplication>
#include <QDateTime>

// The process around delai::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return talvanie::terminer(
        delai::executer(QCoreApplication::arguments().mid(1), QDate::currentDate(), QDateTime::currentDateTimeUtc()),
        delai::nomProgramme);
}
