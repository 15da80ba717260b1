#pragma once

// The lookup window's seams, watched: message boxes are recorded (with what
// was on the screen and the mouse pointer at that moment) instead of shown.
#include "message_boxes.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <QWidget>

struct DialoguesVus final : dravin::Dialogues {
    QList<dravin::Message> vus;
    QStringList fenetresVisibles; // top-level windows shown while a box was up
    QList<Qt::CursorShape> curseurs;

    void montrer(QWidget *, const dravin::Message &message) override
    {
        vus.append(message);
        const auto fenetres = QApplication::topLevelWidgets();
        for (const QWidget *w : fenetres) {
            if (w->isVisible())
                fenetresVisibles.append(w->objectName());
        }
        const QCursor *c = QGuiApplication::overrideCursor();
        curseurs.append(c ? c->shape() : Qt::ArrowCursor);
    }
};
