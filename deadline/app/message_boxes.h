#pragma once

#include <QString>

class QWidget;

// The window's message boxes go through this seam, so that a test can read
// what would be shown and answer it.
namespace delai {

struct Message {
    enum class Icone { Question, Critique, Avertissement };
    enum class Boutons { OuiNon, Ok };

    Icone icone = Icone::Critique;
    Boutons boutons = Boutons::Ok;
    QString titre;
    QString texte;
};

class Dialogues
{
public:
    virtual ~Dialogues() = default;
    // True when the user answers Yes (OuiNon) or OK (Ok).
    virtual bool montrer(QWidget *parent, const Message &message) = 0;
};

// Modal QMessageBox, with French buttons whatever translations are installed.
class DialoguesQt : public Dialogues
{
public:
    bool montrer(QWidget *parent, const Message &message) override;
};

} // namespace delai
