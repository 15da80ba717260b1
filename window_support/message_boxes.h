#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The windows' message boxes go through this seam, so that a test can read
// what would be shown and answer it without an event loop.
namespace talvanie {

struct Message {
    enum class Icone { Information, Question, Erreur, Avertissement };
    enum class Boutons { Ok, OuiNon };

    Icone icone = Icone::Erreur;
    QString titre;
    QString texte;
    Boutons boutons = Boutons::Ok;
};

class Dialogues
{
public:
    virtual ~Dialogues() = default;
    // Shows the box and returns once it is closed: true when the user
    // answers Oui (OuiNon) or closes it by its OK button (Ok).
    virtual bool montrer(QWidget *parent, const Message &message) = 0;
};

// The box itself, not shown: title, plain text, icon, and buttons labelled in
// French whatever translations are installed. Oui is the default button and
// Non the escape one; a single OK is both.
std::unique_ptr<QMessageBox> construireBoite(QWidget *parent, const Message &message);

// Modal QMessageBox.
class DialoguesQt final : public Dialogues
{
public:
    bool montrer(QWidget *parent, const Message &message) override;
};

} // namespace talvanie
