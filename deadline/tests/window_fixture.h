#pragma once

// A shown calculator window, on the national calendar or the one given, whose
// seams are watched: quits, beeps, message boxes (answered as the test says)
// and calculator starts are counted.
#include "deadline_window.h"
#include "recorded_message_boxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

struct BancFenetre {
    delai::CalculDelai fenetre;
    DialoguesVus dialogues;
    int quitte = 0;
    int bips = 0;
    int calculatrices = 0;

    explicit BancFenetre(delai::Calendrier calendrier = delai::Calendrier::National)
        : fenetre(calendrier)
    {
        fenetre.setDialogues(&dialogues);
        fenetre.setQuitter([this] { ++quitte; });
        fenetre.setBip([this] { ++bips; });
        fenetre.setCalculatrice([this] { ++calculatrices; });
        fenetre.setImprimante([] { return std::unique_ptr<QPrinter>(); });
    }

    bool montrer()
    {
        fenetre.show();
        return QTest::qWaitForWindowActive(&fenetre);
    }

    template <typename T = QWidget>
    T *c(const QString &nom)
    {
        T *w = fenetre.findChild<T *>(nom);
        if (!w)
            qFatal("no control %s", qPrintable(nom));
        return w;
    }

    QLineEdit *boite(const QString &nom) { return c<QLineEdit>(nom); }
    QLabel *libelle(const QString &nom) { return c<QLabel>(nom); }
    QAbstractButton *bouton(const QString &nom) { return c<QAbstractButton>(nom); }
    QListWidget *liste() { return c<QListWidget>(QStringLiteral("listedétail")); }

    void cliquer(const QString &nom)
    {
        QAbstractButton *b = bouton(nom);
        // on the option's circle: the free count box lies over durée(5)'s caption
        const QPoint point = qobject_cast<QRadioButton *>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, point);
    }

    // Clicks into the box, replaces its text by typing (\b is Backspace), and
    // stays in it.
    void taper(const QString &nom, const QString &texte)
    {
        QLineEdit *b = boite(nom);
        QTest::mouseClick(b, Qt::LeftButton);
        b->selectAll();
        if (texte.isEmpty() && !b->text().isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        for (const QChar ch : texte) {
            if (ch == u'\b')
                QTest::keyClick(b, Qt::Key_Backspace);
            else
                QTest::keyClicks(b, QString(ch));
        }
    }

    void quitterBoite(const QString &nom) { QTest::keyClick(boite(nom), Qt::Key_Tab); }

    void saisir(const QString &nom, const QString &texte)
    {
        taper(nom, texte);
        quitterBoite(nom);
    }

    QString focus() const
    {
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    QStringList lignes()
    {
        QStringList l;
        for (int i = 0; i < liste()->count(); ++i)
            l.append(liste()->item(i)->text());
        return l;
    }

    // The worked example: 24/12/2003, 7 jours ouvrés, last day ouvré, detail.
    void exempleTravaille()
    {
        saisir(QStringLiteral("DATE1"), QStringLiteral("24/12/2003"));
        cliquer(QStringLiteral("durée(0)"));
        cliquer(QStringLiteral("typedélai(1)"));
        cliquer(QStringLiteral("dernierjour(1)"));
        cliquer(QStringLiteral("calcul"));
    }
};
