#include "lookup_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>

#include "copy_text.h"
#include "departments.h"
#include "images.h"
#include "search.h"

#include "gradient.h"
#include "hourglass.h"
#include "twips.h"

using namespace Qt::StringLiterals;

namespace dravin {
namespace {

const QColor fond(255, 255, 224);
const QColor gris(128, 128, 128);

// Where a list item keeps the department of its line.
constexpr int roleDepartement = Qt::UserRole;

// Places in twips.
void placer(QWidget *w, int gauche, int haut, int largeur, int hauteur)
{
    w->setGeometry(talvanie::twips(gauche, haut, largeur, hauteur));
}

QLabel *etiquette(QWidget *parent, const QString &nom, const QFont &police, Qt::Alignment alignement,
                  const QColor &couleur = Qt::black)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nom);
    l->setFont(police);
    l->setAlignment(alignement | Qt::AlignTop);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

// A key press that gives a character: printable ones, Enter, Backspace,
// Escape and the control characters; not Tab, which moves the focus, nor
// Delete or the arrows.
bool produitCaractere(const QKeyEvent &touche)
{
    switch (touche.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace: return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: return !touche.text().isEmpty();
    }
}

// A single-selection list as Windows has it: a line stays selected until
// another one is; Ctrl+click or Ctrl+Space on it do not empty the selection
// (the department panel would then show a line no longer selected).
class ListeLignes final : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override
    {
        const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
        if (index.isValid() && selectionModel()->isSelected(index)
            && (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
            return QItemSelectionModel::NoUpdate;
        return commande;
    }
};

const talvanie::Apparence &apparence()
{
    // Cantarell, drawn for the screen: at 11 px its capitals keep room for
    // their accents (É, È, Ê, Ë, Â, Ô stay apart), which Liberation Sans
    // squeezes into one blot of two pixels, and its widths keep the longest
    // commune on one line of the list.
    static const talvanie::Apparence codesPostaux{QFont::PreferFullHinting,
                                                  {
                                                      {QStyle::PM_IndicatorWidth, 13},
                                                      {QStyle::PM_IndicatorHeight, 13},
                                                      {QStyle::PM_CheckBoxLabelSpacing, 4},
                                                  },
                                                  u"Cantarell"_s};
    return codesPostaux;
}

} // namespace

void preparerApplication(QApplication &application) { apparence().preparerApplication(application); }

int bleuBande(int i)
{
    // 255 - i/2 in halves: 510 - i.
    return talvanie::moitieAuPair(510 - i);
}

CodesPostaux::CodesPostaux(talvanie::Dialogues &dialogues, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
    , m_dialogues(dialogues)
    , m_quitter([] { QCoreApplication::exit(0); })
{
    construire();
}

CodesPostaux::~CodesPostaux() = default;

void CodesPostaux::construire()
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Codes postaux"_s);
    setWindowIcon(iconeFenetre());
    setFixedSize(talvanie::pixels(7560), talvanie::pixels(4710));
    setFont(apparence().policeFenetre());
    QPalette pf = palette();
    pf.setColor(QPalette::Window, fond);
    pf.setColor(QPalette::WindowText, Qt::black);
    setPalette(pf);

    const QFont normale = apparence().policeNormale();
    const QFont fenetre = apparence().policeFenetre();
    const Qt::Alignment centre = Qt::AlignHCenter;

    // Made from the bottom of the stack up: a later sibling lies above.
    // Just below the check box: at 1200 twips the box, which lies above it,
    // would cover the count entirely.
    compteur = etiquette(this, u"compteur"_s, normale, centre);
    placer(compteur, 5460, 1440, 1995, 255);

    texte = etiquette(this, u"texte"_s, normale, centre);
    texte->setText(u"Cliquez sur une ligne pour département et préfecture"_s);
    placer(texte, 5460, 2280, 1935, 795);
    texte->hide();

    auto *forme = new QFrame(this);
    forme->setObjectName(u"Shape1"_s);
    forme->setFrameStyle(QFrame::Box | QFrame::Plain);
    forme->setLineWidth(1);
    QPalette ps = forme->palette();
    ps.setColor(QPalette::Window, QColor(192, 0, 192));
    ps.setColor(QPalette::WindowText, Qt::black);
    forme->setPalette(ps);
    forme->setAutoFillBackground(true);
    placer(forme, -60, -120, 7815, 555);
    Shape1 = forme;

    Label1_0 = etiquette(this, u"Label1(0)"_s, fenetre, Qt::AlignLeft, Qt::white);
    Label1_0->setText(u"Code postal"_s);
    placer(Label1_0, 660, 120, 1095, 315);

    Image1 = new Image([](qreal echelle) { return dessinerIcone(32, echelle); }, this);
    Image1->setObjectName(u"Image1"_s);
    placer(Image1, 60, -30, 480, 480);

    Label2 = etiquette(this, u"Label2"_s, fenetre, Qt::AlignLeft, Qt::white);
    Label2->setText(u"Commune"_s);
    placer(Label2, 3060, 120, 975, 255);

    panneau = etiquette(this, u"panneau"_s, fenetre, centre);
    panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panneau->setLineWidth(1);
    QPalette pp = panneau->palette();
    pp.setColor(QPalette::Window, QColor(255, 255, 192));
    panneau->setPalette(pp);
    panneau->setAutoFillBackground(true);
    placer(panneau, 5460, 1920, 1995, 1575);
    panneau->hide();

    dep[1] = etiquette(this, u"dep(1)"_s, normale, centre);
    placer(dep[1], 5580, 2340, 1755, 555);
    dep[2] = etiquette(this, u"dep(2)"_s, normale, centre);
    placer(dep[2], 5580, 2940, 1755, 495);
    dep[0] = etiquette(this, u"dep(0)"_s, normale, centre);
    placer(dep[0], 5580, 1980, 1755, 315);

    nover = etiquette(this, u"nover"_s, normale, Qt::AlignLeft, gris);
    placer(nover, 60, 4500, 1215, 255);

    Label1_6 = etiquette(this, u"Label1(6)"_s, normale, Qt::AlignRight, gris);
    Label1_6->setText(u"© Talvanie"_s);
    placer(Label1_6, 5280, 4500, 2115, 255);

    Command1 = new QPushButton(u"&Quitter"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setFont(apparence().policeGrande());
    QPalette pc = Command1->palette();
    pc.setColor(QPalette::Button, QColor(192, 192, 192));
    Command1->setPalette(pc);
    Command1->setCursor(Qt::UpArrowCursor);
    placer(Command1, 5460, 3960, 1995, 495);

    ville = new QLineEdit(this);
    ville->setObjectName(u"ville"_s);
    ville->setFont(fenetre);
    ville->setMaxLength(40);
    placer(ville, 4080, 60, 3375, 285);

    liste = new ListeLignes(this);
    liste->setObjectName(u"liste"_s);
    placer(liste, 60, 480, 5355, 3930);

    rechercherBouton = new QPushButton(u"&Lancer la recherche"_s, this);
    rechercherBouton->setObjectName(u"rechercher"_s);
    rechercherBouton->setFont(normale);
    rechercherBouton->setCursor(Qt::UpArrowCursor);
    placer(rechercherBouton, 5460, 540, 1995, 495);

    Check1 = new QCheckBox(u"Liste triée"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setFont(normale);
    QPalette pk = Check1->palette();
    pk.setColor(QPalette::Window, fond);
    pk.setColor(QPalette::Button, fond); // a check box fills with its button colour
    Check1->setPalette(pk);
    Check1->setAutoFillBackground(true);
    placer(Check1, 5520, 1140, 1935, 255);

    liste2 = new ListeLignes(this);
    liste2->setObjectName(u"liste2"_s);
    placer(liste2, 60, 480, 5355, 3930);

    for (QListWidget *l : {liste, liste2}) {
        l->setFont(fenetre);
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    copier = new QPushButton(u"&Copier"_s, this);
    copier->setObjectName(u"copier"_s);
    copier->setFont(normale);
    copier->setCursor(Qt::UpArrowCursor);
    copier->setEnabled(false);
    placer(copier, 5460, 3540, 1995, 375);

    dravinal = new QLineEdit(this);
    dravinal->setObjectName(u"dravinal"_s);
    dravinal->setFont(fenetre);
    dravinal->setMaxLength(5);
    placer(dravinal, 1800, 60, 1035, 285);

    Picture1 = new Image(dessinerSortie, this);
    Picture1->setObjectName(u"Picture1"_s);
    QPalette pi = Picture1->palette();
    pi.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(pi);
    Picture1->setAutoFillBackground(true);
    Picture1->setCursor(Qt::UpArrowCursor);
    Picture1->setFocusPolicy(Qt::NoFocus);
    placer(Picture1, 5580, 4080, 210, 210);

    // Labels and pictures never take the focus; the order of the others.
    QWidget *ordre[] = {dravinal, ville, rechercherBouton, copier, Command1, liste, Check1, liste2};
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    for (QLineEdit *boite : {dravinal, ville})
        boite->installEventFilter(this);

    for (QPushButton *bouton : {rechercherBouton, copier, Command1}) {
        // Return or Enter on a focused button clicks it, as on Windows.
        bouton->setAutoDefault(true);
        // Its access key leaves the focus in the box it was typed in: the
        // box's text is selected as when the focus comes back to it, so that
        // the next key replaces it.
        connect(bouton, &QPushButton::clicked, this, [this] {
            if (auto *boite = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                boite && (boite == dravinal || boite == ville))
                boite->selectAll();
        });
    }
    connect(rechercherBouton, &QPushButton::clicked, this, &CodesPostaux::rechercher);
    connect(Check1, &QCheckBox::toggled, this, &CodesPostaux::rechercher);
    connect(copier, &QPushButton::clicked, this, &CodesPostaux::copierListe);
    connect(Command1, &QPushButton::clicked, this, &CodesPostaux::quitter);
    for (QListWidget *l : {liste, liste2}) {
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l] { montrerDepartement(l); });
        connect(l, &QListWidget::itemClicked, this, [this, l] { montrerDepartement(l); });
    }

    dravinal->setFocus(Qt::OtherFocusReason);
}

void CodesPostaux::setBase(Base base) { m_base.emplace(std::move(base)); }

void CodesPostaux::setVersion(const QString &texteVersion) { nover->setText(texteVersion); }

void CodesPostaux::setQuitter(std::function<void()> quitter) { m_quitter = std::move(quitter); }

QListWidget *CodesPostaux::listeChoisie() const { return Check1->isChecked() ? liste2 : liste; }

void CodesPostaux::cacherPanneau()
{
    for (QLabel *l : dep)
        l->hide();
    panneau->hide();
}

void CodesPostaux::rechercher()
{
    cacherPanneau();
    QListWidget *choisie = listeChoisie();
    choisie->clear();
    liste2->setVisible(Check1->isChecked());
    liste->setVisible(!Check1->isChecked());
    compteur->clear();

    std::optional<talvanie::Erreur> erreur;
    {
        talvanie::Sablier sablier;
        if (m_base) {
            talvanie::Resultat<Recherche> r = dravin::rechercher(*m_base, dravinal->text(), ville->text());
            if (!r) {
                // The base turned out damaged: an empty list, which the box explains.
                erreur = r.erreur();
                compteur->setText(texteCompteur(0));
            } else if (r->balayage != Balayage::Aucun) {
                if (choisie == liste2)
                    trier(r->lignes);
                for (const LigneTrouvee &l : std::as_const(r->lignes)) {
                    auto *item = new QListWidgetItem(l.texte);
                    item->setData(roleDepartement, l.departement);
                    choisie->addItem(item);
                }
                choisie->scrollToTop(); // else the new list opens where the last one was scrolled to
                compteur->setText(texteCompteur(choisie->count()));
            }
        }
        copier->setEnabled(choisie->count() > 0);
        texte->setVisible(copier->isEnabled());
    }
    if (erreur)
        m_dialogues.montrer(this, {talvanie::Message::Icone::Erreur, windowTitle(), erreur->message});
}

void CodesPostaux::montrerDepartement(QListWidget *source)
{
    const QList<QListWidgetItem *> choix = source->selectedItems();
    if (choix.isEmpty() || !m_base)
        return;
    const QListWidgetItem *ligne = choix.first();
    const auto lu = panneauDepartement(*m_base, ligne->text(), ligne->data(roleDepartement).toString());
    if (!lu || !*lu) {
        // A line without its department row, or a damaged file: no panel
        // rather than a wrong one; the damage is told as a search tells it.
        cacherPanneau();
        if (!lu)
            m_dialogues.montrer(this, {talvanie::Message::Icone::Erreur, windowTitle(), lu.erreur().message});
        return;
    }
    const std::optional<Panneau> &p = *lu;
    dep[0]->setText(p->numero);
    dep[1]->setText(p->nom);
    dep[2]->setText(p->prefecture);
    panneau->show();
    for (QLabel *l : dep)
        l->show();
}

void CodesPostaux::copierListe()
{
    const QListWidget *l = listeChoisie();
    QStringList lignes;
    const int nombre = l->count();
    lignes.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        if (const QListWidgetItem *item = l->item(i))
            lignes.append(item->text());
    }
    if (QClipboard *pressePapiers = QGuiApplication::clipboard())
        pressePapiers->setText(texteCopie(lignes), QClipboard::Clipboard);
}

void CodesPostaux::quitter()
{
    m_quitte = true;
    if (m_quitter)
        m_quitter();
}

void CodesPostaux::retenirFocusCode()
{
    // The quit button always gets through, whatever the box holds.
    if (m_quitte || QApplication::focusWidget() == Command1 || !isVisible())
        return;
    if (!estNumerique(dravinal->text()) && QApplication::focusWidget() != dravinal)
        dravinal->setFocus(Qt::OtherFocusReason);
}

bool CodesPostaux::eventFilter(QObject *objet, QEvent *event)
{
    auto *boite = qobject_cast<QLineEdit *>(objet);
    if (boite != dravinal && boite != ville)
        return QWidget::eventFilter(objet, event);
    QLineEdit *autre = boite == dravinal ? ville : dravinal;

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *touche = static_cast<QKeyEvent *>(event);
        if (produitCaractere(*touche)) {
            autre->setText(QString());
            if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter)
                rechercher();
        }
        break;
    }
    case QEvent::InputMethod:
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            autre->setText(QString());
        break;
    case QEvent::FocusIn:
        boite->selectAll();
        // The click that brought the focus would place the caret: select again after it.
        m_selectionApresClic = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason ? boite : nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (m_selectionApresClic == boite) {
            m_selectionApresClic = nullptr;
            if (!boite->hasSelectedText())
                boite->selectAll();
        }
        break;
    case QEvent::FocusOut:
        if (boite == dravinal) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason: break;
            default:
                if (!estNumerique(dravinal->text()))
                    QTimer::singleShot(0, this, &CodesPostaux::retenirFocusCode);
            }
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(objet, event);
}

void CodesPostaux::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), fond);
    // White at the top to pale yellow at the bottom.
    talvanie::peindreBandes(p, rect(), [](int i) { return QColor(255, 255, bleuBande(i)); });
}

void CodesPostaux::closeEvent(QCloseEvent *event)
{
    event->accept();
    quitter();
}

} // namespace dravin
