// Random use of the lookup window: long runs of key presses, clicks, pastes
// and focus changes, with the window's rules checked after every event.
// MONKEY_EVENTS and MONKEY_SEED set the length and the seed of the run,
// MONKEY_BASE another base than the small test one (dravin.mdb, say); a
// failure prints the seed and the last events, which replay the run.
#include "base_fixture.h"
#include "copy_text.h"
#include "departments.h"
#include "lookup_window_fixture.h"
#include "monkey.h"
#include "name_order.h"
#include "recorded_message_boxes.h"
#include "search.h"
#include "suggestions.h"
#include "test_results.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

// Characters are drawn by position, so repetition is weight: the ten digits stand five times over,
// which makes codes turn up far more often than any given letter.
const QString caracteres = u"01234567890123456789012345678901234567890123456789 -'.,/;:!?()&_=+*%\""
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZSAINTéèêëàâäçôöùûüîïœæÉÈÀÇŒÿ€°"_s;

// Anchored at the start only: five digits and a space, then whatever follows, as in "75001 PARIS".
const QRegularExpression formeLigne(u"^[0-9]{5} "_s);

QStringList lignes(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r.append(l->item(i)->text());
    return r;
}

// Plays the user and the judge of one window. It keeps no model of what the window should show:
// after each event the expected state is worked out again from the widgets and the base. Only two
// facts are caught while an event runs, a wrong copy and a focus that must come back, and both
// wait in members for the next check.
class Singe
{
public:
    // The window, the dialogues, the quit counter and the base are held by reference and must
    // outlive this object. The connection below uses the window as its context, so copier must not
    // be clicked once this object is gone. The seed is kept beside the generator, which cannot
    // give it back once it has advanced.
    Singe(CodesPostaux &fenetre, DialoguesVus &dialogues, const int &quitte, Base &base, QStringList communes,
          quint32 graine)
        : f(fenetre)
        , ctl(fenetre)
        , d(dialogues)
        , m_quitte(quitte)
        , m_base(base)
        , m_communes(std::move(communes))
        , g(graine)
        , m_graine(graine)
    {
        // Checked at once: the inputs that follow in the same event may search again.
        QObject::connect(ctl.copier, &QPushButton::clicked, &f, [this] {
            // Slots run in the order they were connected, so this one reads the clipboard after
            // those the window connected in its constructor.
            const QStringList l = lignes(ctl.Check1->isChecked() ? ctl.liste2 : ctl.liste);
            if (QGuiApplication::clipboard()->text() != texteCopie(l))
                m_fauteCopie = u"the clipboard does not hold the list of %1 lines"_s.arg(l.size());
        });
        ctl.dravinal->installEventFilter(&m_guet);
        m_guet.quitte = [this](QFocusEvent *e) {
            // Leaving the box with no number in it brings the focus back, unless
            // it went to the quit button.
            const Qt::FocusReason r = e->reason();
            // Popups, menus and a change of active window take the focus only for a time, so they
            // ask for no return. QApplication::focusWidget() already names the new holder when
            // FocusOut arrives, which is how the quit button is recognised.
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && r != Qt::MenuBarFocusReason
                && !estNumerique(ctl.dravinal->text()) && QApplication::focusWidget() != ctl.Command1)
                m_doitRevenir = true;
        };
    }

    // Returns an empty string when all n events passed, otherwise the report of the first fault.
    // Stopping there keeps the faulty event at the end of the journal.
    QString courir(int n)
    {
        for (m_rang = 0; m_rang < n; ++m_rang) {
            evenement();
            // Posted events have to be handled before the check, or the window would be judged
            // halfway through its reaction.
            QCoreApplication::processEvents();
            const QString faute = verifier();
            if (!faute.isEmpty())
                return rapport(faute);
        }
        return {};
    }

    // Raised by the check on sampled events only; it tells whether a run really had results on
    // screen, and no test fails on it.
    int recherchesAvecLignes = 0;

private:
    CodesPostaux &f;
    const ControlesCodesPostaux ctl;
    DialoguesVus &d;
    const int &m_quitte;
    Base &m_base;
    const QStringList m_communes; // "CODE NAME" of the base
    QRandomGenerator g;
    quint32 m_graine;
    int m_rang = 0;
    QString m_fauteCopie;
    bool m_doitRevenir = false;
    // Watches the box without changing it: eventFilter returns false, so the box still receives
    // every event. The callback is set after construction, hence the test that it is not empty.
    struct Guet : QObject {
        std::function<void(QFocusEvent *)> quitte;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusOut && quitte)
                quitte(static_cast<QFocusEvent *>(e));
            return false;
        }
    } m_guet;
    monkey::Journal m_journal; // the last events, for the report

    void noter(const QString &quoi) { m_journal.noter(m_rang, quoi); }
    QString rapport(const QString &faute) const { return m_journal.rapport(faute, m_rang, m_graine); }

    // Even draw from a list that must not be empty. The result refers into the list, so the list
    // has to live as long as the reference is used; an entry written twice is drawn twice as
    // often.
    template <typename T>
    const T &un(const QList<T> &l)
    {
        return l.at(g.bounded(int(l.size())));
    }

    // Keys go to the focused widget, or to the window itself when nothing has the focus or another
    // window has it. Callers ask again before each key, since the previous one may have moved the
    // focus.
    QWidget *cible()
    {
        QWidget *w = QApplication::focusWidget();
        return w && w->window() == &f ? w : &f;
    }

    static bool quitterait(const QWidget *w, Qt::Key k, Qt::KeyboardModifiers m)
    {
        // Quitting is left out of the runs: Alt+Q anywhere, the keys that press the quit button.
        if ((m & Qt::AltModifier) && k == Qt::Key_Q)
            return true;
        return w->objectName() == u"Command1" && (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter);
    }

    // Keys pass through here so that those that would quit are dropped. Callers note the key
    // first, so the journal may list one that was never sent.
    void touche(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        if (!quitterait(w, k, m))
            QTest::keyClick(w, k, m);
    }

    void caractere(QWidget *w, QChar c)
    {
        // A typed space presses a focused button just as Key_Space does, so it needs its own guard
        // here.
        if (c == u' ' && w->objectName() == u"Command1")
            return;
        monkey::taperCaractere(w, c);
    }

    QString texteAuHasard(int longueurMax)
    {
        return monkey::texteAuHasard(g, longueurMax, caracteres,
                                     {u'\n', u'\t', u'\r', QChar(0), QChar(0x00A0), u'%', u'\''});
    }

    // The first characters of a code or a name of the base, as a user would type them.
    QString debutAuHasard(bool code)
    {
        // A line is a five-digit code, a space and a name: "75001 PARIS" splits into "75001" and
        // "PARIS".
        const QString ligne = un(m_communes);
        QString t = code ? ligne.left(5) : ligne.mid(6);
        // The upper bound is excluded, hence the + 1: for "PARIS" the length runs from 1 to 5, so
        // the start is never empty and may be the whole name. A draw of 3 gives "PAR", put in
        // lower case one time in three.
        t = t.left(int(g.bounded(1, int(t.size()) + 1)));
        if (!code && g.bounded(3) == 0)
            t = t.toLower();
        return t;
    }

    // Replaces what the box holds, then types the text one character at a time.
    void taperDans(QLineEdit *boite, const QString &texte)
    {
        QTest::mouseClick(boite, Qt::LeftButton);
        QCoreApplication::processEvents(); // as the event loop would between two inputs
        touche(boite, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        touche(boite, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        for (QChar c : texte) {
            // Sent to whatever has the focus now rather than to the box, as a keyboard would do if
            // the window moved the focus during typing.
            caractere(cible(), c);
            QCoreApplication::processEvents();
        }
        // Three times in four the entry is confirmed with Return; otherwise it is left as typed
        // for the next events to find.
        if (g.bounded(4) != 0)
            touche(cible(), Qt::Key_Return);
    }

    // The point is in the coordinates of w. The quit button is skipped here, so callers may pass
    // any widget.
    void cliquer(QWidget *w, QPoint p, bool double_)
    {
        if (w == ctl.Command1)
            return;
        // Clicks on a list go to its viewport, which Qt names the same in every scroll area; the
        // parent's name tells the lists apart in the journal.
        const QString nom = w->objectName() == u"qt_scrollarea_viewport" ? w->parentWidget()->objectName()
                                                                         : w->objectName();
        noter(u"%1 on %2 at %3,%4"_s.arg(double_ ? u"double click"_s : u"click"_s, nom).arg(p.x()).arg(p.y()));
        if (double_)
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }

    // One draw from 0 to 99 picks the kind of event, and the width of each range is its share:
    // below 30 a character, 30 to 44 a key, 45 to 56 a click on a control, and so on. Every choice
    // comes from the seeded generator, so adding, removing or reordering a draw changes what a
    // known seed replays. A branch that finds its widget hidden or disabled does nothing and still
    // counts as an event.
    void evenement()
    {
        const int tirage = int(g.bounded(100));
        if (tirage < 30) {
            const QChar c = caracteres.at(g.bounded(int(caracteres.size())));
            noter(u"type '%1' in %2"_s.arg(c).arg(cible()->objectName()));
            caractere(cible(), c);
        } else if (tirage < 45) {
            // Return and Backspace are listed twice to come up twice as often, 2 chances in 23
            // each.
            static const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> touches = {
                {Qt::Key_Return, {}},
                {Qt::Key_Return, {}},
                {Qt::Key_Enter, {}},
                {Qt::Key_Tab, {}},
                {Qt::Key_Backtab, Qt::ShiftModifier},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Delete, {}},
                {Qt::Key_Left, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_Up, {}},
                {Qt::Key_Down, {}},
                {Qt::Key_Home, {}},
                {Qt::Key_End, {}},
                {Qt::Key_PageUp, {}},
                {Qt::Key_PageDown, {}},
                {Qt::Key_Space, {}},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_C, Qt::AltModifier},
                {Qt::Key_L, Qt::AltModifier},
            };
            const auto &[k, m] = un(touches);
            noter(u"key %1 (modifiers %2) on %3"_s.arg(int(k), 0, 16).arg(int(m), 0, 16).arg(cible()->objectName()));
            touche(cible(), k, m);
        } else if (tirage < 57) {
            const QList<QWidget *> controles = {
                ctl.dravinal, ctl.ville,   ctl.rechercher, ctl.copier, ctl.Check1, ctl.liste, ctl.liste2, ctl.compteur,
                ctl.texte,    ctl.panneau, ctl.dep[0],     ctl.dep[1], ctl.dep[2], ctl.nover, ctl.Label2, ctl.Shape1};
            QWidget *w = un(controles);
            if (!w->isVisible())
                return;
            if (auto *l = qobject_cast<QListWidget *>(w)) {
                if (l->count() == 0)
                    return;
                const QRect r = l->visualItemRect(l->item(g.bounded(l->count())));
                // A click at a point outside the viewport would not reach the line. The event then
                // becomes a scroll to another line drawn afresh, and a later event may click
                // there.
                if (!l->viewport()->rect().contains(r.center())) {
                    noter(u"scroll to a line of %1"_s.arg(l->objectName()));
                    l->scrollToItem(l->item(g.bounded(l->count())));
                    return;
                }
                cliquer(l->viewport(), r.center(), g.bounded(10) == 0);
                return;
            }
            cliquer(w, w->rect().center(), g.bounded(10) == 0);
        } else if (tirage < 65) {
            // Any point of the window, bare background included: childAt gives null there and the
            // window itself takes the click. The point is converted because a click is given in
            // the coordinates of its widget.
            const QPoint p(int(g.bounded(f.width())), int(g.bounded(f.height())));
            QWidget *w = f.childAt(p);
            if (!w)
                w = &f;
            cliquer(w, w->mapFrom(&f, p), false);
        } else if (tirage < 70) {
            // One paste in fifty is huge, 5000 sevens followed by random text; the others are
            // split between limits of 8 and 60 characters.
            const QString t = g.bounded(50) == 0 ? QString(5000, u'7') + texteAuHasard(5000)
                                                 : texteAuHasard(g.bounded(2) ? 8 : 60);
            // Percent-encoding keeps line breaks, tabs and null characters readable on one journal
            // line, and only the first 60 characters are shown.
            noter(u"paste %1 characters %2 into %3"_s.arg(t.size()).arg(
                QString::fromLatin1(t.left(60).toUtf8().toPercentEncoding()), cible()->objectName()));
            QGuiApplication::clipboard()->setText(t);
            touche(cible(), Qt::Key_V, Qt::ControlModifier);
        } else if (tirage < 82) {
            const bool code = g.bounded(2) == 0;
            const QString t = debutAuHasard(code);
            noter(u"enter '%1' in %2"_s.arg(t, code ? u"dravinal"_s : u"ville"_s));
            taperDans(code ? ctl.dravinal : ctl.ville, t);
        } else if (tirage < 88) {
            noter(u"click rechercher"_s);
            QTest::mouseClick(ctl.rechercher, Qt::LeftButton);
        } else if (tirage < 91) {
            noter(u"click Check1"_s);
            // Aimed near the left edge, on the indicator: a QCheckBox wider than its indicator and
            // label can ignore a click at its centre.
            QTest::mouseClick(ctl.Check1, Qt::LeftButton, {}, QPoint(6, ctl.Check1->height() / 2));
        } else if (tirage < 94) {
            if (ctl.copier->isEnabled()) {
                noter(u"click copier"_s);
                QTest::mouseClick(ctl.copier, Qt::LeftButton);
            }
        } else {
            // The quit button may take the focus although it is never pressed; that reaches the
            // one destination from which the code box does not call the focus back.
            const QList<QWidget *> focalisables = {ctl.dravinal, ctl.ville, ctl.rechercher, ctl.copier,
                                                   ctl.Command1, ctl.liste, ctl.Check1,     ctl.liste2};
            QWidget *w = un(focalisables);
            if (!w->isVisible() || !w->isEnabled())
                return;
            noter(u"focus to %1"_s.arg(w->objectName()));
            w->setFocus(g.bounded(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
        }
    }

    // Returns the first broken rule, or an empty string. It must run after the pending events are
    // handled, and it changes nothing in the window.
    QString verifier()
    {
        if (m_quitte != 0)
            return u"the window quit"_s;
        if (!d.vus.isEmpty())
            return u"message box \"%1\""_s.arg(d.vus.first().texte);
        const bool lesDeux = ctl.liste->isVisible() && ctl.liste2->isVisible();
        // Check1 chooses between the two lists; the rules below apply to the chosen one, whose
        // line count also decides whether copier and the hint are on.
        QListWidget *visible = ctl.Check1->isChecked() ? ctl.liste2 : ctl.liste;
        if (lesDeux) {
            // Before the first search: both empty, one over the other.
            if (ctl.liste->count() + ctl.liste2->count() != 0 || ctl.copier->isEnabled())
                return u"both lists shown after a search"_s;
        } else if (!visible->isVisible() || (visible == ctl.liste ? ctl.liste2 : ctl.liste)->isVisible()) {
            return u"the list shown is not the chosen one"_s;
        }
        const int n = visible->count();
        if (ctl.copier->isEnabled() != (n > 0))
            return u"copier %1 with %2 lines"_s.arg(ctl.copier->isEnabled() ? u"enabled"_s : u"disabled"_s).arg(n);
        if (ctl.texte->isVisible() != (n > 0))
            return u"hint %1 with %2 lines"_s.arg(ctl.texte->isVisible() ? u"shown"_s : u"hidden"_s).arg(n);
        const QString compteur = ctl.compteur->text();
        // A name that found nothing: the near names' lines, a name's lines
        // together, nearest first (in either list); the counter counts names.
        const bool proches = n > 0 && ctl.texte->text().startsWith(u"Aucune commune de ce nom."_s);
        // The first word of the counter, or 0 if it is not a number. With near names, a counter
        // starting with 3 must be exactly the text for 3 names and the list must hold at least 3
        // lines, since a name can have several. Otherwise the counter must be the text for n
        // lines, and may be empty only when the list is.
        const int noms = compteur.section(u' ', 0, 0).toInt();
        if (proches ? !(compteur == texteCompteurProches(noms) && noms >= 1 && noms <= n)
                    : !(compteur.isEmpty() ? n == 0 : compteur == texteCompteur(n)))
            return u"counter \"%1\" with %2 lines"_s.arg(compteur).arg(n);
        // One event in sixteen is sampled: a run of 160 looks at ranks 0, 16 and so on up to 144,
        // ten in all.
        if (n > 0 && m_rang % 16 == 0)
            ++recherchesAvecLignes;
        const QStringList l = lignes(visible);
        for (const QString &ligne : l) {
            if (!formeLigne.match(ligne).hasMatch())
                return u"line \"%1\""_s.arg(ligne);
        }
        // Only liste2 is held to the sorted order, and not when it shows near names, which come
        // nearest first. Comparing each line with the one above it is enough to find a break.
        for (qsizetype i = 1; visible == ctl.liste2 && !proches && i < l.size(); ++i) {
            if (avantDansListe(l[i], l[i - 1]))
                return u"sorted list out of order at \"%1\""_s.arg(l[i]);
        }
        if (!m_fauteCopie.isEmpty())
            return m_fauteCopie;
        if (ctl.panneau->isVisible()) {
            // The department of the chosen line; with no line chosen (a click
            // below the last line) the panel keeps the last one shown.
            const QList<QListWidgetItem *> choix = visible->selectedItems();
            const QStringList candidates = choix.isEmpty() ? l : QStringList{choix.first()->text()};
            // The department is looked up again through the test's own base, and all three labels
            // must agree with it. A failed or empty lookup matches nothing, and so does an empty
            // list: a panel still shown over no lines is a fault.
            const bool juste = std::any_of(candidates.cbegin(), candidates.cend(), [&](const QString &ligne) {
                const auto lu = panneauDepartement(m_base, ligne);
                const std::optional<Panneau> p = lu ? *lu : std::nullopt;
                return p && ctl.dep[0]->text() == p->numero && ctl.dep[1]->text() == p->nom
                    && ctl.dep[2]->text() == p->prefecture;
            });
            if (!juste)
                return u"department panel \"%1 %2 %3\" for none of the lines"_s.arg(
                    ctl.dep[0]->text(), ctl.dep[1]->text(), ctl.dep[2]->text());
        }
        for (const QLabel *dep : ctl.dep) {
            // With the panel shown, each label must be visible; with it hidden, a label may stay
            // visible only if it is empty.
            if (ctl.panneau->isVisible() ? !dep->isVisible() : dep->isVisible() && !dep->text().isEmpty())
                return u"department label \"%1\" shown apart from its panel"_s.arg(dep->text());
        }
        // These limits must hold however the text came in, the huge pastes included.
        if (ctl.dravinal->text().size() > 5 || ctl.ville->text().size() > 40)
            return u"a box holds more than its length"_s;
        const QWidget *focus = QApplication::focusWidget();
        // Judged after the event loop has run, so the window has had its chance to take the focus
        // back. The flag is then cleared, so each departure is judged once.
        if (m_doitRevenir && focus != ctl.dravinal)
            return u"the postal-code box was left holding \"%1\" and the focus is on %2"_s.arg(
                ctl.dravinal->text(), focus ? focus->objectName() : u"nothing"_s);
        m_doitRevenir = false;
        // An override cursor still set here means one was pushed without being restored.
        if (QGuiApplication::overrideCursor())
            return u"the hourglass stayed"_s;
        return {};
    }
};

} // namespace

class TstDravinMonkey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void random_use_data();
    void random_use();
};

void TstDravinMonkey::random_use_data()
{
    QTest::addColumn<quint32>("graine");
    // With MONKEY_SEED set, only that seed runs, to replay a failure. Without it the next seed
    // gets a row too, so 75116 is followed by 75117.
    const quint32 g = monkey::graineDuLancement(75116u);
    QTest::addRow("seed_%u", g) << g;
    if (!qEnvironmentVariableIsSet("MONKEY_SEED"))
        QTest::addRow("seed_%u", g + 1) << g + 1;
}

void TstDravinMonkey::random_use()
{
    QFETCH(quint32, graine);
    // Declared before the bases so that it is destroyed after them: the folder goes away with this
    // object, and the test base is a file inside it.
    QTemporaryDir dossier;
    const QString chemin = qEnvironmentVariableIsSet("MONKEY_BASE") ? qEnvironmentVariable("MONKEY_BASE")
                                                                    : ecrireFixture(dossier);
    // Two separate openings of the same file: the first is handed over to the window, the second
    // stays with the test to check what the window shows.
    auto pourLaFenetre = ouvrirbase(chemin);
    auto pourLeTest = ouvrirbase(chemin);
    QVERIFY2(pourLaFenetre && pourLeTest, qPrintable(messageErreur(pourLaFenetre)));
    QStringList communes;
    // Returning true carries the walk on to the next line, so the whole index is gathered for the
    // entries typed later.
    const auto parcours = pourLeTest->parcourirOctets(Index::Idravinal, {}, [&](const LigneOctets &l) {
        communes.append(QString::fromUtf8(l.ligne));
        return true;
    });
    QVERIFY2(parcours, qPrintable(messageErreur(parcours)));
    QVERIFY(!communes.isEmpty());

    DialoguesVus dialogues;
    CodesPostaux f(dialogues);
    f.setBase(std::move(*pourLaFenetre));
    int quitte = 0;
    // Quitting only raises a counter, so the test goes on and the next check reports it.
    f.setQuitter([&] { ++quitte; });
    f.show();
    f.activateWindow();
    // Without an active window no widget has the focus, and keys would go to the window instead of
    // its boxes.
    QVERIFY(QTest::qWaitForWindowActive(&f));

    Singe singe(f, dialogues, quitte, *pourLeTest, communes, graine);
    const int n = monkey::evenementsDuLancement();
    const QString faute = singe.courir(n);
    MONKEY_ECHEC_SI(faute);
    qInfo("%d events survived; a list of lines on screen at %d of the %d checks sampled", n, singe.recherchesAvecLignes,
          n / 16);
}

QTEST_MAIN(TstDravinMonkey)
#include "tst_dravin_monkey.moc"
