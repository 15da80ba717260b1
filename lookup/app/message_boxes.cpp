#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace dravin {

std::unique_ptr<QMessageBox> construireBoite(QWidget *parent, const Message &message)
{
    auto boite = std::make_unique<QMessageBox>(parent);
    boite->setWindowTitle(message.titre);
    boite->setText(message.texte);
    boite->setTextFormat(Qt::PlainText);
    switch (message.icone) {
    case Message::Icone::Information: boite->setIcon(QMessageBox::Information); break;
    case Message::Icone::Erreur: boite->setIcon(QMessageBox::Critical); break;
    case Message::Icone::Avertissement: boite->setIcon(QMessageBox::Warning); break;
    }
    QPushButton *ok = boite->addButton(QMessageBox::Ok);
    ok->setText(u"OK"_s);
    boite->setDefaultButton(ok);
    boite->setEscapeButton(ok);
    return boite;
}

void DialoguesQt::montrer(QWidget *parent, const Message &message)
{
    auto boite = construireBoite(parent, message);
    // A box shown during a search wants the arrow, not the hourglass.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    boite->exec();
    QGuiApplication::restoreOverrideCursor();
}

} // namespace dravin
