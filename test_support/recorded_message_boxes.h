#pragma once

// The windows' message-box seam, watched: every box is recorded instead of
// shown, with the top-level windows visible and the mouse pointer at that
// moment, and answered as the test says.
#include "message_boxes.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <QWidget>

struct DialoguesVus final : talvanie::Dialogues {
    QList<talvanie::Message> vus;
    QStringList fenetresVisibles; // top-level windows shown while a box was up
    QList<Qt::CursorShape> curseurs;
    bool reponse = true; // Oui, or OK

    bool montrer(QWidget *, const talvanie::Message &message) override
    {
        vus.append(message);
        const auto fenetres = QApplication::topLevelWidgets();
        for (const QWidget *w : fenetres) {
            if (w->isVisible())
                fenetresVisibles.append(w->objectName());
        }
        const QCursor *c = QGuiApplication::overrideCursor();
        curseurs.append(c ? c->shape() : Qt::ArrowCursor);
        return reponse;
    }
};
