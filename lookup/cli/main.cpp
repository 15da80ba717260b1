#include "command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// The process around dravin::executer: its arguments in, its bytes out
// (talvanie::terminer, which also says when they cannot be written).
int main(int argc, char **argv)
{
#ifndef Q_OS_WIN
    // Without a QCoreApplication, whose making (its event dispatcher, the
    // locale, Qt's first calls bound) costs as much as a short search: the
    // arguments as it reads them, the folder of the program's own file.
    const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!programme.isEmpty()) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return talvanie::terminer(dravin::executer(arguments, QFileInfo(programme).path()), dravin::nomProgramme);
    }
#endif
    QCoreApplication app(argc, argv);
    return talvanie::terminer(
        dravin::executer(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath()),
        dravin::nomProgramme);
}
