#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The message boxes of the program go through this seam, so that a test can
// read what would be shown and answer it without an event loop.
namespace dravin {

struct Message {
    enum class Icone { Information, Erreur, Avertissement };

    Icone icone = Icone::Erreur;
    QString titre;
    QString texte;
};

class Dialogues
{
public:
    virtual ~Dialogues() = default;
    // Shows the box with its single "OK" button and returns once it is closed.
    virtual void montrer(QWidget *parent, const Message &message) = 0;
};

// The box itself, not shown: title, text, icon and an "OK" button labelled in
// French whatever translations are installed.
std::unique_ptr<QMessageBox> construireBoite(QWidget *parent, const Message &message);

// Modal QMessageBox.
class DialoguesQt final : public Dialogues
{
public:
    void montrer(QWidget *parent, const Message &message) override;
};

} // namespace dravin
