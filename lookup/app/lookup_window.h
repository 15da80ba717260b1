#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "appearance.h"
#include "database.h"
#include "message_boxes.h"
#include "suggestions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvanie {
class Annonce;
}

namespace dravin {

// Process-wide settings of the program and its tools, with the window's own
// look: glyphs fully hinted, check box indicators of 13 px, their captions
// 4 px away.
void preparerApplication(QApplication &application);

// The blue of band `i` (0 to 255) of the background: 255 - i/2, a half going
// to the even neighbour.
int bleuBande(int i);

// The lookup window "Codes postaux" (object name "Form1"). It is built hidden,
// its version label written ("v. 1.0.3"); the start-up gives it its base
// before it is shown, and the label's tool tip then names the data's sources
// and vintage as the base lists them. Its controls keep fixed object names (dravinal, ville,
// liste, liste2, Check1, Command1, dep(0) ...), by which tests and renders
// find them.
class CodesPostaux final : public QWidget
{
public:
    explicit CodesPostaux(talvanie::Dialogues &dialogues, QWidget *parent = nullptr);
    ~CodesPostaux() override;

    void setBase(Base base);
    // What ends the program: Command1, Alt+Q, the close box. By default it
    // leaves the event loop with status 0.
    void setQuitter(std::function<void()> quitter);

    // The search of the two boxes into the chosen list.
    void rechercher();

    // The focus into the postal-code box, where the user starts.
    void focaliserCode();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void construire();
    void nommer();
    QListWidget *listeChoisie() const;
    // The names nearest a commune text that found nothing, the base's names
    // read the first time (the error: the damage met reading them).
    talvanie::Resultat<QList<NomProche>> nomsProches(QStringView commune);
    void montrerDepartement(QListWidget *source);
    // The base opened anew when the file at its path changed and opens.
    void rouvrirBaseRemplacee();
    // A damaged base: what was on show goes, the box says why.
    void montrerDommage(const talvanie::Erreur &erreur);
    void cacherPanneau();
    void copierListe();
    void quitter();
    void retenirFocusCode();

    talvanie::Dialogues &m_dialogues;
    std::optional<Base> m_base;
    std::optional<NomsProches> m_nomsProches; // read from m_base when first asked for
    std::function<void()> m_quitter;
    bool m_quitte = false;
    bool m_dommageEnAttente = false; // damage met by the panel, told once the list has done
    QWidget *m_selectionApresClic = nullptr;

    // What the user types into, and the buttons.
    QLineEdit *m_code = nullptr;            // dravinal
    QLineEdit *m_commune = nullptr;         // ville
    QPushButton *m_rechercher = nullptr;    // rechercher
    QPushButton *m_copier = nullptr;        // copier
    QPushButton *m_boutonQuitter = nullptr; // Command1
    QCheckBox *m_caseTriee = nullptr;       // Check1: which list is shown

    // The two result lists, their counter and hint. Each line's item holds
    // its department (as Qt::UserRole).
    QListWidget *m_listeTrouvee = nullptr; // liste: in the order found
    QListWidget *m_listeTriee = nullptr;   // liste2: sorted
    QLabel *m_compteur = nullptr;          // compteur
    QLabel *m_indication = nullptr;        // texte: "Cliquez sur une ligne ...", or what the nearest names are
    QLabel *m_version = nullptr;           // nover: "v. 1.0.3"; its tool tip names the data's sources

    // The department panel: its frame, number, name, prefecture.
    QLabel *m_panneau = nullptr;        // panneau
    QLabel *m_numero = nullptr;         // dep(0)
    QLabel *m_nomDepartement = nullptr; // dep(1)
    QLabel *m_prefecture = nullptr;     // dep(2)

    talvanie::Annonce *m_annonce = nullptr; // what a screen reader is told of a search
};

} // namespace dravin
