#include "deadline_window.h"

#include "calculator_launcher.h"
#include "images.h"
#include "printing.h"
#include "tab_stops.h"

#include "checks.h"
#include "gradient.h"
#include "hourglass.h"
#include "screen_reader.h"
#include "twips.h"

#include "dates.h"
#include "deadline.h"
#include "walk.h"
#include "wording.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace delai {

using talvanie::Message;
using talvanie::Sablier;
using talvanie::twips;

const talvanie::Apparence &apparence()
{
    static const talvanie::Apparence calculDelai{QFont::PreferNoHinting,
                                                 {
                                                     {QStyle::PM_ExclusiveIndicatorWidth, 13},
                                                     {QStyle::PM_ExclusiveIndicatorHeight, 13},
                                                     {QStyle::PM_IndicatorWidth, 13},
                                                     {QStyle::PM_IndicatorHeight, 13},
                                                     {QStyle::PM_RadioButtonLabelSpacing, 3},
                                                     {QStyle::PM_CheckBoxLabelSpacing, 3},
                                                 }};
    return calculDelai;
}

void preparerApplication(QApplication &application) { apparence().preparerApplication(application); }

QString titreFenetre(Calendrier calendrier)
{
    // The calendar stands in the title, where the fixed layout leaves room for it.
    const QString titre = u"Calcul de délais"_s;
    return calendrier == Calendrier::National ? titre : titre + u" — "_s + libelleCalendrier(calendrier);
}

// The user types at most three characters; a paste keeps of its text what
// fits in them, as the platform's text boxes do. The program may write a
// longer count, which the box must then hold as it is, not as an input to undo.
class TroisCaracteres : public QValidator
{
public:
    using QValidator::QValidator;
    void ecrit(const QString &texte) { m_ecrit = texte; }
    void tenu(const QString &texte) { m_tenu = texte; } // the box's text, after each change
    State validate(QString &texte, int &position) const override
    {
        if (texte.size() <= 3 || texte == m_ecrit)
            return Acceptable;
        // The change put its text just before the cursor; what follows the
        // cursor and what comes before the change are the box's own.
        const qsizetype fin = texte.size() - position;
        if (fin < 0 || fin > m_tenu.size() || texte.last(fin) != m_tenu.last(fin))
            return Invalid;
        qsizetype debut = 0;
        while (debut < position && debut < m_tenu.size() - fin && texte.at(debut) == m_tenu.at(debut))
            ++debut;
        const qsizetype place = 3 - debut - fin;
        if (place <= 0)
            return Invalid;
        const QString insere = texte.mid(debut, position - debut).left(place);
        texte = texte.first(debut) + insere + texte.last(fin);
        position = int(debut + insere.size());
        return Acceptable;
    }

private:
    QString m_ecrit;
    QString m_tenu;
};

void BoiteTexte::focusInEvent(QFocusEvent *event)
{
    m_aLeFocus = true;
    QLineEdit::focusInEvent(event);
}

void BoiteTexte::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason raison = event->reason();
    if (raison == Qt::PopupFocusReason || raison == Qt::ActiveWindowFocusReason)
        return;
    // A focus handed back at once from another box's check never arrived here.
    if (!m_aLeFocus)
        return;
    m_aLeFocus = false;
    Q_EMIT quittee(raison);
}

namespace {

// The periods of the group "Délai", in days: option durée(i) gives
// periodes[i] and reads "<n> jours"; the last option, durée(5), takes the
// free count of its box.
constexpr std::array<int, 5> periodes{7, 10, 15, 30, 60};
constexpr std::size_t optionNombreLibre = periodes.size();

// Detail lines hold tabs: count, mark and wording are drawn in columns.
class DelegueTabule : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString ligne = opt.text;
        opt.text.clear();
        const QWidget *vue = opt.widget;
        QStyle *style = vue ? vue->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, peintre, vue);

        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, vue);
        peintre->save();
        peintre->setFont(opt.font);
        const bool choisie = opt.state & QStyle::State_Selected;
        peintre->setPen(opt.palette.color(choisie ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetricsF metriques(opt.font);
        const qreal ligneDeBase = zone.top() + (zone.height() - metriques.height()) / 2.0 + metriques.ascent();
        peintre->setClipRect(zone);
        dessinerLigneTabulee(*peintre, QPointF(zone.left() + decalage, ligneDeBase), ligne, pasTabulation(metriques));
        peintre->restore();
    }

    // As wide as the line drawn at its tab stops, not as the tabs would be
    // laid out as text: a line that fits the list needs no horizontal scroll.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString ligne = opt.text;
        opt.text.clear();
        const QWidget *vue = opt.widget;
        const QStyle *style = vue ? vue->style() : QApplication::style();
        // the margin on either side of an item's text, as the style lays it out
        const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, vue) + 1;
        const QFontMetricsF metriques(opt.font);
        const qreal largeur = decalage + largeurLigneTabulee(metriques, ligne, pasTabulation(metriques));
        QSize taille = QStyledItemDelegate::sizeHint(option, index);
        taille.setWidth(qCeil(largeur) + 2 * marge);
        return taille;
    }

private:
    static constexpr int decalage = 1; // the text starts a pixel inside its place
};

// A detail line as a screen reader says it: the count, the day in words and
// what its mark means, "1, vendredi 26 décembre 2003", "jeudi 25 décembre
// 2003, férié", "samedi 27 décembre 2003, non ouvré", and "jour douteux"
// after a doubtful day. The list draws the columns of ligneDetail.
QString ligneDite(const JourParcouru &jour)
{
    QString mots = jour.compte ? QString::number(*jour.compte) + u", "_s : QString();
    mots += convertdate(FormeDate::Complete, jour.date);
    if (jour.marque == u'F')
        mots += u", férié"_s;
    else if (jour.marque == u'N')
        mots += u", non ouvré"_s;
    if (jour.douteux)
        mots += u", jour douteux"_s;
    return mots;
}

// A detail line: drawn as its columns, read as words, made when asked for.
class LigneDetail final : public QListWidgetItem
{
public:
    explicit LigneDetail(const JourParcouru &jour)
        : QListWidgetItem(ligneDetail(jour))
        , m_jour(jour)
    {}

    QVariant data(int role) const override
    {
        return role == Qt::AccessibleTextRole ? QVariant(ligneDite(m_jour)) : QListWidgetItem::data(role);
    }

private:
    JourParcouru m_jour;
};

// What the mode switch does, as its name says it in each mode: its picture
// shows the mode it leads to.
const QString nomVersInverse = u"Passer au compte des jours entre deux dates"_s;
const QString nomVersAvant = u"Passer au calcul de la date de fin"_s;
// What a box that refuses its text tells a screen reader, beside the beep.
const QString refusDate = u"Ce n'est pas une date"_s;
const QString refusNombre = u"Ce n'est pas un nombre de jours"_s;

QLabel *libelle(QWidget *parent, const QString &nom, const QRect &place, const QString &texte, const QColor &couleur,
                const QFont &police, Qt::Alignment alignement = Qt::AlignLeft)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setFont(police);
    l->setAlignment(alignement | Qt::AlignTop); // captions hang from the top of their place
    QPalette p = talvanie::paletteFixe();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

// A button that shows a picture and no caption. Once the keyboard has moved
// the focus in the window, the focused one draws a dotted rectangle inside
// its face, around its picture, as the platform's picture buttons do.
class BoutonImage final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter peintre(this);
        QPen pointille(Qt::black, 0, Qt::DotLine);
        peintre.setPen(pointille);
        peintre.drawRect(rect().adjusted(retrait, retrait, -retrait - 1, -retrait - 1));
    }

private:
    static constexpr int retrait = 3; // inside the button's bevel
};

QPushButton *boutonImage(QWidget *parent, const QString &nom, const QRect &place, const QString &bulle)
{
    auto *b = new BoutonImage(parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    b->setToolTip(bulle);
    b->setCursor(Qt::UpArrowCursor);
    b->setAutoDefault(true); // Enter on a focused button clicks it, as on Windows
    return b;
}

QRadioButton *option(QWidget *parent, const QString &nom, const QRect &place, const QString &texte)
{
    auto *o = new QRadioButton(texte, parent);
    o->setObjectName(nom);
    o->setGeometry(place);
    o->setFont(apparence().policeNormale());
    return o;
}

// The window's style with captions set a few pixels in: a frame's title from
// the frame's left edge, and an option's caption from its indicator (durée(5)'s
// "jours" from the count box that lies over the start of its caption).
class StyleRetraits : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl controle, const QStyleOptionComplex *option, SubControl partie,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(controle, option, partie, widget);
        if (controle == CC_GroupBox && partie == SC_GroupBoxLabel)
            r.translate(retraitTitre, 0);
        return r;
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_RadioButtonContents || element == SE_RadioButtonFocusRect)
            r.translate(retraitOption, 0);
        return r;
    }

    // Fusion lays an option's caption out without asking the proxy.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *peintre,
                     const QWidget *widget) const override
    {
        if (element == CE_RadioButtonLabel) {
            if (const auto *bouton = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton decale(*bouton);
                decale.rect.translate(retraitOption, 0);
                QProxyStyle::drawControl(element, &decale, peintre, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, peintre, widget);
    }

private:
    static constexpr int retraitTitre = 4;
    static constexpr int retraitOption = 3;
};

QGroupBox *cadre(QWidget *parent, const QString &nom, const QRect &place, const QString &titre)
{
    auto *c = new QGroupBox(titre, parent);
    c->setObjectName(nom);
    c->setGeometry(place);
    c->setFont(apparence().policeFenetre());
    c->setAutoFillBackground(true);
    return c;
}

} // namespace

CalculDelai::CalculDelai(QWidget *parent)
    : CalculDelai(Calendrier::National, parent)
{}

CalculDelai::CalculDelai(Calendrier calendrier, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_calendrier(calendrier)
    , m_dialoguesParDefaut(std::make_unique<talvanie::DialoguesQt>())
    , m_dialogues(m_dialoguesParDefaut.get())
    , m_quitter([] { QCoreApplication::exit(0); })
    , m_fabriqueImprimante([] { return imprimanteParDefaut(); })
    , m_lancerCalculatrice([] {
        // No calculator to show: the button does nothing, and says nothing.
        static_cast<void>(montrerCalculatrice());
    })
    , m_bip([] { QApplication::beep(); })
{
    talvanie::preparerLecteurEcran(); // before any box is read
    setObjectName(u"calculdelai"_s);
    setWindowTitle(titreFenetre(calendrier));
    setWindowIcon(iconeFenetre());
    setFixedSize(largeurLarge, hauteurFenetre());

    m_imageModeInverse = iconeImage(Image::Calcd1);
    m_imageModeAvant = iconeImage(Image::Calcd2);
    m_flecheAvant = iconeImage(Image::Fl1);
    m_flecheInverse = iconeImage(Image::Fl2);

    construire();
    construireBandeRegionale();
    effacerAuChangement();
    appliquerApparence();
    ordreTabulation();
    nommer();
    m_annonce = new talvanie::Annonce(this);

    // Start-up: forward-mode pictures, today's date and its wording.
    m_inversercalcul->setIcon(m_imageModeAvant);
    m_calcul->setIcon(m_flecheAvant);
    if (m_saisieDebut->text().isEmpty()) {
        montrerDetail({});
        m_saisieDebut->setText(dateCourte(QDate::currentDate()));
        m_debutEnLettres->setText(convertdate(FormeDate::Complete, m_saisieDebut->text()));
    }
    m_listedetail->setFocus();
}

CalculDelai::~CalculDelai()
{
    // Children go after this object: their last focus and text changes must
    // not reach handlers of a window that is already gone.
    const QList<QWidget *> enfants = findChildren<QWidget *>();
    for (QWidget *enfant : enfants)
        enfant->blockSignals(true);
}

void CalculDelai::construire()
{
    const QFont gras = apparence().policeFenetre();
    const QFont normale = apparence().policeNormale();

    m_debutEnLettres = libelle(this, u"DATENCLAIR1"_s, twips(180, 660, 3195, 255), {}, QColor(192, 192, 192), gras,
                               Qt::AlignHCenter);
    m_legendeDebut = libelle(this, u"Label1"_s, twips(960, 120, 1695, 255), u"Date de début :"_s, QColor(255, 255, 255),
                             gras);
    m_finEnLettres = libelle(this, u"datenclair2"_s, twips(600, 4740, 2715, 255), {}, Qt::black, gras,
                             Qt::AlignHCenter);
    m_finAffichee = libelle(this, u"Date2"_s, twips(1140, 4380, 1695, 315), {}, Qt::black, apparence().policeGrande(),
                            Qt::AlignHCenter);
    m_finAffichee->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_finAffichee->setLineWidth(1);
    m_finAffichee->setAutoFillBackground(true);
    {
        QPalette p = m_finAffichee->palette();
        p.setColor(QPalette::Window, QColor(255, 128, 128));
        m_finAffichee->setPalette(p);
    }
    m_legendeFin = libelle(this, u"Label3"_s, twips(1140, 4140, 1695, 255), u"Date de fin :"_s, Qt::black, gras);

    m_listedetail = new QListWidget(this);
    m_listedetail->setObjectName(u"listedétail"_s);
    m_listedetail->setGeometry(twips(3420, 60, 4455, 4710));
    m_listedetail->setFont(normale);
    m_listedetail->setUniformItemSizes(true);
    m_listedetail->setItemDelegate(new DelegueTabule(m_listedetail));

    m_legendeFerie = libelle(this, u"Label4"_s, twips(3540, 4800, 1755, 255), u"F = férié"_s, Qt::black, normale);
    m_legendeNonOuvre = libelle(this, u"Label5"_s, twips(4920, 4800, 2415, 255), u"N = non ouvré"_s, Qt::black,
                                normale);

    m_saisieDebut = new BoiteTexte(this);
    m_saisieDebut->setObjectName(u"DATE1"_s);
    m_saisieDebut->setGeometry(twips(900, 360, 1695, 285));
    m_saisieDebut->setAlignment(Qt::AlignCenter);

    m_saisieFin = new BoiteTexte(this);
    m_saisieFin->setObjectName(u"date2saisie"_s);
    m_saisieFin->setGeometry(twips(1140, 4380, 1695, 285));
    m_saisieFin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_saisieFin->hide();

    for (auto [boite, fond] :
         {std::pair{m_saisieDebut, QColor(128, 255, 128)}, std::pair{m_saisieFin, QColor(255, 128, 128)}}) {
        boite->setFont(gras);
        QPalette p = talvanie::paletteFixe();
        p.setColor(QPalette::Base, fond);
        p.setColor(QPalette::Text, Qt::black);
        boite->setPalette(p);
    }

    m_legendeDetail = libelle(this, u"detail2"_s, twips(2240, 3735, 1160, 255), u"Détail du calcul"_s,
                              talvanie::paletteFixe().color(QPalette::WindowText), normale);

    m_boutonQuitter = boutonImage(this, u"arret"_s, twips(180, 120, 375, 375), u"Quitter"_s);
    m_boutonQuitter->setIcon(iconeImage(Image::CroixRouge));
    m_boutonQuitter->setIconSize(tailleImage(Image::CroixRouge));

    m_cadreDelai = cadre(this, u"Frame1"_s, twips(120, 900, 1395, 2595), u"Délai"_s);
    static_assert(optionNombreLibre + 1 == std::tuple_size_v<decltype(m_duree)>);
    for (std::size_t i = 0; i < periodes.size(); ++i) {
        const int n = int(i);
        m_duree[i] = option(m_cadreDelai, u"durée(%1)"_s.arg(n), twips(120, 300 + 360 * n, 1095, 255),
                            u"%1 jours"_s.arg(periodes[i]));
    }
    m_duree[optionNombreLibre] = option(m_cadreDelai, u"durée(%1)"_s.arg(optionNombreLibre),
                                        twips(120, 2100, 1215, 255), u"          jours"_s);
    m_duree[0]->setChecked(true);

    m_nombredejours = new BoiteTexte(m_cadreDelai);
    m_nombredejours->setObjectName(u"nombredejours"_s);
    m_nombredejours->setGeometry(twips(360, 2100, 435, 315));
    m_nombredejours->setFont(normale);
    m_troisCaracteres = new TroisCaracteres(m_nombredejours);
    m_nombredejours->setValidator(m_troisCaracteres);

    m_cadreType = cadre(this, u"Frame2"_s, twips(1560, 900, 1815, 1275), u"Type"_s);
    const QStringList jours{u"Jours (calendaires)"_s, u"Jours ouvrés"_s, u"Jours ouvrables"_s};
    for (int i = 0; i < 3; ++i)
        m_typedelai[i] = option(m_cadreType, u"typedélai(%1)"_s.arg(i), twips(120, 300 + 300 * i, 1635, 255),
                                jours.at(i));
    m_typedelai[0]->setChecked(true);

    m_calcul = boutonImage(this, u"calcul"_s, twips(1380, 3600, 435, 435), u"Lancer le calcul"_s);
    m_calcul->setIconSize(tailleImage(Image::Fl1));
    m_inversercalcul = boutonImage(this, u"inversercalcul"_s, twips(60, 3660, 1035, 1035), {});
    m_inversercalcul->setIconSize(tailleImage(Image::Calcd2));

    m_cadreDernierJour = cadre(this, u"Frame3"_s, twips(1560, 2220, 1815, 1275), u"Dernier jour"_s);
    m_dernierjour[0] = option(m_cadreDernierJour, u"dernierjour(0)"_s, twips(60, 240, 1635, 315), jours.at(0));
    m_dernierjour[1] = option(m_cadreDernierJour, u"dernierjour(1)"_s, twips(60, 600, 1635, 255), jours.at(1));
    m_dernierjour[2] = option(m_cadreDernierJour, u"dernierjour(2)"_s, twips(60, 900, 1635, 255), jours.at(2));
    m_dernierjour[1]->setChecked(true);

    m_caseDetail = new QCheckBox(this);
    m_caseDetail->setObjectName(u"détail"_s);
    m_caseDetail->setGeometry(twips(1980, 3720, 195, 195));
    m_caseDetail->setChecked(true);

    m_imprimer = boutonImage(this, u"Imprimer"_s, twips(7560, 4800, 315, 315), u"Imprimer le détail"_s);
    m_imprimer->setIcon(iconeImage(Image::Imprimante));
    m_imprimer->setIconSize(tailleImage(Image::Imprimante));

    m_legendeOutils = libelle(this, u"Label2"_s, twips(0, 4920, 2055, 255), u"Outils Talvanie"_s, QColor(255, 255, 224),
                              normale);
    m_calculatrice = boutonImage(this, u"calculatrice"_s, twips(2760, 180, 495, 340), u"Calculatrice"_s);
    m_calculatrice->setIcon(iconeImage(Image::Calculatrice));
    m_calculatrice->setIconSize(tailleImage(Image::Calculatrice));
    m_version = libelle(this, u"nover"_s, twips(2160, 4920, 1215, 255), talvanie::texteVersion(), QColor(255, 255, 224),
                        normale, Qt::AlignRight);

    // Escape ends the program from every control but these three buttons.
    QList<QWidget *> sortie{m_boutonQuitter, m_calcul,     m_saisieDebut, m_saisieFin,
                            m_nombredejours, m_caseDetail, m_listedetail};
    for (auto *o : m_duree)
        sortie.append(o);
    for (auto *o : m_typedelai)
        sortie.append(o);
    for (auto *o : m_dernierjour)
        sortie.append(o);
    for (QWidget *w : sortie)
        w->installEventFilter(this);
    m_legendeDetail->installEventFilter(this);

    connect(m_boutonQuitter, &QPushButton::clicked, this, &CalculDelai::quitter);
    connect(m_calcul, &QPushButton::clicked, this, &CalculDelai::calcul);
    connect(m_inversercalcul, &QPushButton::clicked, this, &CalculDelai::inverser);
    connect(m_caseDetail, &QCheckBox::clicked, this, &CalculDelai::affichedetail);
    connect(m_imprimer, &QPushButton::clicked, this, &CalculDelai::imprimer);
    connect(m_calculatrice, &QPushButton::clicked, this, [this] {
        if (m_lancerCalculatrice)
            m_lancerCalculatrice();
    });
    connect(m_saisieDebut, &BoiteTexte::quittee, this,
            [this](Qt::FocusReason raison) { verifierDate(m_saisieDebut, m_debutEnLettres, raison); });
    connect(m_saisieFin, &BoiteTexte::quittee, this,
            [this](Qt::FocusReason raison) { verifierDate(m_saisieFin, m_finEnLettres, raison); });
    connect(m_nombredejours, &QLineEdit::textChanged, this,
            [this](const QString &texte) { m_troisCaracteres->tenu(texte); });
    // textChanged, not textEdited: a text the program writes is checked too.
    connect(m_nombredejours, &QLineEdit::textChanged, this, &CalculDelai::nombreChange);
    connect(m_nombredejours, &BoiteTexte::quittee, this, &CalculDelai::nombreQuitte);
    for (std::size_t i = 0; i < periodes.size(); ++i)
        connect(m_duree[i], &QRadioButton::clicked, this, [this] { m_calcul->setEnabled(true); });
    for (QRadioButton *o : options())
        connect(o, &QRadioButton::toggled, this, &CalculDelai::arretsSurOptionsChoisies);
    arretsSurOptionsChoisies();
}

int CalculDelai::hauteurFenetre() const { return m_calendrier == Calendrier::National ? hauteur : hauteurRegionale; }

void CalculDelai::construireBandeRegionale()
{
    if (m_calendrier == Calendrier::National)
        return;
    // Under the result: the calendar's name, then the doubtful days met. The
    // publisher's notice and the version go down to the foot of the band.
    const int bande = hauteurRegionale - hauteur;
    for (QLabel *l : {m_legendeOutils, m_version})
        l->move(l->x(), l->y() + bande);
    const QFont normale = apparence().policeNormale();
    m_calendrierNomme = libelle(this, u"calendrier"_s, twips(60, 5010, 3300, 255),
                                u"Calendrier : "_s + libelleCalendrier(m_calendrier), Qt::black,
                                apparence().policeFenetre(), Qt::AlignHCenter);
    m_noteDouteux = libelle(this, u"douteux"_s, twips(60, 5265, 3300, 690), {}, Qt::black, normale);
    m_noteDouteux->setWordWrap(true);
    // What the word after a doubtful day's line means, under the list's legend.
    if (aDesJoursDouteux(m_calendrier))
        m_legendeDouteux = libelle(this, u"Label6"_s, twips(3540, 5115, 4335, 255),
                                   u"(douteux) = jour sur lequel les textes ne s'accordent pas"_s, Qt::black, normale);
}

void CalculDelai::effacerAuChangement()
{
    // A result stands only beside the inputs it was computed from: a change
    // of a date, of the counting or of the last-day rule clears it, and in
    // forward mode a change of the period; in inverse mode the period's box
    // holds the result itself.
    connect(m_saisieDebut, &QLineEdit::textEdited, this, &CalculDelai::effacerResultat);
    connect(m_saisieFin, &QLineEdit::textEdited, this, &CalculDelai::effacerResultat);
    for (const auto &groupe : {m_typedelai, m_dernierjour})
        for (QRadioButton *o : groupe)
            connect(o, &QRadioButton::toggled, this, [this](bool choisie) {
                if (choisie)
                    effacerResultat();
            });
    for (QRadioButton *o : m_duree)
        connect(o, &QRadioButton::toggled, this, [this](bool choisie) {
            if (choisie && !m_modeinverse)
                effacerResultat();
        });
    connect(m_nombredejours, &QLineEdit::textEdited, this, [this] {
        m_compteEcrit = false;
        if (!m_modeinverse)
            effacerResultat();
    });
}

QList<QRadioButton *> CalculDelai::options() const
{
    QList<QRadioButton *> toutes(m_duree.begin(), m_duree.end());
    toutes.append(QList<QRadioButton *>(m_typedelai.begin(), m_typedelai.end()));
    toutes.append(QList<QRadioButton *>(m_dernierjour.begin(), m_dernierjour.end()));
    return toutes;
}

void CalculDelai::arretsSurOptionsChoisies()
{
    // Tab and Shift+Tab enter an option group on its selected option, as the
    // platform's option groups do: that option is the group's only tab stop;
    // the others take the focus by a click or the arrow keys. Qt moves the
    // stop to whichever option takes the focus; it comes back here when the
    // selection changes or the focus leaves an option.
    for (QRadioButton *o : options()) {
        const Qt::FocusPolicy politique = o->focusPolicy();
        o->setFocusPolicy(o->isChecked() ? Qt::FocusPolicy(politique | Qt::TabFocus)
                                         : Qt::FocusPolicy(politique & ~Qt::TabFocus));
    }
}

void CalculDelai::appliquerApparence()
{
    // One style, one palette and explicit fonts on every widget: the desktop
    // theme never reaches the window.
    QStyle *style = apparence().creerStyle(this);
    setStyle(style);
    setFont(apparence().policeFenetre());
    QPalette fond = talvanie::paletteFixe();
    fond.setColor(QPalette::Window, QColor(192, 0, 192));
    setPalette(fond);
    const QList<QWidget *> enfants = findChildren<QWidget *>();
    for (QWidget *w : enfants) {
        w->setStyle(style);
        if (!w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(talvanie::paletteFixe());
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(apparence().policeFenetre());
    }
    // The frames' titles and the caption that the count box covers, set in.
    auto *retraits = new StyleRetraits(apparence().creerStyle(nullptr));
    retraits->setParent(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_cadreDelai, m_cadreType, m_cadreDernierJour, m_duree[optionNombreLibre]})
        w->setStyle(retraits);
}

void CalculDelai::ordreTabulation()
{
    // The order of the Tab key; labels, frames and picture holders never take the focus.
    QList<QWidget *> ordre{m_listedetail, m_saisieDebut, m_saisieFin, m_dernierjour[2], m_boutonQuitter};
    for (auto *o : m_duree)
        ordre.append(o);
    ordre.append(m_nombredejours);
    for (auto *o : m_typedelai)
        ordre.append(o);
    ordre.append(
        {m_calcul, m_inversercalcul, m_dernierjour[0], m_dernierjour[1], m_caseDetail, m_imprimer, m_calculatrice});
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre.at(i - 1), ordre.at(i));
}

void CalculDelai::nommer()
{
    // What a screen reader says of the controls whose caption is not their
    // own text: the caption drawn beside them, the tool tip of a picture, or
    // what the list holds. Options, check boxes and frames are read by their
    // captions; labels by their texts, which change with the results.
    const std::pair<QWidget *, QString> noms[] = {
        {m_listedetail, u"Détail du calcul"_s},
        {m_saisieDebut, u"Date de début"_s},
        {m_saisieFin, u"Date de fin"_s},
        {m_boutonQuitter, u"Quitter"_s},
        {m_duree[optionNombreLibre], u"Autre nombre de jours"_s},
        {m_nombredejours, u"Nombre de jours"_s},
        {m_calcul, u"Lancer le calcul"_s},
        {m_inversercalcul, nomVersInverse},
        {m_caseDetail, u"Détail du calcul"_s},
        {m_imprimer, u"Imprimer le détail"_s},
        {m_calculatrice, u"Calculatrice"_s},
    };
    for (const auto &[controle, nom] : noms)
        controle->setAccessibleName(nom);
    // The labels that show a date say which date it is.
    const std::pair<QLabel *, QString> quoi[] = {
        {m_debutEnLettres, u"Date de début en toutes lettres"_s},
        {m_finAffichee, u"Date de fin"_s},
        {m_finEnLettres, u"Date de fin en toutes lettres"_s},
    };
    for (const auto &[libelleDate, description] : quoi)
        libelleDate->setAccessibleDescription(description);
}

void CalculDelai::setDialogues(talvanie::Dialogues *dialogues)
{
    m_dialogues = dialogues ? dialogues : m_dialoguesParDefaut.get();
}

void CalculDelai::setQuitter(std::function<void()> quitter) { m_quitter = std::move(quitter); }

void CalculDelai::setImprimante(std::function<std::unique_ptr<QPrinter>()> fabrique)
{
    m_fabriqueImprimante = std::move(fabrique);
}

void CalculDelai::setCalculatrice(std::function<void()> lancer) { m_lancerCalculatrice = std::move(lancer); }

void CalculDelai::setBip(std::function<void()> bip) { m_bip = std::move(bip); }

void CalculDelai::paintEvent(QPaintEvent *)
{
    // Purple at the top to magenta at the bottom: band i has red and blue
    // i/2 + 128, a half to the even neighbour, capped at 255.
    QPainter p(this);
    talvanie::peindreBandes(p, rect(), [](int i) {
        const int r = std::min(255, talvanie::moitieAuPair(i + 256));
        return QColor(r, 0, r);
    });
}

bool CalculDelai::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && qobject_cast<QRadioButton *>(objet)) {
        arretsSurOptionsChoisies();
        return false;
    }
    if (objet == m_legendeDetail) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *souris = static_cast<QMouseEvent *>(event);
            if (souris->button() == Qt::LeftButton && m_legendeDetail->rect().contains(souris->position().toPoint()))
                affichedetail(); // the click handling of the box, its tick unchanged
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *touche = static_cast<QKeyEvent *>(event);
    if (touche->key() == Qt::Key_Escape) {
        quitter();
        return true;
    }
    if ((objet == m_saisieDebut || objet == m_saisieFin)
        && (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter)) {
        // Leaving the box runs its date check. A disabled calcul cannot take
        // the focus: the check then runs in place.
        if (m_calcul->isEnabled())
            m_calcul->setFocus(Qt::OtherFocusReason);
        else if (objet == m_saisieDebut)
            verifierDate(m_saisieDebut, m_debutEnLettres, Qt::OtherFocusReason);
        else
            verifierDate(m_saisieFin, m_finEnLettres, Qt::OtherFocusReason);
        return true;
    }
    if (objet == m_nombredejours && (touche->text() == u"e"_s || touche->text() == u"E"_s))
        return true;
    return false;
}

void CalculDelai::closeEvent(QCloseEvent *event)
{
    event->accept();
    quitter();
}

void CalculDelai::quitter()
{
    if (m_quitter)
        m_quitter();
}

void CalculDelai::refuser(QLineEdit *boite)
{
    if (m_bip)
        m_bip();
    // Said again at each refusal: the description's change is the event.
    const QString refus = boite == m_nombredejours ? refusNombre : refusDate;
    boite->setAccessibleDescription(refus);
    boite->setSelection(0, 32000);
    boite->setFocus(Qt::OtherFocusReason);
    // Told after the focus has come back, with the text refused.
    m_annonce->direAuFocus(boite->text().isEmpty() ? refus : refus + u" : "_s + boite->text());
}

void CalculDelai::verifierDate(QLineEdit *boite, QLabel *libelleDate, Qt::FocusReason raison)
{
    // A click on the quit button is no reason to hold the user back.
    if (raison == Qt::MouseFocusReason && QApplication::focusWidget() == m_boutonQuitter)
        return;
    const QString texte = boite->text();
    if (!texte.isEmpty() && !estDate(texte)) {
        refuser(boite);
        return;
    }
    if (!boite->accessibleDescription().isEmpty())
        boite->setAccessibleDescription({});
    libelleDate->setText(texte.isEmpty() ? QString() : convertdate(FormeDate::Complete, texte));
}

void CalculDelai::nombreChange(const QString &texte)
{
    m_duree[optionNombreLibre]->setChecked(true);
    if (texte.isEmpty()) {
        m_calcul->setEnabled(false);
        return;
    }
    if (!lireNombreDeJours(texte)) {
        // Sent back into the box as the focus leaves it: told why, once the
        // rewrite is over and if the box still refuses what it then holds.
        if (QApplication::focusWidget() != m_nombredejours)
            QTimer::singleShot(0, m_annonce, [this] {
                const QString tenu = m_nombredejours->text();
                if (!tenu.isEmpty() && !lireNombreDeJours(tenu))
                    m_annonce->direAuFocus(refusNombre + u" : "_s + tenu);
            });
        m_nombredejours->setFocus(Qt::OtherFocusReason);
        m_calcul->setEnabled(false);
        return;
    }
    if (!m_nombredejours->accessibleDescription().isEmpty())
        m_nombredejours->setAccessibleDescription({});
    m_calcul->setEnabled(true);
}

void CalculDelai::nombreQuitte()
{
    const QString texte = m_nombredejours->text();
    if (texte.isEmpty())
        return;
    // Each step is written, and checked as any change of the box is.
    const NombreReecrit nombre = reecrireNombreDeJours(texte);
    m_nombredejours->setText(nombre.lu);
    m_nombredejours->setText(nombre.retenu);
}

void CalculDelai::inverser()
{
    if (m_modeinverse) {
        m_modeinverse = false;
        m_inversercalcul->setIcon(m_imageModeAvant);
        m_inversercalcul->setAccessibleName(nomVersInverse);
        m_calcul->setIcon(m_flecheAvant);
        // only a date goes back under "Date de fin :", never a text being typed
        if (estDate(m_saisieFin->text()))
            m_finAffichee->setText(m_saisieFin->text());
        m_finAffichee->show();
        m_saisieFin->hide();
    } else {
        m_modeinverse = true;
        m_inversercalcul->setIcon(m_imageModeInverse);
        m_inversercalcul->setAccessibleName(nomVersAvant);
        m_calcul->setIcon(m_flecheInverse);
        if (!m_finAffichee->text().isEmpty())
            m_saisieFin->setText(m_finAffichee->text());
        m_finAffichee->hide();
        m_saisieFin->show();
    }
}

void CalculDelai::montrerDetail(QList<JourParcouru> jours, QString cloture)
{
    m_jours = std::move(jours);
    m_cloture = std::move(cloture);
    m_listedetail->clear();
    for (const JourParcouru &jour : std::as_const(m_jours))
        m_listedetail->addItem(new LigneDetail(jour));
}

void CalculDelai::affichedetail()
{
    if (m_caseDetail->isChecked()) {
        setFixedSize(largeurLarge, hauteurFenetre());
        m_listedetail->show();
    } else {
        setFixedSize(largeurEtroite, hauteurFenetre());
        m_listedetail->hide();
    }
}

namespace {

const QString titreCalcul = u"Calcul impossible"_s;

// The rule of each option, in the same order in both groups: typedélai(i)
// and dernierjour(i) give reglesDesOptions[i].
constexpr std::array<Regle, 3> reglesDesOptions{Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables};

// What the band under the result says of the doubtful days a computation
// met, delai-cli's lines in short: "Jour douteux : 27/05/2026 (le 27 ou le
// 28 mai selon le texte suivi), compté comme un jour ordinaire."
QString noteDouteux(const QList<QDate> &jours, Calendrier calendrier, LectureDouteux lecture)
{
    if (jours.isEmpty())
        return {};
    QStringList dates;
    for (QDate d : jours)
        dates.append(dateCourte(d));
    const bool plusieurs = jours.size() > 1;
    const QString lu = lecture == LectureDouteux::Ferie
        ? (plusieurs ? u"des jours fériés"_s : u"un jour férié"_s)
        : (plusieurs ? u"des jours ordinaires"_s : u"un jour ordinaire"_s);
    return (plusieurs ? u"Jours douteux : "_s : u"Jour douteux : "_s) + dates.join(u", "_s) + u" ("_s
        + raisonDouteuxCourte(calendrier) + (plusieurs ? u"), comptés comme "_s : u"), compté comme "_s) + lu + u'.';
}

Regle regleChoisie(const std::array<QRadioButton *, 3> &options)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return reglesDesOptions[i];
    }
    return Regle::Calendaires;
}

} // namespace

bool CalculDelai::montrer(Message::Icone icone, const QString &texte, bool ouiNon)
{
    Message m;
    m.icone = icone;
    m.boutons = ouiNon ? Message::Boutons::OuiNon : Message::Boutons::Ok;
    m.titre = titreCalcul;
    m.texte = texte;
    return m_dialogues->montrer(this, m);
}

void CalculDelai::calcul()
{
    Sablier sablier;
    if (m_caseDetail->isChecked()) {
        // a new computation's list is read from its first line, at its left edge
        montrerDetail({});
        m_listedetail->scrollToTop();
        m_listedetail->horizontalScrollBar()->setValue(0);
    }
    if (m_saisieDebut->text().isEmpty())
        return;
    const std::optional<QDate> debut = lireDate(m_saisieDebut->text());
    if (!debut) {
        refuser(m_saisieDebut);
        return;
    }
    if (m_modeinverse)
        calculInverse(*debut);
    else
        calculEnAvant(*debut);
}

void CalculDelai::calculEnAvant(QDate debut)
{
    int periode = periodes[0];
    if (m_duree[optionNombreLibre]->isChecked()) {
        const std::optional<int> nombre = lireNombreDeJours(m_nombredejours->text());
        if (!nombre) {
            refuser(m_nombredejours);
            return;
        }
        periode = *nombre;
    } else {
        for (std::size_t i = 0; i < periodes.size(); ++i) {
            if (m_duree[i]->isChecked())
                periode = periodes[i];
        }
    }

    // The computation of delai-cli, on the window's period in days.
    Demande demande;
    demande.debut = debut;
    demande.duree.nombre = periode;
    demande.type = regleChoisie(m_typedelai);
    demande.dernier = regleChoisie(m_dernierjour);
    demande.calendrier = m_calendrier;
    talvanie::Resultat<Echeance, Refus> e = calculerEcheance(demande, m_caseDetail->isChecked());
    if (!e) {
        // The end of an earlier computation must not stand beside the new start.
        effacerResultat();
        montrer(Message::Icone::Erreur, texteFenetre(e.erreur()), false);
        return;
    }
    montrerFin(e->fin);
    montrerDouteux(e->douteux, lectureDouteux(demande.decompte));
    if (m_caseDetail->isChecked())
        montrerDetail(std::move(e->jours), ligneDeCloture(*e));
    // Told where the focus is: the end date, and the doubtful days met.
    QString annonce = u"Date de fin : %1, %2"_s.arg(m_finAffichee->text(), m_finEnLettres->text());
    if (m_noteDouteux && !m_noteDouteux->text().isEmpty())
        annonce += u" ; "_s + m_noteDouteux->text();
    m_annonce->dire(annonce);
}

void CalculDelai::montrerFin(QDate fin)
{
    m_finAffichee->setText(dateCourte(fin));
    m_finEnLettres->setText(convertdate(FormeDate::Complete, fin));
}

void CalculDelai::montrerDouteux(const QList<QDate> &jours, LectureDouteux lecture)
{
    if (m_noteDouteux)
        m_noteDouteux->setText(noteDouteux(jours, m_calendrier, lecture));
}

void CalculDelai::effacerResultat()
{
    if (m_modeinverse) {
        // The count is computed again on a click; the box emptied must not
        // stop it, as it would a period.
        if (m_compteEcrit) {
            m_compteEcrit = false;
            m_nombredejours->clear();
            m_calcul->setEnabled(true);
        }
    } else {
        m_finAffichee->clear();
        m_finEnLettres->clear();
    }
    if (m_noteDouteux)
        m_noteDouteux->clear();
}

void CalculDelai::calculInverse(QDate debut)
{
    if (m_saisieFin->text().isEmpty())
        return;
    std::optional<QDate> fin = lireDate(m_saisieFin->text());
    if (!fin) {
        refuser(m_saisieFin);
        return;
    }
    auto ecart = verifierEcart(debut, *fin);
    if (!ecart && ecart.erreur() == Refus::DatesNonCroissantes) {
        if (!montrer(Message::Icone::Question, texteFenetre(ecart.erreur()), true))
            return;
        m_saisieDebut->setText(dateCourte(*fin));
        m_saisieFin->setText(dateCourte(debut));
        m_finEnLettres->setText(convertdate(FormeDate::Complete, m_saisieFin->text()));
        m_debutEnLettres->setText(convertdate(FormeDate::Complete, m_saisieDebut->text()));
        const std::optional<QDate> relu1 = lireDate(m_saisieDebut->text());
        const std::optional<QDate> relu2 = lireDate(m_saisieFin->text());
        if (!relu1 || !relu2)
            return;
        debut = *relu1;
        fin = relu2;
        ecart = verifierEcart(debut, *fin);
    }
    if (!ecart) {
        montrer(Message::Icone::Erreur, texteFenetre(ecart.erreur()), false);
        return;
    }
    ResultatParcours r = parcoursdelai(debut, regleChoisie(m_typedelai), regleChoisie(m_dernierjour), Borne(*fin),
                                       m_caseDetail->isChecked(), m_calendrier);
    if (!r) {
        montrer(Message::Icone::Erreur, texteFenetre(r.erreur()), false);
        return;
    }
    montrerDouteux(r->douteux, LectureDouteux::Ordinaire);
    if (m_caseDetail->isChecked())
        montrerDetail(std::move(r->jours),
                      ligneDeCloture(debut, *fin, regleChoisie(m_typedelai), regleChoisie(m_dernierjour), m_calendrier,
                                     r->compte));
    m_duree[optionNombreLibre]->setChecked(true);
    // Written whole: a count above 999 cut to three characters would be wrong.
    const QString compte = QString::number(r->compte);
    m_troisCaracteres->ecrit(compte);
    m_nombredejours->setText(compte);
    m_compteEcrit = true;
    m_annonce->dire(u"Nombre de jours : "_s + compte);
}

void CalculDelai::imprimer()
{
    if (m_jours.isEmpty())
        return;

    talvanie::Resultat<talvanie::Fait, RefusImpression> imprime = RefusImpression::PasDImprimante;
    {
        Sablier sablier;
        std::unique_ptr<QPrinter> imprimante = m_fabriqueImprimante ? m_fabriqueImprimante() : nullptr;
        if (imprimante)
            imprime = imprimerJours(*imprimante, m_jours, m_cloture);
    }
    if (!imprime) {
        Message m;
        m.icone = Message::Icone::Avertissement;
        m.boutons = Message::Boutons::Ok;
        m.titre = u"Impression impossible"_s;
        m.texte = messageImpression(imprime.erreur());
        m_dialogues->montrer(this, m);
    }
}

} // namespace delai
