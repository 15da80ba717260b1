#pragma once

// What a screen reader would hear from a window, without one: Qt's
// accessibility switched on in the test process (on every platform that has
// it, the offscreen one included) and the events it raises recorded instead of
// sent to the platform.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

struct EvenementAccessible {
    QPointer<QObject> objet;
    QAccessible::Event type;
    int enfant;
    QString nom;         // the object's name when the event was raised
    QString description; // its description then
    QString texte;       // a text update's inserted text, or a value change's value
};

class EvenementsAccessibles
{
public:
    // Accessibility on, and every event from now on recorded; false when the
    // platform has no accessibility at all.
    static bool ecouter()
    {
        QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
        QPlatformAccessibility *accessibilite = integration ? integration->accessibility() : nullptr;
        if (!accessibilite)
            return false;
        accessibilite->setActive(true);
        QAccessible::installUpdateHandler(&EvenementsAccessibles::noter);
        return QAccessible::isActive();
    }

    static QList<EvenementAccessible> &vus()
    {
        static QList<EvenementAccessible> liste;
        return liste;
    }

    static void oublier() { vus().clear(); }

    // The events of one type raised for one object, in their order.
    static QList<EvenementAccessible> de(const QObject *objet, QAccessible::Event type)
    {
        QList<EvenementAccessible> choisis;
        for (const EvenementAccessible &e : vus()) {
            if (e.objet == objet && e.type == type)
                choisis.append(e);
        }
        return choisis;
    }

    // What the events of one type told of an object, in their order: its
    // description for DescriptionChanged, its name otherwise.
    static QStringList noms(const QObject *objet, QAccessible::Event type)
    {
        QStringList noms;
        for (const EvenementAccessible &e : de(objet, type))
            noms.append(type == QAccessible::DescriptionChanged ? e.description : e.nom);
        return noms;
    }

private:
    static void noter(QAccessibleEvent *event)
    {
        EvenementAccessible e{event->object(), event->type(), event->child(), {}, {}, {}};
        if (QAccessibleInterface *interface = event->accessibleInterface()) {
            e.nom = interface->text(QAccessible::Name);
            e.description = interface->text(QAccessible::Description);
        }
        if (event->type() == QAccessible::TextInserted)
            e.texte = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        else if (event->type() == QAccessible::TextUpdated)
            e.texte = static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
        else if (event->type() == QAccessible::ValueChanged)
            e.texte = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        vus().append(e);
    }
};
