// The floor of a command-line program's start: a console program on QtCore
// alone, built as delai-cli and dravin-cli are, which makes its
// QCoreApplication, writes one line and ends. scripts/bench-windows sets the
// command-line programs' start against it.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    std::puts("console nue");
    return 0;
}
