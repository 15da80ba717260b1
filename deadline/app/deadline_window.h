#pragma once

#include "appearance.h"
#include "message_boxes.h"
#include "regional_calendars.h"
#include "walk.h"

#include <QIcon>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace talvanie {
class Annonce;
}

namespace delai {

// The calculator's own look: glyphs unhinted, with the same widths at every
// scale; option and check indicators of 13 px, their captions 3 px away, so
// that they keep the room the layout gives them.
const talvanie::Apparence &apparence();

// Process-wide settings shared by the program and its tools, with that look.
void preparerApplication(QApplication &application);

class TroisCaracteres;

// The window's title: "Calcul de délais", and on a regional calendar its
// caption after a dash, "Calcul de délais — Alsace-Moselle".
QString titreFenetre(Calendrier calendrier);

// A text box that tells when the user takes the focus away from it. Losing the
// focus to a popup (its context menu) or to another window is not leaving it.
class BoiteTexte : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void quittee(Qt::FocusReason raison);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_aLeFocus = false;
};

// The deadline calculator window "Calcul de délais". Controls carry fixed
// object names (DATE1, durée(5), listedétail ...), by which tests find them.
// It walks one calendar, the national one unless it is given another: every
// day it marks, counts, lists and prints is that calendar's.
class CalculDelai : public QWidget
{
    Q_OBJECT
public:
    // Client size in pixels, at 15 twips a pixel.
    static constexpr int largeurLarge = 529;   // 7935 twips
    static constexpr int largeurEtroite = 232; // 3600 twips outer, less the 120-twip frame
    static constexpr int hauteur = 341;        // 5115 twips
    // On a regional calendar, a band under the result names the calendar and
    // tells of the doubtful days a computation met.
    static constexpr int hauteurRegionale = hauteur + 68; // 1020 twips more

    explicit CalculDelai(QWidget *parent = nullptr);
    // On a regional calendar, named in the title: "Calcul de délais — Alsace-Moselle".
    explicit CalculDelai(Calendrier calendrier, QWidget *parent = nullptr);
    ~CalculDelai() override;

    // Seams, for tests and tools. Each has a default that does the real thing.
    void setDialogues(talvanie::Dialogues *dialogues); // not owned; nullptr: message boxes
    void setQuitter(std::function<void()> quitter);
    void setImprimante(std::function<std::unique_ptr<QPrinter>()> fabrique);
    void setCalculatrice(std::function<void()> lancer);
    void setBip(std::function<void()> bip);

    bool modeInverse() const { return m_modeinverse; }
    // The window's height: hauteur, or hauteurRegionale on a regional calendar.
    int hauteurFenetre() const;
    Calendrier calendrier() const { return m_calendrier; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void construire();
    void appliquerApparence();
    void ordreTabulation();
    void nommer();
    QList<QRadioButton *> options() const;
    void arretsSurOptionsChoisies();

    void construireBandeRegionale();
    void effacerAuChangement();

    void calcul();
    void calculEnAvant(QDate debut);
    void montrerFin(QDate fin);
    void montrerDouteux(const QList<QDate> &jours, LectureDouteux lecture);
    void effacerResultat();
    void calculInverse(QDate debut);
    void inverser();
    void affichedetail();
    void montrerDetail(QList<JourParcouru> jours, QString cloture = {});
    void imprimer();
    void quitter();
    void verifierDate(QLineEdit *boite, QLabel *libelle, Qt::FocusReason raison);
    void nombreChange(const QString &texte);
    void nombreQuitte();
    void refuser(QLineEdit *boite);
    bool montrer(talvanie::Message::Icone icone, const QString &texte, bool ouiNon);

    const Calendrier m_calendrier;
    bool m_modeinverse = false;
    bool m_compteEcrit = false;  // nombredejours holds the count of an inverse computation
    QList<JourParcouru> m_jours; // the days the detail list shows, which it prints
    QString m_cloture;           // what the printed page says the list is, after it

    // Each control by its role; the comment gives its object name.
    QLabel *m_debutEnLettres = nullptr;      // DATENCLAIR1: the start date in words
    QLabel *m_legendeDebut = nullptr;        // Label1: "Date de début :"
    QLabel *m_finEnLettres = nullptr;        // datenclair2: the end date in words
    QLabel *m_finAffichee = nullptr;         // Date2: the end date found, in forward mode
    QLabel *m_legendeFin = nullptr;          // Label3: "Date de fin :"
    QListWidget *m_listedetail = nullptr;    // listedétail: the detail lines of m_jours
    QLabel *m_legendeFerie = nullptr;        // Label4: "F = férié"
    QLabel *m_legendeNonOuvre = nullptr;     // Label5: "N = non ouvré"
    BoiteTexte *m_saisieDebut = nullptr;     // DATE1: the start date typed
    BoiteTexte *m_saisieFin = nullptr;       // date2saisie: the end date typed, in inverse mode
    QLabel *m_legendeDetail = nullptr;       // detail2: "Détail du calcul", a click shows the list
    QPushButton *m_boutonQuitter = nullptr;  // arret
    QGroupBox *m_cadreDelai = nullptr;       // Frame1: "Délai"
    std::array<QRadioButton *, 6> m_duree{}; // durée(0) to durée(5): the five periods, then the free count
    BoiteTexte *m_nombredejours = nullptr;   // nombredejours: the free count
    TroisCaracteres *m_troisCaracteres = nullptr;
    QGroupBox *m_cadreType = nullptr; // Frame2: "Type"
    std::array<QRadioButton *, 3> m_typedelai{};
    QPushButton *m_calcul = nullptr;
    QPushButton *m_inversercalcul = nullptr;
    QGroupBox *m_cadreDernierJour = nullptr; // Frame3: "Dernier jour"
    std::array<QRadioButton *, 3> m_dernierjour{};
    QCheckBox *m_caseDetail = nullptr; // détail: whether the list is shown and filled
    QPushButton *m_imprimer = nullptr;
    QLabel *m_legendeOutils = nullptr; // Label2: "Outils Talvanie"
    QPushButton *m_calculatrice = nullptr;
    QLabel *m_version = nullptr; // nover
    // On a regional calendar only (construireBandeRegionale):
    QLabel *m_calendrierNomme = nullptr; // calendrier: "Calendrier : Alsace-Moselle"
    QLabel *m_noteDouteux = nullptr;     // douteux: the doubtful days the last computation met
    QLabel *m_legendeDouteux = nullptr;  // Label6: what "douteux" means in the list

    // What a screen reader is told where the user is: results, refusals.
    talvanie::Annonce *m_annonce = nullptr;

    // The pictures of inversercalcul and calcul in each mode.
    QIcon m_imageModeInverse, m_imageModeAvant, m_flecheAvant, m_flecheInverse;

    std::unique_ptr<talvanie::Dialogues> m_dialoguesParDefaut;
    talvanie::Dialogues *m_dialogues = nullptr;
    std::function<void()> m_quitter;
    std::function<std::unique_ptr<QPrinter>()> m_fabriqueImprimante;
    std::function<void()> m_lancerCalculatrice;
    std::function<void()> m_bip;
};

} // namespace delai
