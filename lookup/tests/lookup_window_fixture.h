#pragma once

// The controls of a lookup window, found by their object names as a user's
// script or a screen reader would: the window keeps its own members private.
#include "lookup_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <array>

template <typename T = QWidget>
T *controle(const QWidget &fenetre, const QString &nom)
{
    T *w = fenetre.findChild<T *>(nom);
    if (!w)
        qFatal("no control %s", qPrintable(nom));
    return w;
}

struct ControlesCodesPostaux {
    explicit ControlesCodesPostaux(const QWidget &f)
        : dravinal(controle<QLineEdit>(f, QStringLiteral("dravinal")))
        , ville(controle<QLineEdit>(f, QStringLiteral("ville")))
        , rechercher(controle<QPushButton>(f, QStringLiteral("rechercher")))
        , copier(controle<QPushButton>(f, QStringLiteral("copier")))
        , Command1(controle<QPushButton>(f, QStringLiteral("Command1")))
        , Check1(controle<QCheckBox>(f, QStringLiteral("Check1")))
        , liste(controle<QListWidget>(f, QStringLiteral("liste")))
        , liste2(controle<QListWidget>(f, QStringLiteral("liste2")))
        , compteur(controle<QLabel>(f, QStringLiteral("compteur")))
        , texte(controle<QLabel>(f, QStringLiteral("texte")))
        , panneau(controle<QLabel>(f, QStringLiteral("panneau")))
        , dep{controle<QLabel>(f, QStringLiteral("dep(0)")), controle<QLabel>(f, QStringLiteral("dep(1)")),
              controle<QLabel>(f, QStringLiteral("dep(2)"))}
        , nover(controle<QLabel>(f, QStringLiteral("nover")))
        , Label1_6(controle<QLabel>(f, QStringLiteral("Label1(6)")))
        , Label2(controle<QLabel>(f, QStringLiteral("Label2")))
        , Shape1(controle(f, QStringLiteral("Shape1")))
    {}

    // The two boxes and the buttons.
    QLineEdit *dravinal;
    QLineEdit *ville;
    QPushButton *rechercher;
    QPushButton *copier;
    QPushButton *Command1;
    QCheckBox *Check1;
    // The lists (order found, sorted), their counter and hint.
    QListWidget *liste;
    QListWidget *liste2;
    QLabel *compteur;
    QLabel *texte;
    // The department panel: number, name, prefecture.
    QLabel *panneau;
    std::array<QLabel *, 3> dep;
    // Captions and shapes.
    QLabel *nover;
    QLabel *Label1_6;
    QLabel *Label2;
    QWidget *Shape1;
};
