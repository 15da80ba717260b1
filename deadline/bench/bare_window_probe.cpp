// The floor of a window's start: a bare QWidget window with one QLabel, built
// as the programs are, which writes the steady clock once it has been painted
// for the first time, and ends. bench_startup sets the windows' start against it.
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(new QLabel(QStringLiteral("Fenêtre nue"), &fenetre));
    PremierePeinture guet;
    fenetre.installEventFilter(&guet);
    fenetre.show();
    return application.exec();
}
