#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "appearance.h"
#include "database.h"
#include "message_boxes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dravin {

// Process-wide settings of the program and its tools, with the window's own
// look: glyphs fully hinted, check box indicators of 13 px, their captions
// 4 px away.
void preparerApplication(QApplication &application);

class Image;

// The blue of band `i` (0 to 255) of the background: 255 - i/2, a half going
// to the even neighbour.
int bleuBande(int i);

// The lookup window "Codes postaux" (object name "Form1"). It is built hidden; the start-up gives it
// its base and version label before it is shown.
class CodesPostaux final : public QWidget
{
public:
    explicit CodesPostaux(talvanie::Dialogues &dialogues, QWidget *parent = nullptr);
    ~CodesPostaux() override;

    void setBase(Base base);
    void setVersion(const QString &texte); // "v. 1.0.3"
    // What ends the program: Command1, Alt+Q, the close box. By default it
    // leaves the event loop with status 0.
    void setQuitter(std::function<void()> quitter);

    // The search of the two boxes into the chosen list.
    void rechercher();

    // What the user types into, and the buttons.
    QLineEdit *dravinal = nullptr;
    QLineEdit *ville = nullptr;
    QPushButton *rechercherBouton = nullptr; // "rechercher"
    QPushButton *copier = nullptr;
    QPushButton *Command1 = nullptr;
    QCheckBox *Check1 = nullptr;

    // The two result lists (order found, sorted), their counter and hint.
    // Each line's item holds its department (as Qt::UserRole).
    QListWidget *liste = nullptr;
    QListWidget *liste2 = nullptr;
    QLabel *compteur = nullptr;
    QLabel *texte = nullptr;

    // The department panel: number, name, prefecture.
    QLabel *panneau = nullptr;
    std::array<QLabel *, 3> dep{};

    // Captions, version label and pictures.
    QLabel *nover = nullptr;
    QLabel *Label1_0 = nullptr;
    QLabel *Label1_6 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Shape1 = nullptr;
    Image *Image1 = nullptr;
    Image *Picture1 = nullptr;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void construire();
    QListWidget *listeChoisie() const;
    void montrerDepartement(QListWidget *source);
    void cacherPanneau();
    void copierListe();
    void quitter();
    void retenirFocusCode();

    talvanie::Dialogues &m_dialogues;
    std::optional<Base> m_base;
    std::function<void()> m_quitter;
    bool m_quitte = false;
    QWidget *m_selectionApresClic = nullptr;
};

} // namespace dravin
