#include "screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cstdlib>

namespace talvanie {
namespace {

// A text box as Qt reads it, but for its attribute runs: Qt 6.4 gives each
// offset an empty run of its own, which a reader that joins runs ends one
// character short.
class BoiteLue final : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit BoiteLue(QLineEdit *boite)
        : QAccessibleWidget(boite, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override
    {
        QString texte = t == QAccessible::Value ? visible() : QString();
        if (texte.isEmpty())
            texte = QAccessibleWidget::text(t);
        if (texte.isEmpty() && t == QAccessible::Description)
            texte = boite()->placeholderText();
        return texte;
    }

    void setText(QAccessible::Text t, const QString &texte) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, texte);
            return;
        }
        QString nouveau = texte;
        int position = 0;
        if (boite()->validator() && boite()->validator()->validate(nouveau, position) != QValidator::Acceptable)
            return;
        boite()->setText(nouveau);
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.editable = true;
        etat.readOnly = boite()->isReadOnly();
        etat.passwordEdit = boite()->echoMode() != QLineEdit::Normal;
        etat.selectableText = true;
        return etat;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The one run: the whole text, without attributes.
    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

    void selection(int indice, int *debut, int *fin) const override
    {
        *debut = *fin = 0;
        if (indice != 0)
            return;
        *debut = boite()->selectionStart();
        *fin = *debut + int(boite()->selectedText().size());
    }
    int selectionCount() const override { return boite()->hasSelectedText() ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int indice) override
    {
        if (indice == 0)
            boite()->deselect();
    }
    void setSelection(int indice, int debut, int fin) override
    {
        if (indice == 0)
            boite()->setSelection(debut, fin - debut);
    }

    int cursorPosition() const override { return boite()->cursorPosition(); }
    void setCursorPosition(int position) override { boite()->setCursorPosition(position); }
    QString text(int debut, int fin) const override
    {
        return debut > fin ? QString() : visible().mid(debut, fin - debut);
    }
    int characterCount() const override { return int(boite()->text().size()); }

    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(ici(position), limite, debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textAfterOffset(ici(position), limite, debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textAtOffset(ici(position), limite, debut, fin);
    }

    // The caret's place, moved by the width of the text between it and the character.
    QRect characterRect(int position) const override
    {
        const QString caractere = text(position, position + 1);
        if (caractere.isEmpty())
            return {};
        const QFontMetrics metriques(boite()->font());
        const int curseur = boite()->cursorPosition();
        const QRect rectCurseur = boite()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QString entre = visible().mid(std::min(curseur, position), std::abs(position - curseur));
        const int x = rectCurseur.left() + (position >= curseur ? 1 : -1) * metriques.horizontalAdvance(entre);
        const QRect r(x, rectCurseur.top(), metriques.horizontalAdvance(caractere), metriques.height());
        return r.translated(boite()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return boite()->cursorPositionAt(boite()->mapFromGlobal(point));
    }
    void scrollToSubstring(int debut, int fin) override
    {
        boite()->setCursorPosition(fin);
        boite()->setCursorPosition(debut);
    }

    void deleteText(int debut, int fin) override { boite()->setText(boite()->text().remove(debut, fin - debut)); }
    void insertText(int position, const QString &texte) override
    {
        boite()->setText(boite()->text().insert(position, texte));
    }
    void replaceText(int debut, int fin, const QString &texte) override
    {
        boite()->setText(boite()->text().replace(debut, fin - debut, texte));
    }

private:
    QLineEdit *boite() const { return static_cast<QLineEdit *>(object()); }
    // What a reader may read of the text: all of it, or nothing of a hidden one.
    QString visible() const { return boite()->echoMode() == QLineEdit::Normal ? boite()->text() : QString(); }
    int ici(int position) const { return position == -2 ? cursorPosition() : position; }
};

QAccessibleInterface *fabrique(const QString &, QObject *objet)
{
    if (auto *annonce = qobject_cast<Annonce *>(objet))
        return new QAccessibleWidget(annonce, QAccessible::Notification);
    if (auto *boite = qobject_cast<QLineEdit *>(objet))
        return new BoiteLue(boite);
    return nullptr;
}

} // namespace

void preparerLecteurEcran()
{
    static const bool installee = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    Q_UNUSED(installee);
}

Annonce::Annonce(QWidget *fenetre)
    : QWidget(fenetre)
{
    preparerLecteurEcran();
    setObjectName(QStringLiteral("annonce"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Annonce::dire(const QString &texte)
{
    // Each showing is a new notification, even of the same text.
    hide();
    setAccessibleName(texte);
    show();
}

void Annonce::direAuFocus(const QString &texte)
{
    QTimer::singleShot(0, this, [this, texte] {
        if (QWidget *focus = QApplication::focusWidget()) {
            QAccessibleEvent retour(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&retour);
        }
        dire(texte);
    });
}

} // namespace talvanie
