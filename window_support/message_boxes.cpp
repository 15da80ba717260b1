#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace talvanie {

std::unique_ptr<QMessageBox> construireBoite(QWidget *parent, const Message &message)
{
    auto boite = std::make_unique<QMessageBox>(parent);
    boite->setWindowTitle(message.titre);
    boite->setText(message.texte);
    boite->setTextFormat(Qt::PlainText);
    switch (message.icone) {
    case Message::Icone::Information: boite->setIcon(QMessageBox::Information); break;
    case Message::Icone::Question: boite->setIcon(QMessageBox::Question); break;
    case Message::Icone::Erreur: boite->setIcon(QMessageBox::Critical); break;
    case Message::Icone::Avertissement: boite->setIcon(QMessageBox::Warning); break;
    }
    if (message.boutons == Message::Boutons::OuiNon) {
        QPushButton *oui = boite->addButton(QMessageBox::Yes);
        oui->setText(u"Oui"_s);
        QPushButton *non = boite->addButton(QMessageBox::No);
        non->setText(u"Non"_s);
        boite->setDefaultButton(oui);
        boite->setEscapeButton(non);
    } else {
        QPushButton *ok = boite->addButton(QMessageBox::Ok);
        ok->setText(u"OK"_s);
        boite->setDefaultButton(ok);
        boite->setEscapeButton(ok);
    }
    return boite;
}

bool DialoguesQt::montrer(QWidget *parent, const Message &message)
{
    auto boite = construireBoite(parent, message);
    // A handling keeps the hourglass while it asks; the box itself wants the arrow.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    boite->exec();
    QGuiApplication::restoreOverrideCursor();
    const QMessageBox::StandardButton reponse = boite->standardButton(boite->clickedButton());
    return reponse == QMessageBox::Yes || reponse == QMessageBox::Ok;
}

} // namespace talvanie
