#include "command.h"
#include "program_start.h"

#include <QDateTime>

// The process around delai::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char *argv[])
{
    return talvanie::demarrer(argc, argv, [](const QStringList &arguments, const QString &) {
        return talvanie::terminer(delai::executer(arguments, QDate::currentDate(), QDateTime::currentDateTimeUtc()),
                                  delai::nomProgramme);
    });
}
