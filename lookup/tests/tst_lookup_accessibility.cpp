// What a screen reader reads of the lookup window: every control that takes
// the focus by its name and role, the counter and the department panel told
// as they change.
#include "accessible_controls.h"
#include "accessible_events.h"
#include "base_fixture.h"
#include "lookup_window_fixture.h"
#include "recorded_message_boxes.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every control that takes the focus, in the order of the Tab key.
const ControleNomme controles[] = {
    {u"dravinal", QAccessible::EditableText, u"Code postal"},
    {u"ville", QAccessible::EditableText, u"Commune"},
    {u"rechercher", QAccessible::Button, u"Lancer la recherche"},
    {u"copier", QAccessible::Button, u"Copier"},
    {u"Command1", QAccessible::Button, u"Quitter"},
    {u"liste", QAccessible::List, u"Communes trouvées"},
    {u"Check1", QAccessible::CheckBox, u"Liste triée"},
    {u"liste2", QAccessible::List, u"Communes trouvées, liste triée"},
};

QAccessibleInterface *interfaceDe(QObject *objet) { return QAccessible::queryAccessibleInterface(objet); }

struct Banc {
    DialoguesVus dialogues;
    dravin::CodesPostaux f{dialogues};
    const ControlesCodesPostaux ctl{f};

    explicit Banc(const QString &base)
    {
        auto o = dravin::ouvrirbase(base);
        if (!o)
            qFatal("%s", qPrintable(o.erreur().message));
        f.setBase(std::move(*o));
        f.setQuitter([] {});
        f.show();
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            qFatal("window not active");
    }

    void chercher(QLineEdit *boite, const QString &texte)
    {
        boite->setFocus();
        QTest::keyClicks(boite, texte);
        QTest::keyClick(boite, Qt::Key_Return);
    }

    void cliquerLigne(QListWidget *liste, int ligne)
    {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(ligne)).center());
    }
};

} // namespace

class TstLookupAccessibility : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    QString base;
    std::unique_ptr<Banc> b;

private Q_SLOTS:
    void initTestCase()
    {
        dravin::preparerApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(EvenementsAccessibles::ecouter());
        QVERIFY(dossier.isValid());
        base = dossier.filePath(u"dravin.mdb"_s);
        const auto ecrite = dravin::ecrireBase(base, communesFixture(), departementsFixture());
        QVERIFY2(ecrite, qPrintable(ecrite ? QString() : ecrite.erreur().message));
    }

    void init()
    {
        b = std::make_unique<Banc>(base);
        EvenementsAccessibles::oublier();
    }

    void cleanup() { b.reset(); }

    void focusable_controls_data() { lignesControles(controles); }

    void focusable_controls() { verifierControleDeLaLigne(b->f); }

    // A control added to the window without a name shows here.
    void no_focusable_control_left_out() { QCOMPARE(controlesOublies(b->f, controles), QStringList()); }

    // The access keys of the buttons' captions, as a screen reader tells them.
    void access_keys_data()
    {
        QTest::addColumn<QString>("objet");
        QTest::addColumn<QString>("touche");
        QTest::newRow("rechercher") << u"rechercher"_s << u"Alt+L"_s;
        QTest::newRow("copier") << u"copier"_s << u"Alt+C"_s;
        QTest::newRow("quitter") << u"Command1"_s << u"Alt+Q"_s;
    }

    void access_keys()
    {
        QFETCH(QString, objet);
        QFETCH(QString, touche);
        QAccessibleInterface *interface = interfaceDe(controle(b->f, objet));
        QAccessibleActionInterface *actions = interface->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{touche});
    }

    // A search tells its counter, a name that finds nothing too.
    void search_announces_counter_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("compteur");
        QTest::newRow("code") << u"dravinal"_s << u"75"_s << u"3 communes"_s;
        QTest::newRow("commune") << u"ville"_s << u"saint-"_s << u"6 communes"_s;
        QTest::newRow("nearest_names") << u"ville"_s << u"etrettat"_s << u"1 nom proche"_s;
    }

    void search_announces_counter()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(QString, compteur);
        b->chercher(controle<QLineEdit>(b->f, boite), texte);
        QCOMPARE(b->ctl.compteur->text(), compteur);
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.compteur, QAccessible::NameChanged).last(), compteur);
        QVERIFY(!EvenementsAccessibles::de(b->ctl.liste, QAccessible::TableModelChanged).isEmpty());
    }

    // A click on a line tells the line, then the department panel at once,
    // in one sentence; a new search takes the panel's words away.
    void click_on_line_announces_department()
    {
        b->chercher(b->ctl.dravinal, u"13"_s);
        EvenementsAccessibles::oublier();
        b->cliquerLigne(b->ctl.liste, 0);
        QStringList lignes;
        for (const EvenementAccessible &e : EvenementsAccessibles::de(b->ctl.liste, QAccessible::Focus))
            lignes.append(e.nom);
        QVERIFY2(lignes.contains(u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s), qPrintable(lignes.join(u" | "_s)));
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.panneau, QAccessible::DescriptionChanged),
                 QStringList{u"13, BOUCHES-DU-RHÔNE, préfecture MARSEILLE"_s});
        QCOMPARE(interfaceDe(b->ctl.panneau)->text(QAccessible::Name), u"Département"_s);
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.dep[1], QAccessible::NameChanged),
                 QStringList{u"BOUCHES-DU-RHÔNE"_s});

        EvenementsAccessibles::oublier();
        b->chercher(b->ctl.dravinal, u"75"_s);
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.panneau, QAccessible::DescriptionChanged), QStringList{QString()});
    }
};

QTEST_MAIN(TstLookupAccessibility)
#include "tst_lookup_accessibility.moc"
