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
#include <QToolTip>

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
    QString baseLongue; // the fixture and a line too wide for the list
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
        baseLongue = dossier.filePath(u"longue.mdb"_s);
        QList<dravin::Commune> communes = communesFixture();
        communes.append(
            {u"24510"_s, u"SAINTE-ALVÈRE-SAINT-LAURENT LES BÂTONS"_s, u"24"_s, u"VAL DE LOUYRE ET CAUDEAU"_s});
        const auto longue = dravin::ecrireBase(baseLongue, communes, departementsFixture());
        QVERIFY2(longue, qPrintable(longue ? QString() : longue.erreur().message));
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

    // A search tells its counter, a name that finds nothing too; its
    // notification says, the focus left in the box, the count, the nearest
    // names' hint when they are offered, and the first line.
    void search_announces_counter_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("triee");
        QTest::addColumn<QString>("compteur");
        QTest::addColumn<QString>("annonce");
        QTest::newRow("code") << u"dravinal"_s << u"75"_s << false << u"3 communes"_s
                              << u"3 communes ; 75001 PARIS 1ER ARRONDISSEMENT"_s;
        QTest::newRow("commune") << u"ville"_s << u"saint-"_s << false << u"6 communes"_s
                                 << u"6 communes ; 97133 SAINT-BARTHÉLEMY"_s;
        QTest::newRow("commune_sorted") << u"ville"_s << u"saint-"_s << true << u"6 communes"_s
                                        << u"6 communes ; 01000 SAINT-DENIS-LÈS-BOURG"_s;
        QTest::newRow("nearest_names")
            << u"ville"_s << u"etrettat"_s << false << u"1 nom proche"_s
            << u"1 nom proche ; Aucune commune de ce nom. Noms proches : cliquez sur une ligne pour son "
               u"département ; 76790 ÉTRETAT"_s;
        QTest::newRow("nothing") << u"dravinal"_s << u"99"_s << false << u"0 commune"_s << u"0 commune"_s;
    }

    void search_announces_counter()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(bool, triee);
        QFETCH(QString, compteur);
        QFETCH(QString, annonce);
        b->ctl.Check1->setChecked(triee);
        EvenementsAccessibles::oublier();
        QLineEdit *saisie = controle<QLineEdit>(b->f, boite);
        b->chercher(saisie, texte);
        QCOMPARE(b->ctl.compteur->text(), compteur);
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.compteur, QAccessible::NameChanged).last(), compteur);
        QVERIFY(
            !EvenementsAccessibles::de(triee ? b->ctl.liste2 : b->ctl.liste, QAccessible::TableModelChanged).isEmpty());
        QCOMPARE(EvenementsAccessibles::noms(controle(b->f, u"annonce"_s), QAccessible::ObjectShow),
                 QStringList{annonce});
        QCOMPARE(QApplication::focusWidget(), saisie);
    }

    // Both boxes empty: no search, nothing to tell.
    void empty_search_says_nothing()
    {
        b->ctl.rechercher->click();
        QCOMPARE(EvenementsAccessibles::noms(controle(b->f, u"annonce"_s), QAccessible::ObjectShow), QStringList());
    }

    // A line too wide for the list, which draws it cut short, shows its whole
    // text as a tool tip, and is read whole; a line that fits shows none.
    void too_wide_line_shows_tool_tip_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("bulle");
        QTest::newRow("too_wide") << u"24510 SAINTE-ALVÈRE-SAINT-LAURENT LES BÂTONS (VAL DE LOUYRE ET CAUDEAU)"_s
                                  << true;
        QTest::newRow("fits") << u"20000 AJACCIO"_s << false;
    }

    void too_wide_line_shows_tool_tip()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, bulle);
        b = std::make_unique<Banc>(baseLongue);
        b->chercher(b->ctl.dravinal, u"2"_s);
        QListWidget *liste = b->ctl.liste;
        const QList<QListWidgetItem *> trouvees = liste->findItems(ligne, Qt::MatchExactly);
        QCOMPARE(trouvees.size(), 1);
        const QRect place = liste->visualItemRect(trouvees.first());
        QHelpEvent survol(QEvent::ToolTip, place.center(), liste->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(liste->viewport(), &survol);
        QCOMPARE(QToolTip::isVisible(), bulle);
        if (bulle)
            QCOMPARE(QToolTip::text(), ligne);
        QCOMPARE(interfaceDe(liste)->child(liste->row(trouvees.first()))->text(QAccessible::Name), ligne);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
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
        // The line that takes the focus is read with its department.
        QCOMPARE(interfaceDe(b->ctl.liste)->child(0)->text(QAccessible::Description),
                 u"13, BOUCHES-DU-RHÔNE, préfecture MARSEILLE"_s);

        EvenementsAccessibles::oublier();
        b->chercher(b->ctl.dravinal, u"75"_s);
        QCOMPARE(EvenementsAccessibles::noms(b->ctl.panneau, QAccessible::DescriptionChanged), QStringList{QString()});
    }
};

QTEST_MAIN(TstLookupAccessibility)
#include "tst_lookup_accessibility.moc"
