#pragma once

// The table of a window's controls that take the focus, with the role and
// the name a screen reader must read of each, and the checks made of it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <span>

struct ControleNomme {
    const char16_t *objet; // its object name
    QAccessible::Role role;
    const char16_t *nom;
};

// One row per control (columns objet, role, nom), named by the object.
inline void lignesControles(std::span<const ControleNomme> controles)
{
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("nom");
    for (const ControleNomme &c : controles)
        QTest::newRow(QString::fromUtf16(c.objet).toUtf8().constData())
            << QString::fromUtf16(c.objet) << c.role << QString::fromUtf16(c.nom);
}

// The control of the current row of lignesControles, found in `fenetre` by
// its object name, reads as the row's role and name.
inline void verifierControleDeLaLigne(const QWidget &fenetre)
{
    QFETCH(QString, objet);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, nom);
    QWidget *controle = fenetre.findChild<QWidget *>(objet);
    QVERIFY2(controle, qPrintable(objet));
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(controle);
    QVERIFY(interface);
    QCOMPARE(interface->role(), role);
    QCOMPARE(interface->text(QAccessible::Name), nom);
}

// The controls of `fenetre` that take the focus and that the table leaves
// out or that have no name, each with why: empty when there are none. A
// control added to a window without a name shows here.
inline QStringList controlesOublies(const QWidget &fenetre, std::span<const ControleNomme> controles)
{
    QStringList nommes;
    for (const ControleNomme &c : controles)
        nommes.append(QString::fromUtf16(c.objet));
    QStringList oublies;
    for (QWidget *w : fenetre.findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy())
            continue;
        if (!nommes.contains(w->objectName()))
            oublies.append(w->objectName() + QStringLiteral(" : absent de la table"));
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(w);
        if (!interface || interface->text(QAccessible::Name).trimmed().isEmpty())
            oublies.append(w->objectName() + QStringLiteral(" : sans nom"));
    }
    return oublies;
}
