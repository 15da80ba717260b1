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
#include <QToolTip>

#include <utility>

#include "copy_text.h"
#include "data_sources.h"
#include "departments.h"
#include "images.h"
#include "search.h"

#include "gradient.h"
#include "hourglass.h"
#include "screen_reader.h"
#include "talvanie_version.h"
#include "twips.h"

using namespace Qt::StringLiterals;

namespace dravin {
namespace {

const QColor fond(255, 255, 224);
const QColor gris(128, 128, 128);

// Where a list item keeps the department of its line.
constexpr int roleDepartement = Qt::UserRole;

// The hint under the counter: for lines found, and for the nearest names'.
const QString indicationLignes = u"Cliquez sur une ligne pour département et préfecture"_s;
const QString indicationProches =
    u"Aucune commune de ce nom. Noms proches : cliquez sur une ligne pour son département"_s;
// The department panel's name; what it shows is its description.
const QString nomPanneau = u"Département"_s;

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

// The program and its version, first line of the version label's tool tip.
QString texteProgramme() { return u"Codes postaux, version "_s + QString::fromLatin1(TALVANIE_VERSION_TEXT); }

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
    // A line too wide for the list, drawn cut short with "…", shows its whole
    // text as a tool tip; a line that fits shows none.
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QListWidget::viewportEvent(event);
        const auto *aide = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(aide->pos());
        if (index.isValid() && tropLarge(index))
            QToolTip::showText(aide->globalPos(), index.data().toString(), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override
    {
        const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
        if (index.isValid() && selectionModel()->isSelected(index)
            && (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
            return QItemSelectionModel::NoUpdate;
        return commande;
    }

private:
    // Whether the style cuts the line's text: wider than the place the style
    // gives an item's text, less the margin it keeps on either side.
    bool tropLarge(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        option.text = index.data().toString();
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QRect place = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        const int marge = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
        return QFontMetrics(option.font).horizontalAdvance(option.text) > place.width() - 2 * marge;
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
    talvanie::preparerLecteurEcran(); // before any box is read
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
    m_compteur = etiquette(this, u"compteur"_s, normale, centre);
    placer(m_compteur, 5460, 1440, 1995, 255);

    m_indication = etiquette(this, u"texte"_s, normale, centre);
    m_indication->setText(indicationLignes);
    placer(m_indication, 5460, 2280, 1935, 795);
    m_indication->hide();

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

    QLabel *titreCode = etiquette(this, u"Label1(0)"_s, fenetre, Qt::AlignLeft, Qt::white);
    titreCode->setText(u"Code postal"_s);
    placer(titreCode, 660, 120, 1095, 315);

    auto *icone = new Image([](qreal echelle) { return dessinerIcone(32, echelle); }, this);
    icone->setObjectName(u"Image1"_s);
    placer(icone, 60, -30, 480, 480);

    QLabel *titreCommune = etiquette(this, u"Label2"_s, fenetre, Qt::AlignLeft, Qt::white);
    titreCommune->setText(u"Commune"_s);
    placer(titreCommune, 3060, 120, 975, 255);

    m_panneau = etiquette(this, u"panneau"_s, fenetre, centre);
    m_panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panneau->setLineWidth(1);
    QPalette pp = m_panneau->palette();
    pp.setColor(QPalette::Window, QColor(255, 255, 192));
    m_panneau->setPalette(pp);
    m_panneau->setAutoFillBackground(true);
    placer(m_panneau, 5460, 1920, 1995, 1575);
    m_panneau->hide();

    m_nomDepartement = etiquette(this, u"dep(1)"_s, normale, centre);
    placer(m_nomDepartement, 5580, 2340, 1755, 555);
    m_prefecture = etiquette(this, u"dep(2)"_s, normale, centre);
    placer(m_prefecture, 5580, 2940, 1755, 495);
    m_numero = etiquette(this, u"dep(0)"_s, normale, centre);
    placer(m_numero, 5580, 1980, 1755, 315);

    m_version = etiquette(this, u"nover"_s, normale, Qt::AlignLeft, gris);
    m_version->setText(talvanie::texteVersion());
    m_version->setToolTip(texteProgramme());
    placer(m_version, 60, 4500, 1215, 255);

    QLabel *droits = etiquette(this, u"Label1(6)"_s, normale, Qt::AlignRight, gris);
    droits->setText(u"© Talvanie"_s);
    placer(droits, 5280, 4500, 2115, 255);

    m_boutonQuitter = new QPushButton(u"&Quitter"_s, this);
    m_boutonQuitter->setObjectName(u"Command1"_s);
    m_boutonQuitter->setFont(apparence().policeGrande());
    QPalette pc = m_boutonQuitter->palette();
    pc.setColor(QPalette::Button, QColor(192, 192, 192));
    m_boutonQuitter->setPalette(pc);
    m_boutonQuitter->setCursor(Qt::UpArrowCursor);
    placer(m_boutonQuitter, 5460, 3960, 1995, 495);

    m_commune = new QLineEdit(this);
    m_commune->setObjectName(u"ville"_s);
    m_commune->setFont(fenetre);
    m_commune->setMaxLength(40);
    placer(m_commune, 4080, 60, 3375, 285);

    m_listeTrouvee = new ListeLignes(this);
    m_listeTrouvee->setObjectName(u"liste"_s);
    placer(m_listeTrouvee, 60, 480, 5355, 3930);

    m_rechercher = new QPushButton(u"&Lancer la recherche"_s, this);
    m_rechercher->setObjectName(u"rechercher"_s);
    m_rechercher->setFont(normale);
    m_rechercher->setCursor(Qt::UpArrowCursor);
    placer(m_rechercher, 5460, 540, 1995, 495);

    m_caseTriee = new QCheckBox(u"Liste triée"_s, this);
    m_caseTriee->setObjectName(u"Check1"_s);
    m_caseTriee->setFont(normale);
    QPalette pk = m_caseTriee->palette();
    pk.setColor(QPalette::Window, fond);
    pk.setColor(QPalette::Button, fond); // a check box fills with its button colour
    m_caseTriee->setPalette(pk);
    m_caseTriee->setAutoFillBackground(true);
    placer(m_caseTriee, 5520, 1140, 1935, 255);

    m_listeTriee = new ListeLignes(this);
    m_listeTriee->setObjectName(u"liste2"_s);
    placer(m_listeTriee, 60, 480, 5355, 3930);

    for (QListWidget *l : {m_listeTrouvee, m_listeTriee}) {
        l->setFont(fenetre);
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    m_copier = new QPushButton(u"&Copier"_s, this);
    m_copier->setObjectName(u"copier"_s);
    m_copier->setFont(normale);
    m_copier->setCursor(Qt::UpArrowCursor);
    m_copier->setEnabled(false);
    placer(m_copier, 5460, 3540, 1995, 375);

    m_code = new QLineEdit(this);
    m_code->setObjectName(u"dravinal"_s);
    m_code->setFont(fenetre);
    m_code->setMaxLength(5);
    placer(m_code, 1800, 60, 1035, 285);

    auto *sortie = new Image(dessinerSortie, this);
    sortie->setObjectName(u"Picture1"_s);
    QPalette pi = sortie->palette();
    pi.setColor(QPalette::Window, Qt::white);
    sortie->setPalette(pi);
    sortie->setAutoFillBackground(true);
    sortie->setCursor(Qt::UpArrowCursor);
    sortie->setFocusPolicy(Qt::NoFocus);
    placer(sortie, 5580, 4080, 210, 210);

    // Labels and pictures never take the focus; the order of the others.
    QWidget *ordre[] = {m_code,          m_commune,      m_rechercher, m_copier,
                        m_boutonQuitter, m_listeTrouvee, m_caseTriee,  m_listeTriee};
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    for (QLineEdit *boite : {m_code, m_commune})
        boite->installEventFilter(this);

    for (QPushButton *bouton : {m_rechercher, m_copier, m_boutonQuitter}) {
        // Return or Enter on a focused button clicks it, as on Windows.
        bouton->setAutoDefault(true);
        // Its access key leaves the focus in the box it was typed in: the
        // box's text is selected as when the focus comes back to it, so that
        // the next key replaces it.
        connect(bouton, &QPushButton::clicked, this, [this] {
            if (auto *boite = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                boite && (boite == m_code || boite == m_commune))
                boite->selectAll();
        });
    }
    connect(m_rechercher, &QPushButton::clicked, this, &CodesPostaux::rechercher);
    connect(m_caseTriee, &QCheckBox::toggled, this, &CodesPostaux::rechercher);
    connect(m_copier, &QPushButton::clicked, this, &CodesPostaux::copierListe);
    connect(m_boutonQuitter, &QPushButton::clicked, this, &CodesPostaux::quitter);
    for (QListWidget *l : {m_listeTrouvee, m_listeTriee}) {
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l] { montrerDepartement(l); });
        connect(l, &QListWidget::itemClicked, this, [this, l] { montrerDepartement(l); });
    }

    nommer();
    m_annonce = new talvanie::Annonce(this);
    focaliserCode();
}

void CodesPostaux::nommer()
{
    // What a screen reader says of the controls whose caption is drawn
    // beside them, and of the lists by what they hold. The buttons and the
    // check box are read by their captions, the counter, the hint and the
    // department's labels by their texts.
    const std::pair<QWidget *, QString> noms[] = {
        {m_code, u"Code postal"_s},
        {m_commune, u"Commune"_s},
        {m_listeTrouvee, u"Communes trouvées"_s},
        {m_listeTriee, u"Communes trouvées, liste triée"_s},
        {m_panneau, nomPanneau},
    };
    for (const auto &[controle, nom] : noms)
        controle->setAccessibleName(nom);
}

void CodesPostaux::setBase(Base base)
{
    m_base.emplace(std::move(base));
    m_nomsProches.reset();
    // What the base says of its data: the file beside the program may have
    // been replaced by another vintage.
    m_version->setToolTip(texteProgramme() + u'\n' + texteDonnees(m_base->sources()));
}

void CodesPostaux::rouvrirBaseRemplacee()
{
    // A base mended or updated under the open window serves the next search;
    // a file that does not open leaves the base as it was, to say its damage.
    if (!m_base || !m_base->fichierChange())
        return;
    if (auto nouvelle = ouvrirbase(m_base->chemin()))
        setBase(std::move(*nouvelle));
}

void CodesPostaux::setQuitter(std::function<void()> quitter) { m_quitter = std::move(quitter); }

void CodesPostaux::focaliserCode() { m_code->setFocus(Qt::OtherFocusReason); }

QListWidget *CodesPostaux::listeChoisie() const { return m_caseTriee->isChecked() ? m_listeTriee : m_listeTrouvee; }

talvanie::Resultat<QList<NomProche>> CodesPostaux::nomsProches(QStringView commune)
{
    if (!m_nomsProches) {
        talvanie::Resultat<NomsProches> lus = NomsProches::lire(*m_base);
        if (!lus)
            return lus.erreur();
        m_nomsProches.emplace(std::move(*lus));
    }
    return m_nomsProches->proches(commune);
}

void CodesPostaux::cacherPanneau()
{
    for (QLabel *l : {m_numero, m_nomDepartement, m_prefecture})
        l->hide();
    m_panneau->hide();
    if (!m_panneau->accessibleDescription().isEmpty())
        m_panneau->setAccessibleDescription({});
}

void CodesPostaux::rechercher()
{
    rouvrirBaseRemplacee();
    cacherPanneau();
    QListWidget *choisie = listeChoisie();
    choisie->clear();
    m_listeTriee->setVisible(m_caseTriee->isChecked());
    m_listeTrouvee->setVisible(!m_caseTriee->isChecked());
    m_compteur->clear();

    std::optional<talvanie::Erreur> erreur;
    {
        talvanie::Sablier sablier;
        if (m_base) {
            talvanie::Resultat<Recherche> r = dravin::rechercher(*m_base, m_code->text(), m_commune->text());
            if (!r) {
                erreur = r.erreur();
            } else if (r->balayage != Balayage::Aucun) {
                // A name that finds nothing: the nearest names' lines fill
                // the list instead, nearest first in either list. They are
                // lines of the base as any other: a click shows their
                // department, Copier copies them as the list shows them.
                std::optional<qsizetype> proches;
                if (r->lignes.isEmpty() && r->balayage == Balayage::Commune) {
                    talvanie::Resultat<QList<NomProche>> noms = nomsProches(m_commune->text());
                    if (!noms) {
                        erreur = noms.erreur();
                    } else if (!noms->isEmpty()) {
                        proches = noms->size();
                        r->lignes = lignesProches(*noms);
                    }
                } else if (choisie == m_listeTriee) {
                    trier(*r);
                }
                for (const LigneTrouvee &l : std::as_const(r->lignes)) {
                    auto *item = new QListWidgetItem(l.texte);
                    item->setData(roleDepartement, l.departement);
                    choisie->addItem(item);
                }
                choisie->scrollToTop(); // else the new list opens where the last one was scrolled to
                m_compteur->setText(proches ? texteCompteurProches(*proches) : texteCompteur(choisie->count()));
                m_indication->setText(proches ? indicationProches : indicationLignes);
                // The count, the nearest names' hint, the first line: "24 communes ; 75001 PARIS ..."
                QStringList dits{m_compteur->text()};
                if (proches)
                    dits.append(indicationProches);
                if (choisie->count() > 0)
                    dits.append(choisie->item(0)->text());
                m_annonce->dire(dits.join(u" ; "_s));
            }
        }
        m_copier->setEnabled(choisie->count() > 0);
        m_indication->setVisible(m_copier->isEnabled());
    }
    if (erreur)
        montrerDommage(*erreur);
}

void CodesPostaux::montrerDommage(const talvanie::Erreur &erreur)
{
    // Nothing read from a damaged file stays on show: no line, no count, nothing to copy.
    cacherPanneau();
    m_listeTrouvee->clear();
    m_listeTriee->clear();
    m_compteur->clear();
    m_copier->setEnabled(false);
    m_indication->hide();
    m_dialogues.montrer(this, {talvanie::Message::Icone::Erreur, windowTitle(), erreur.message});
}

void CodesPostaux::montrerDepartement(QListWidget *source)
{
    const QList<QListWidgetItem *> choix = source->selectedItems();
    if (choix.isEmpty() || !m_base)
        return;
    rouvrirBaseRemplacee();
    const QListWidgetItem *ligne = choix.first();
    const auto lu = panneauDepartement(*m_base, ligne->text(), ligne->data(roleDepartement).toString());
    if (!lu || !*lu) {
        // A line without its department row, or a damaged file: no panel
        // rather than a wrong one; the damage is told as a search tells it.
        cacherPanneau();
        // Told once the list's own signal is over: the lines go with it.
        if (!lu && !m_dommageEnAttente) {
            m_dommageEnAttente = true;
            QMetaObject::invokeMethod(
                this,
                [this, erreur = lu.erreur()] {
                    m_dommageEnAttente = false;
                    montrerDommage(erreur);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const std::optional<Panneau> &p = *lu;
    m_numero->setText(p->numero);
    m_nomDepartement->setText(p->nom);
    m_prefecture->setText(p->prefecture);
    m_panneau->show();
    for (QLabel *l : {m_numero, m_nomDepartement, m_prefecture})
        l->show();
    // Its three labels in one sentence, told at once: "13, BOUCHES-DU-RHONE,
    // préfecture MARSEILLE", without the brackets the panel draws.
    QStringView prefecture(p->prefecture);
    if (prefecture.startsWith(u'(') && prefecture.endsWith(u')'))
        prefecture = prefecture.sliced(1, prefecture.size() - 2);
    const QString dite = u"%1, %2, préfecture %3"_s.arg(p->numero, p->nom, prefecture);
    if (dite != m_panneau->accessibleDescription()) // told once, not for each of the list's signals
        m_panneau->setAccessibleDescription(dite);
    // Read with the line as the focus reaches it: the selection changes before the current line.
    if (ligne->data(Qt::AccessibleDescriptionRole).toString() != dite)
        choix.first()->setData(Qt::AccessibleDescriptionRole, dite);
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
    if (m_quitte || QApplication::focusWidget() == m_boutonQuitter || !isVisible())
        return;
    if (!estNumerique(m_code->text()) && QApplication::focusWidget() != m_code)
        focaliserCode();
}

bool CodesPostaux::eventFilter(QObject *objet, QEvent *event)
{
    auto *boite = qobject_cast<QLineEdit *>(objet);
    if (boite != m_code && boite != m_commune)
        return QWidget::eventFilter(objet, event);
    QLineEdit *autre = boite == m_code ? m_commune : m_code;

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
        if (boite == m_code) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason: break;
            default:
                if (!estNumerique(m_code->text()))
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
