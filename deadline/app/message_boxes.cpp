#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace delai {

bool DialoguesQt::montrer(QWidget *parent, const Message &message)
{
    QMessageBox boite(parent);
    boite.setWindowTitle(message.titre);
    boite.setText(message.texte);
    switch (message.icone) {
    case Message::Icone::Question: boite.setIcon(QMessageBox::Question); break;
    case Message::Icone::Critique: boite.setIcon(QMessageBox::Critical); break;
    case Message::Icone::Avertissement: boite.setIcon(QMessageBox::Warning); break;
    }
    QPushButton *accord = nullptr;
    if (message.boutons == Message::Boutons::OuiNon) {
        accord = boite.addButton(QMessageBox::Yes);
        accord->setText(u"Oui"_s);
        QPushButton *non = boite.addButton(QMessageBox::No);
        non->setText(u"Non"_s);
        boite.setDefaultButton(accord);
        boite.setEscapeButton(non);
    } else {
        accord = boite.addButton(QMessageBox::Ok);
        accord->setText(u"OK"_s);
        boite.setDefaultButton(accord);
        boite.setEscapeButton(accord);
    }
    // The computation keeps the hourglass while it asks; the box itself wants the arrow.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    boite.exec();
    QGuiApplication::restoreOverrideCursor();
    return boite.clickedButton() == accord;
}

} // namespace delai
