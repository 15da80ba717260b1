// Random use of the calculator window: long runs of key presses, clicks,
// pastes and focus changes, with the window's rules checked after every event.
// MONKEY_EVENTS and MONKEY_SEED set the length and the seed of the run; a
// failure prints the seed and the last events, which replay the run.
#include "monkey.h"
#include "window_fixture.h"

#include "dates.h"
#include "holidays.h"
#include "wording.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QStringList optionsDuree = {u"durée(0)"_s, u"durée(1)"_s, u"durée(2)"_s,
                                  u"durée(3)"_s, u"durée(4)"_s, u"durée(5)"_s};
const QStringList optionsType = {u"typedélai(0)"_s, u"typedélai(1)"_s, u"typedélai(2)"_s};
const QStringList optionsDernier = {u"dernierjour(0)"_s, u"dernierjour(1)"_s, u"dernierjour(2)"_s};
// Everything a click may reach but the quit button.
const QStringList cliquables = optionsDuree + optionsType + optionsDernier
    + QStringList{u"DATE1"_s,       u"date2saisie"_s,    u"nombredejours"_s, u"détail"_s,       u"detail2"_s,
                  u"calcul"_s,      u"inversercalcul"_s, u"Imprimer"_s,      u"calculatrice"_s, u"listedétail"_s,
                  u"DATENCLAIR1"_s, u"Date2"_s,          u"Frame1"_s,        u"Frame2"_s,       u"Frame3"_s};
const QStringList focalisables = optionsDuree + optionsType + optionsDernier
    + QStringList{u"DATE1"_s,          u"date2saisie"_s, u"nombredejours"_s, u"détail"_s,     u"calcul"_s,
                  u"inversercalcul"_s, u"Imprimer"_s,    u"calculatrice"_s,  u"listedétail"_s};

const QString caracteres = u"0123456789012345678901234567890123456789/-.,  :;'\"+*()[]!?%&_=<>"
                           "abcdefghijklmnopqrstuvwxyzEeABCDEFGHIJKLMNOPQRSTUVWXYZéèêëàâäçôöùûüîïœæÉÈÀÇŒ€°§µ²"_s;

const QStringList messagesPermis = {u"Dates non croissantes. Faut-il les inverser ?"_s, u"Dates trop éloignées"_s,
                                    u"La date de fin dépasse le 31/12/9999."_s};

const QRegularExpression formeLigne(
    u"^(?: ([0-9]+))?\\t([F N])\\t(dimanche|lundi|mardi|mercredi|jeudi|vendredi|samedi) ([0-9]{1,2} \\S+ [0-9]+)$"_s);
const QRegularExpression formeMots(
    u"^(dimanche|lundi|mardi|mercredi|jeudi|vendredi|samedi) ([0-9]{1,2} \\S+ [0-9]+)$"_s);

// "5 mars 2003" back to its date, whatever the number of digits of the year.
std::optional<QDate> depuisMots(const QString &mots)
{
    const QStringList p = mots.split(u' ');
    if (p.size() != 3)
        return std::nullopt;
    for (int m = 1; m <= 12; ++m) {
        if (delai::convertdate(delai::FormeDate::EnLettres, QDate(2000, m, 1)).section(u' ', 1, 1) == p[1]) {
            const QDate d(p[2].toInt(), m, p[0].toInt());
            return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool nombreValable(const QString &t)
{
    const std::optional<double> v = delai::lireNombre(t);
    return v && *v >= 1.0;
}

class Singe
{
public:
    Singe(BancFenetre &banc, quint32 graine)
        : b(banc)
        , g(graine)
        , m_graine(graine)
    {
        // What the calcul button must show: the last word on it came either
        // from a change of the day-count text or from a click on a fixed period.
        // In inverse mode the box holds the count found: emptied by the window
        // (not by an edit of the user's, whose textEdited comes first) when an
        // input changes, it leaves the computation possible.
        QLineEdit *nombre = b.boite(u"nombredejours"_s);
        QObject::connect(nombre, &QLineEdit::textEdited, &b.fenetre, [this] { m_nombreEdite = true; });
        QObject::connect(nombre, &QLineEdit::textChanged, &b.fenetre, [this](const QString &t) {
            const bool compteEfface = t.isEmpty() && !m_nombreEdite && b.fenetre.modeInverse();
            m_calculAttendu = compteEfface || (!t.isEmpty() && nombreValable(t));
            m_nombreEdite = false;
        });
        for (int i = 0; i < 5; ++i)
            QObject::connect(b.bouton(optionsDuree[i]), &QAbstractButton::clicked, &b.fenetre,
                             [this] { m_calculAttendu = true; });
        // Back in forward mode, Date2 may show what the end date box held.
        QObject::connect(b.bouton(u"inversercalcul"_s), &QAbstractButton::clicked, &b.fenetre, [this] {
            if (!b.fenetre.modeInverse())
                m_date2Recopiees.insert(b.boite(u"date2saisie"_s)->text());
        });
        QAbstractItemModel *modele = b.liste()->model();
        const auto sale = [this] { m_listeChangee = true; };
        QObject::connect(modele, &QAbstractItemModel::rowsInserted, &b.fenetre, sale);
        QObject::connect(modele, &QAbstractItemModel::rowsRemoved, &b.fenetre, sale);
        QObject::connect(modele, &QAbstractItemModel::modelReset, &b.fenetre, sale);
        QObject::connect(modele, &QAbstractItemModel::dataChanged, &b.fenetre, sale);
    }

    // Runs `n` events; the first broken rule stops the run with its message.
    QString courir(int n)
    {
        for (m_rang = 0; m_rang < n; ++m_rang) {
            evenement();
            QCoreApplication::processEvents();
            const QString faute = verifier();
            if (!faute.isEmpty())
                return rapport(faute);
        }
        return {};
    }

    int calculs = 0;
    int calculsAvecLignes = 0;
    int messages = 0;

private:
    BancFenetre &b;
    QRandomGenerator g;
    quint32 m_graine;
    int m_rang = 0;
    bool m_calculAttendu = true;
    bool m_nombreEdite = false; // the change of the day count under way is the user's
    bool m_listeChangee = true;
    QSet<QString> m_date2Recopiees;
    monkey::Journal m_journal; // the last events, for the report

    void noter(const QString &quoi) { m_journal.noter(m_rang, quoi); }
    QString rapport(const QString &faute) const { return m_journal.rapport(faute, m_rang, m_graine); }

    template <typename T>
    const T &un(const QList<T> &l)
    {
        return l.at(g.bounded(int(l.size())));
    }

    QWidget *cible()
    {
        QWidget *w = QApplication::focusWidget();
        return w && w->window() == &b.fenetre ? w : &b.fenetre;
    }

    // What a user can see and reach: shown, and inside the window's width.
    bool atteignable(QWidget *w) const
    {
        if (!w->isVisible())
            return false;
        const QPoint centre = w->mapTo(&b.fenetre, w->rect().center());
        return b.fenetre.rect().contains(centre);
    }

    void touche(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        // Quitting is left out of the runs: the space bar on the quit button.
        if (w->objectName() == u"arret" && (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter))
            return;
        QTest::keyClick(w, k, m);
    }

    void caractere(QWidget *w, QChar c)
    {
        if (w->objectName() == u"arret" && c == u' ')
            return;
        monkey::taperCaractere(w, c);
    }

    QString texteAuHasard(int longueurMax)
    {
        return monkey::texteAuHasard(g, longueurMax, caracteres,
                                     {u'\n', u'\t', u'\r', QChar(0), QChar(0x00A0), QChar(0x202F)});
    }

    QString dateAuHasard()
    {
        const QDate d = g.bounded(6) == 0 ? un(QList<QDate>{QDate(9999, 12, 31), QDate(9999, 12, 1), QDate(1, 1, 1),
                                                            QDate(2000, 2, 29), QDate(1582, 10, 15)})
                                          : QDate(2003, 1, 1).addDays(g.bounded(-40000, 40000));
        switch (g.bounded(6)) {
        case 0: return delai::dateCourte(d);
        case 1: return delai::convertdate(delai::FormeDate::Barres, d);
        case 2: return delai::convertdate(delai::FormeDate::Points, d);
        case 3: return delai::convertdate(delai::FormeDate::EnLettres, d);
        case 4: return u"%1/%2"_s.arg(d.day()).arg(d.month());
        default: return u"%1/%2/%3"_s.arg(g.bounded(0, 40)).arg(g.bounded(0, 15)).arg(g.bounded(0, 10000));
        }
    }

    void taperDans(const QString &nom, const QString &texte, bool quitter)
    {
        QLineEdit *boite = b.boite(nom);
        if (!atteignable(boite))
            return;
        QTest::mouseClick(boite, Qt::LeftButton);
        QCoreApplication::processEvents(); // as the event loop would between two inputs
        touche(boite, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        touche(boite, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        for (QChar c : texte) {
            caractere(cible(), c);
            QCoreApplication::processEvents();
        }
        if (quitter)
            touche(cible(), g.bounded(2) ? Qt::Key_Tab : Qt::Key_Return);
    }

    void evenement()
    {
        const int tirage = int(g.bounded(100));
        if (tirage < 30) {
            const QChar c = caracteres.at(g.bounded(int(caracteres.size())));
            noter(u"type '%1' in %2"_s.arg(c).arg(cible()->objectName()));
            caractere(cible(), c);
        } else if (tirage < 45) {
            static const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> touches = {
                {Qt::Key_Tab, {}},
                {Qt::Key_Backtab, Qt::ShiftModifier},
                {Qt::Key_Return, {}},
                {Qt::Key_Enter, {}},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Delete, {}},
                {Qt::Key_Left, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_Up, {}},
                {Qt::Key_Down, {}},
                {Qt::Key_Home, {}},
                {Qt::Key_End, {}},
                {Qt::Key_Space, {}},
                {Qt::Key_PageDown, {}},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
            };
            auto [k, m] = un(touches);
            // Escape quits from every control but these three, where it does nothing.
            static const QStringList sansEchap = {u"inversercalcul"_s, u"Imprimer"_s, u"calculatrice"_s};
            if (sansEchap.contains(cible()->objectName()) && g.bounded(3) == 0)
                k = Qt::Key_Escape;
            noter(u"key %1 (modifiers %2) on %3"_s.arg(int(k), 0, 16).arg(int(m), 0, 16).arg(cible()->objectName()));
            touche(cible(), k, m);
        } else if (tirage < 57) {
            QWidget *w = b.c<QWidget>(un(cliquables));
            if (!atteignable(w))
                return;
            QPoint p = w->rect().center();
            if (qobject_cast<QRadioButton *>(w))
                p = QPoint(6, w->height() / 2);
            if (auto *l = qobject_cast<QListWidget *>(w); l && l->count() > 0)
                p = l->visualItemRect(l->item(g.bounded(l->count()))).center();
            const bool double_ = g.bounded(10) == 0;
            noter(u"%1 on %2 at %3,%4"_s.arg(double_ ? u"double click"_s : u"click"_s, w->objectName())
                      .arg(p.x())
                      .arg(p.y()));
            if (qobject_cast<QListWidget *>(w))
                w = static_cast<QListWidget *>(w)->viewport();
            if (double_)
                QTest::mouseDClick(w, Qt::LeftButton, {}, p);
            else
                QTest::mouseClick(w, Qt::LeftButton, {}, p);
        } else if (tirage < 65) {
            // Anywhere in the window, as the mouse falls.
            const QPoint p(int(g.bounded(b.fenetre.width())), int(g.bounded(b.fenetre.height())));
            QWidget *w = b.fenetre.childAt(p);
            if (!w)
                w = &b.fenetre;
            if (w->objectName() == u"arret")
                return;
            noter(u"click at %1,%2 (%3)"_s.arg(p.x()).arg(p.y()).arg(w->objectName()));
            QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(&b.fenetre, p));
        } else if (tirage < 70) {
            const QString t = g.bounded(50) == 0 ? QString(5000, u'7') + texteAuHasard(5000)
                                                 : texteAuHasard(g.bounded(2) ? 12 : 60);
            noter(u"paste %1 characters %2 into %3"_s.arg(t.size()).arg(
                QString::fromLatin1(t.left(60).toUtf8().toPercentEncoding()), cible()->objectName()));
            QGuiApplication::clipboard()->setText(t);
            touche(cible(), Qt::Key_V, Qt::ControlModifier);
        } else if (tirage < 78) {
            const QString nom = g.bounded(2) ? u"DATE1"_s : u"date2saisie"_s;
            const QString t = dateAuHasard();
            noter(u"enter date '%1' in %2"_s.arg(t, nom));
            taperDans(nom, t, g.bounded(4) != 0);
        } else if (tirage < 84) {
            static const QStringList nombres = {u"1"_s,  u"7"_s,   u"0"_s,   u"999"_s, u"1,5"_s, u"1.5"_s, u".25"_s,
                                                u"-5"_s, u"abc"_s, u"12a"_s, u"e"_s,   u"2,5"_s, u"0,5"_s, u""_s};
            const QString t = g.bounded(3) ? un(nombres) : QString::number(g.bounded(1000));
            noter(u"enter count '%1'"_s.arg(t));
            taperDans(u"nombredejours"_s, t, g.bounded(3) != 0);
        } else if (tirage < 92) {
            QAbstractButton *calcul = b.bouton(u"calcul"_s);
            noter(u"click calcul (%1)"_s.arg(calcul->isEnabled() ? u"enabled"_s : u"disabled"_s));
            if (calcul->isEnabled())
                ++calculs;
            QTest::mouseClick(calcul, Qt::LeftButton);
            if (b.liste()->count() > 0 && b.bouton(u"détail"_s)->isChecked())
                ++calculsAvecLignes;
        } else if (tirage < 96) {
            QWidget *w = b.c<QWidget>(un(focalisables));
            if (!atteignable(w))
                return;
            noter(u"focus to %1"_s.arg(w->objectName()));
            w->setFocus(g.bounded(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
        } else if (tirage < 98) {
            b.dialogues.reponse = !b.dialogues.reponse;
            noter(u"message boxes now answered %1"_s.arg(b.dialogues.reponse ? u"Yes"_s : u"No"_s));
        } else {
            noter(u"click inversercalcul"_s);
            QTest::mouseClick(b.bouton(u"inversercalcul"_s), Qt::LeftButton);
        }
    }

    static QString unSeul(BancFenetre &b, const QStringList &groupe)
    {
        int coches = 0;
        for (const QString &nom : groupe)
            coches += b.bouton(nom)->isChecked();
        return coches == 1 ? QString() : u"%1 options selected in the group of %2"_s.arg(coches).arg(groupe.first());
    }

    static QString motsValables(const QString &texte)
    {
        if (texte.isEmpty())
            return {};
        const QRegularExpressionMatch m = formeMots.match(texte);
        const std::optional<QDate> d = m.hasMatch() ? depuisMots(m.captured(2)) : std::nullopt;
        if (!d || delai::convertdate(delai::FormeDate::Complete, *d) != texte)
            return u"wording \"%1\" is no date in words"_s.arg(texte);
        return {};
    }

    QString lignesValables()
    {
        QListWidget *l = b.liste();
        int compte = 0;
        QDate veille;
        for (int i = 0; i < l->count(); ++i) {
            const QString ligne = l->item(i)->text();
            const QRegularExpressionMatch m = formeLigne.match(ligne);
            const std::optional<QDate> jour = m.hasMatch() ? depuisMots(m.captured(4)) : std::nullopt;
            const QString quoi = u"detail line %1 \"%2\""_s.arg(i).arg(ligne);
            if (!jour)
                return quoi + u" is ill-formed"_s;
            if (delai::convertdate(delai::FormeDate::Complete, *jour) != m.captured(3) + u' ' + m.captured(4))
                return quoi + u": wrong weekday"_s;
            if (m.captured(2).at(0) != delai::marquejour(*jour))
                return quoi + u": wrong mark"_s;
            if (veille.isValid() && veille.addDays(1) != *jour)
                return quoi + u": not the day after the line before"_s;
            if (m.hasCaptured(1) && !m.captured(1).isEmpty()) {
                if (m.captured(1).toInt() != ++compte)
                    return quoi + u": the count does not go up by one"_s;
            }
            veille = *jour;
        }
        return {};
    }

    QString verifier()
    {
        if (b.quitte)
            return u"the window quit"_s;
        for (const QStringList *groupe : {&optionsDuree, &optionsType, &optionsDernier}) {
            if (QString f = unSeul(b, *groupe); !f.isEmpty())
                return f;
        }
        const bool inverse = b.fenetre.modeInverse();
        if (b.libelle(u"Date2"_s)->isVisible() == inverse || b.boite(u"date2saisie"_s)->isVisible() != inverse)
            return u"Date2 / date2saisie shown against the mode"_s;
        if (b.bouton(u"calcul"_s)->isEnabled() != m_calculAttendu)
            return u"calcul is %1 after the last change of the day count or period"_s.arg(
                m_calculAttendu ? u"disabled"_s : u"enabled"_s);
        const bool detail = b.bouton(u"détail"_s)->isChecked();
        const int largeur = detail ? delai::CalculDelai::largeurLarge : delai::CalculDelai::largeurEtroite;
        if (b.fenetre.width() != largeur || b.fenetre.height() != delai::CalculDelai::hauteur)
            return u"window %1 x %2 with the detail box %3"_s.arg(b.fenetre.width())
                .arg(b.fenetre.height())
                .arg(detail ? u"ticked"_s : u"unticked"_s);
        if (b.liste()->isVisible() != detail)
            return u"detail list shown against the detail box"_s;
        if (m_listeChangee) {
            m_listeChangee = false;
            if (QString f = lignesValables(); !f.isEmpty())
                return f;
        }
        const QString nombre = b.boite(u"nombredejours"_s)->text();
        if (nombre.size() > 3 && !QRegularExpression(u"^[0-9]+$"_s).match(nombre).hasMatch())
            return u"day count box holds \"%1\""_s.arg(nombre);
        for (const QString &nom : {u"DATENCLAIR1"_s, u"datenclair2"_s}) {
            if (const QString f = motsValables(b.libelle(nom)->text()); !f.isEmpty())
                return nom + u": "_s + f;
        }
        // In forward mode Date2 shows a computed end date, or the date the
        // end date box held when the mode was switched back; never a text
        // that is no date.
        const QString fin = b.libelle(u"Date2"_s)->text();
        if (!inverse && !fin.isEmpty()
            && (!delai::estDate(fin) || (fin.size() != 10 && !m_date2Recopiees.contains(fin))))
            return u"Date2 shows \"%1\""_s.arg(fin);
        for (qsizetype i = messages; i < b.dialogues.vus.size(); ++i) {
            const talvanie::Message &msg = b.dialogues.vus.at(i);
            const bool permis = (msg.titre == u"Calcul impossible" && messagesPermis.contains(msg.texte))
                || (msg.titre == u"Impression impossible" && !msg.texte.isEmpty());
            if (!permis)
                return u"unexpected message box \"%1\": \"%2\""_s.arg(msg.titre, msg.texte);
        }
        messages = int(b.dialogues.vus.size());
        if (QGuiApplication::overrideCursor())
            return u"the hourglass stayed"_s;
        return {};
    }
};

} // namespace

class TstDelaiMonkey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void random_use_data();
    void random_use();
};

void TstDelaiMonkey::random_use_data()
{
    QTest::addColumn<quint32>("graine");
    const quint32 g = monkey::graineDuLancement(20031224u);
    QTest::addRow("seed_%u", g) << g;
    if (!qEnvironmentVariableIsSet("MONKEY_SEED"))
        QTest::addRow("seed_%u", g + 1) << g + 1;
}

void TstDelaiMonkey::random_use()
{
    QFETCH(quint32, graine);
    BancFenetre banc;
    QVERIFY(banc.montrer());
    Singe singe(banc, graine);
    const int n = monkey::evenementsDuLancement();
    const QString faute = singe.courir(n);
    MONKEY_ECHEC_SI(faute);
    QMap<QString, int> parTexte;
    for (const talvanie::Message &m : banc.dialogues.vus)
        ++parTexte[m.texte];
    QStringList boites;
    for (auto it = parTexte.cbegin(); it != parTexte.cend(); ++it)
        boites.append(u"%1 × \"%2\""_s.arg(it.value()).arg(it.key()));
    qInfo("%d events, %d computations asked, %d filled the list; message boxes: %s", n, singe.calculs,
          singe.calculsAvecLignes, qPrintable(boites.join(u", "_s)));
}

QTEST_MAIN(TstDelaiMonkey)
#include "tst_delai_monkey.moc"
