// The lookup window on a small base: layout, searches, department panel,
// focus rules, copy, quitting.
#include "base_fixture.h"
#include "lookup_window_fixture.h"
#include "recorded_message_boxes.h"
#include "test_results.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The fixture, and one line whose department has no row.
QString ecrireBaseFenetre(const QTemporaryDir &dossier)
{
    QList<dravin::Commune> communes = communesFixture();
    communes.append({u"99100"_s, u"NULLE-PART"_s, u"99"_s, {}});
    communes.append(
        {u"27120"_s, u"FRANCHEVILLE"_s, u"27"_s, {}}); // after ÉZY in French order, before it in code points
    QString chemin = dossier.filePath(u"dravin.mdb"_s);
    const auto ecrite = dravin::ecrireBase(chemin, communes, departementsFixture(), sourcesFixture());
    if (!ecrite)
        qFatal("%s", qPrintable(ecrite.erreur().message));
    return chemin;
}

// How a base is damaged under the open window.
enum class Degat {
    Pages, // every page after the first overwritten
    Ligne, // the line 75116 unreadable, after 75001 and 75016 in code order
};

// How the user asks to quit.
enum class FaconQuitter {
    Command1,  // the quit button, pressed then released
    AltQ,      // its access key
    Fermeture, // the window's close box
};

struct Banc {
    DialoguesVus dialogues;
    dravin::CodesPostaux f{dialogues};
    const ControlesCodesPostaux ctl{f};
    int quitte = 0;

    explicit Banc(const QString &base)
    {
        auto o = dravin::ouvrirbase(base);
        if (!o)
            qFatal("%s", qPrintable(o.erreur().message));
        f.setBase(std::move(*o));
        f.setQuitter([this] { ++quitte; });
        f.show();
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            qFatal("window not active");
    }

    QLineEdit *boite(const QString &nom) { return controle<QLineEdit>(f, nom); }

    // Both boxes filled ("75", "PARIS"), the focus in box `nom`: gives the other box.
    QLineEdit *remplirLesDeux(const QString &nom)
    {
        QLineEdit *ici = boite(nom);
        QLineEdit *autre = ici == ctl.dravinal ? ctl.ville : ctl.dravinal;
        ici->setText(u"75"_s);
        autre->setText(u"PARIS"_s);
        ici->setFocus(Qt::OtherFocusReason);
        return autre;
    }

    // Clicks into the box and types over its text, then presses Enter.
    void chercher(const QString &nom, const QString &texte)
    {
        QLineEdit *b = boite(nom);
        QTest::mouseClick(b, Qt::LeftButton);
        if (!b->text().isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace); // all selected on entry
        taper(b, texte);
        QTest::keyClick(b, Qt::Key_Return);
    }

    // QTest types ASCII only; other letters go as the key events a keyboard gives.
    static void taper(QLineEdit *b, const QString &texte)
    {
        for (QChar c : texte) {
            if (c.unicode() < 128) {
                QTest::keyClick(b, char(c.unicode()));
            } else {
                QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(b, &appui);
                QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(b, &relache);
            }
        }
    }

    static QStringList lignes(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r.append(l->item(i)->text());
        return r;
    }

    void cliquerLigne(QListWidget *l, int rang)
    {
        QListWidgetItem *item = l->item(rang);
        QVERIFY(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    }

    QStringList panneau() const
    {
        if (!ctl.panneau->isVisible())
            return {};
        return {ctl.dep[0]->text(), ctl.dep[1]->text(), ctl.dep[2]->text()};
    }

    QString focus() const
    {
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

} // namespace

class TstLookupWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    QString base;
    std::unique_ptr<Banc> b;

private Q_SLOTS:
    void initTestCase()
    {
        dravin::preparerApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(dossier.isValid());
        base = ecrireBaseFenetre(dossier);
    }
    void init() { b = std::make_unique<Banc>(base); }
    void cleanup() { b.reset(); }

    void start_state()
    {
        const dravin::CodesPostaux &f = b->f;
        const ControlesCodesPostaux &ctl = b->ctl;
        QCOMPARE(f.windowTitle(), u"Codes postaux"_s);
        QCOMPARE(f.size(), QSize(504, 314));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(b->focus(), u"dravinal"_s);
        QVERIFY(ctl.liste->isVisible() && ctl.liste2->isVisible());
        QCOMPARE(ctl.liste->count() + ctl.liste2->count(), 0);
        QVERIFY(!ctl.copier->isEnabled());
        QVERIFY(!ctl.panneau->isVisible());
        QVERIFY(!ctl.texte->isVisible());
        QVERIFY(ctl.compteur->text().isEmpty());
        for (const QLabel *d : ctl.dep)
            QVERIFY(d->text().isEmpty());
        QVERIFY(!ctl.Check1->isChecked());
        QCOMPARE(ctl.dravinal->maxLength(), 5);
        QCOMPARE(ctl.ville->maxLength(), 40);
        QCOMPARE(ctl.nover->text(), u"v. 1.0.3"_s);
        QVERIFY(!ctl.Label1_6->text().isEmpty());
        // Pictures drawn for both scales.
        QCOMPARE(f.windowIcon().availableSizes().contains(QSize(32, 32)), true);
        QCOMPARE(f.windowIcon().availableSizes().contains(QSize(48, 48)), true);
    }

    // The version label's tool tip names the program and the data the base
    // lists, of the base given last; the label itself is unchanged.
    void version_tool_tip_data()
    {
        QTest::addColumn<bool>("sansSources"); // a base made before the list given in place of the bench's
        QTest::addColumn<QString>("donnees");
        QTest::newRow("base_listing_its_sources") << false << texteDonneesFixture;
        QTest::newRow("base_listing_no_source")
            << true << u"Données : sources et millésime inconnus, la base ne les nomme pas."_s;
    }
    void version_tool_tip()
    {
        QFETCH(bool, sansSources);
        QFETCH(QString, donnees);
        if (sansSources) {
            QTemporaryDir ailleurs;
            const QString chemin = ailleurs.filePath(u"dravin.mdb"_s);
            QVERIFY(dravin::ecrireBase(chemin, communesFixture(), departementsFixture()));
            auto o = dravin::ouvrirbase(chemin);
            QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
            b->f.setBase(std::move(*o));
        }
        const QString attendu = u"Codes postaux, version 1.0.3\n"_s + donnees;
        QCOMPARE(b->ctl.nover->toolTip(), attendu);
        QCOMPARE(b->ctl.nover->text(), u"v. 1.0.3"_s);
        // Shown where the pointer rests on the label.
        const QPoint milieu = b->ctl.nover->rect().center();
        QHelpEvent survol(QEvent::ToolTip, milieu, b->ctl.nover->mapToGlobal(milieu));
        QCoreApplication::sendEvent(b->ctl.nover, &survol);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), attendu);
        QToolTip::hideText();
    }

    // Overlapping controls: the later in this list lies above the earlier.
    void stacking_of_overlaps_data()
    {
        QTest::addColumn<QString>("dessous");
        QTest::addColumn<QString>("dessus");
        QTest::newRow("Picture1_over_Command1") << u"Command1"_s << u"Picture1"_s;
        QTest::newRow("liste2_over_liste") << u"liste"_s << u"liste2"_s;
        QTest::newRow("dep(0)_over_panneau") << u"panneau"_s << u"dep(0)"_s;
        QTest::newRow("panneau_over_texte") << u"texte"_s << u"panneau"_s;
        QTest::newRow("Image1_over_Shape1") << u"Shape1"_s << u"Image1"_s;
        QTest::newRow("dravinal_over_Shape1") << u"Shape1"_s << u"dravinal"_s;
    }
    void stacking_of_overlaps()
    {
        QFETCH(QString, dessous);
        QFETCH(QString, dessus);
        const QObjectList enfants = b->f.children();
        const auto rang = [&](const QString &nom) {
            for (qsizetype i = 0; i < enfants.size(); ++i)
                if (enfants[i]->objectName() == nom)
                    return i;
            return qsizetype(-1);
        };
        QVERIFY(rang(dessous) >= 0 && rang(dessus) >= 0);
        QVERIFY(rang(dessous) < rang(dessus));
    }

    void tab_order_data()
    {
        QTest::addColumn<bool>("avecLignes");
        QTest::addColumn<QStringList>("ordre");
        QTest::newRow("copier_disabled_is_passed_over")
            << false << QStringList{u"ville"_s,  u"rechercher"_s, u"Command1"_s, u"liste"_s,
                                    u"Check1"_s, u"liste2"_s,     u"dravinal"_s};
        QTest::newRow("copier_enabled") << true << QStringList{u"ville"_s, u"rechercher"_s, u"copier"_s, u"Command1"_s,
                                                               u"liste"_s, u"Check1"_s,     u"liste2"_s};
    }
    void tab_order()
    {
        QFETCH(bool, avecLignes);
        QFETCH(QStringList, ordre);
        if (avecLignes) {
            b->chercher(u"dravinal"_s, u"75"_s);
            // Both lists take part in the order; let the hidden one show again.
            b->ctl.liste2->show();
        }
        b->ctl.dravinal->setFocus(Qt::OtherFocusReason);
        QStringList vu;
        for (qsizetype i = 0; i < ordre.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            vu.append(b->focus());
        }
        QCOMPARE(vu, ordre);
    }

    void gradient_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("bleu");
        QTest::newRow("first_band_white") << 0 << 255;
        QTest::newRow("band_1") << 1 << 254;
        QTest::newRow("band_2") << 2 << 254;
        QTest::newRow("band_3") << 4 << 254;
        QTest::newRow("band_4") << 5 << 253;
        QTest::newRow("middle") << 157 << 191;
        QTest::newRow("last_band") << 313 << 128;
    }
    void gradient()
    {
        QFETCH(int, y);
        QFETCH(int, bleu);
        // The form's own drawing, without the controls that lie over it.
        QImage image(b->f.size(), QImage::Format_RGB32);
        b->f.render(&image, {}, {}, QWidget::DrawWindowBackground);
        for (int x : {0, 250, image.width() - 1})
            QCOMPARE(image.pixelColor(x, y), QColor(255, 255, bleu));
    }

    void band_blues_data()
    {
        QTest::addColumn<int>("bande");
        QTest::addColumn<int>("bleu");
        const int attendus[] = {255, 254, 254, 254, 253, 252, 252, 252, 251, 250};
        for (int i = 0; i < 10; ++i)
            QTest::addRow("band_%d", i) << i << attendus[i];
        const int fin[] = {130, 130, 129, 128, 128, 128};
        for (int i = 0; i < 6; ++i)
            QTest::addRow("band_%d", 250 + i) << 250 + i << fin[i];
    }
    void band_blues()
    {
        QFETCH(int, bande);
        QFETCH(int, bleu);
        QCOMPARE(dravin::bleuBande(bande), bleu);
    }

    void search_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("triee");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("compteur");

        QTest::newRow("code_prefix_2_lines")
            << u"dravinal"_s << u"750"_s << false
            << QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s, u"75016 PARIS 16E ARRONDISSEMENT"_s} << u"2 communes"_s;
        QTest::newRow("code_1_line") << u"dravinal"_s << u"751"_s << false
                                     << QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s} << u"1 commune"_s;
        QTest::newRow("code_0_line") << u"dravinal"_s << u"96"_s << false << QStringList{} << u"0 commune"_s;
        QTest::newRow("code_after_every_code")
            << u"dravinal"_s << u"99999"_s << false << QStringList{} << u"0 commune"_s;
        QTest::newRow("code_with_a_letter") << u"dravinal"_s << u"75A"_s << false << QStringList{} << u"0 commune"_s;
        QTest::newRow("one_digit_code_order")
            << u"dravinal"_s << u"9"_s << false << QStringList{u"94390 PARAY-VIEILLE-POSTE"_s,
                                                               u"95290 L'ISLE-ADAM"_s,
                                                               u"95440 ECOUEN"_s,
                                                               u"95870 BEZONS"_s,
                                                               u"97100 BASSE-TERRE"_s,
                                                               u"97133 SAINT-BARTHÉLEMY"_s,
                                                               u"97400 SAINT-DENIS"_s,
                                                               u"98800 NOUMÉA"_s,
                                                               u"99100 NULLE-PART"_s}
            << u"9 communes"_s;
        QTest::newRow("commune_in_small_letters")
            << u"ville"_s << u"bo"_s << false << QStringList{u"01000 BOURG-EN-BRESSE"_s} << u"1 commune"_s;
        // Accents aside, in dictionary order.
        const QStringList e{u"95440 ECOUEN"_s, u"27440 ÉCOUIS"_s, u"76790 ÉTRETAT"_s,
                            u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"27120 ÉZY"_s};
        QTest::newRow("commune_plain_e_finds_é_too") << u"ville"_s << u"e"_s << false << e << u"6 communes"_s;
        QTest::newRow("commune_accented_é_finds_e_too") << u"ville"_s << u"é"_s << false << e << u"6 communes"_s;
        QTest::newRow("commune_sorted_list")
            << u"ville"_s << u"é"_s << true << QStringList{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s,  u"27120 ÉZY"_s,
                                                           u"27440 ÉCOUIS"_s, u"76790 ÉTRETAT"_s, u"95440 ECOUEN"_s}
            << u"6 communes"_s;
        QTest::newRow("commune_typed_without_accents_or_hyphen")
            << u"ville"_s << u"st etienne"_s << false << QStringList{u"42000 SAINT-ÉTIENNE"_s} << u"1 commune"_s;
        QTest::newRow("former_commune_with_its_current_commune")
            << u"ville"_s << u"montier"_s << false << QStringList{u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s}
            << u"1 commune"_s;
        QTest::newRow("sorted_list_french_order_in_a_code")
            << u"dravinal"_s << u"2712"_s << true << QStringList{u"27120 ÉZY"_s, u"27120 FRANCHEVILLE"_s}
            << u"2 communes"_s;
        QTest::newRow("duplicate_lines_both_counted")
            << u"ville"_s << u"DIJ"_s << false << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s} << u"2 communes"_s;
        // Too far from BEZONS to be offered as a near name.
        QTest::newRow("commune_longer_than_every_name")
            << u"ville"_s << u"BEZONSSSS"_s << false << QStringList{} << u"0 commune"_s;
    }
    void search()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(bool, triee);
        QFETCH(QStringList, lignes);
        QFETCH(QString, compteur);
        const ControlesCodesPostaux &ctl = b->ctl;
        ctl.Check1->setChecked(triee);

        QList<Qt::CursorShape> curseurs;
        for (QListWidget *l : {ctl.liste, ctl.liste2}) {
            connect(l->model(), &QAbstractItemModel::rowsInserted, this, [&curseurs] {
                const QCursor *c = QGuiApplication::overrideCursor();
                curseurs.append(c ? c->shape() : Qt::ArrowCursor);
            });
        }
        b->chercher(boite, texte);

        QListWidget *choisie = triee ? ctl.liste2 : ctl.liste;
        QListWidget *autre = triee ? ctl.liste : ctl.liste2;
        QVERIFY(choisie->isVisible());
        QVERIFY(!autre->isVisible());
        QCOMPARE(Banc::lignes(choisie), lignes);
        QCOMPARE(ctl.compteur->text(), compteur);
        QCOMPARE(ctl.copier->isEnabled(), !lignes.isEmpty());
        QCOMPARE(ctl.texte->isVisible(), !lignes.isEmpty());
        QVERIFY(!ctl.panneau->isVisible());
        // The hourglass while the lines go in, the arrow afterwards.
        for (Qt::CursorShape c : curseurs)
            QCOMPARE(c, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(b->dialogues.vus.isEmpty());
    }

    void both_boxes_empty()
    {
        b->chercher(u"dravinal"_s, u"750"_s);
        b->ctl.dravinal->clear();
        QTest::mouseClick(b->ctl.rechercher, Qt::LeftButton);
        QCOMPARE(b->ctl.liste->count(), 0);
        QCOMPARE(b->ctl.compteur->text(), QString());
        QVERIFY(!b->ctl.copier->isEnabled());
        QVERIFY(!b->ctl.texte->isVisible());
    }

    // Text put in without keys (pasted with the mouse): the code box wins.
    void both_boxes_hold_text()
    {
        b->ctl.dravinal->setText(u"751"_s);
        b->ctl.ville->setText(u"BO"_s);
        QTest::mouseClick(b->ctl.rechercher, Qt::LeftButton);
        QCOMPARE(Banc::lignes(b->ctl.liste), QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s});
    }

    void key_empties_other_box_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texteTouche");
        QTest::addColumn<bool>("vide");
        for (const QString &boite : {u"dravinal"_s, u"ville"_s}) {
            const QByteArray nom = boite.toLatin1();
            QTest::addRow("%s_letter", nom.constData()) << boite << int(Qt::Key_A) << u"a"_s << true;
            QTest::addRow("%s_digit", nom.constData()) << boite << int(Qt::Key_7) << u"7"_s << true;
            QTest::addRow("%s_enter", nom.constData()) << boite << int(Qt::Key_Return) << u"\r"_s << true;
            QTest::addRow("%s_backspace", nom.constData()) << boite << int(Qt::Key_Backspace) << u"\b"_s << true;
            QTest::addRow("%s_space", nom.constData()) << boite << int(Qt::Key_Space) << u" "_s << true;
            QTest::addRow("%s_ctrl_v", nom.constData()) << boite << int(Qt::Key_V) << u"\x16"_s << true;
            QTest::addRow("%s_left_arrow", nom.constData()) << boite << int(Qt::Key_Left) << QString() << false;
            QTest::addRow("%s_delete", nom.constData()) << boite << int(Qt::Key_Delete) << u"\x7f"_s << false;
            QTest::addRow("%s_shift_alone", nom.constData()) << boite << int(Qt::Key_Shift) << QString() << false;
            // Tab gives a character, but only moves the focus on.
            QTest::addRow("%s_tab", nom.constData()) << boite << int(Qt::Key_Tab) << u"\t"_s << false;
            QTest::addRow("%s_backtab", nom.constData()) << boite << int(Qt::Key_Backtab) << u"\t"_s << false;
        }
    }
    void key_empties_other_box()
    {
        QFETCH(QString, boite);
        QFETCH(int, touche);
        QFETCH(QString, texteTouche);
        QFETCH(bool, vide);
        QLineEdit *ici = b->boite(boite);
        QLineEdit *autre = b->remplirLesDeux(boite);
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texteTouche);
        QApplication::sendEvent(ici, &appui);
        QCOMPARE(autre->text().isEmpty(), vide);
    }

    // Text that an input method commits is typed text: it empties the other
    // box; text still being composed does not.
    void input_method_empties_other_box_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("composition");
        QTest::addColumn<QString>("validation");
        QTest::addColumn<bool>("vide");
        for (const QString &boite : {u"dravinal"_s, u"ville"_s}) {
            const QByteArray nom = boite.toLatin1();
            QTest::addRow("%s_commit", nom.constData()) << boite << QString() << u"é"_s << true;
            QTest::addRow("%s_commit_after_composing", nom.constData()) << boite << u"e"_s << u"é"_s << true;
            QTest::addRow("%s_composing_only", nom.constData()) << boite << u"e"_s << QString() << false;
        }
    }
    void input_method_empties_other_box()
    {
        QFETCH(QString, boite);
        QFETCH(QString, composition);
        QFETCH(QString, validation);
        QFETCH(bool, vide);
        QLineEdit *ici = b->boite(boite);
        QLineEdit *autre = b->remplirLesDeux(boite);
        QInputMethodEvent evenement(composition, {});
        evenement.setCommitString(validation);
        QCoreApplication::sendEvent(ici, &evenement);
        QCOMPARE(autre->text().isEmpty(), vide);
    }

    void enter_searches_own_box_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("dravinal") << u"dravinal"_s << QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s};
        QTest::newRow("ville") << u"ville"_s << QStringList{u"95870 BEZONS"_s};
    }
    void enter_searches_own_box()
    {
        QFETCH(QString, boite);
        QFETCH(QStringList, lignes);
        // The other box holds text that would find something else.
        b->ctl.dravinal->setText(u"751"_s);
        b->ctl.ville->setText(u"BEZ"_s);
        QLineEdit *ici = b->boite(boite);
        ici->setFocus(Qt::OtherFocusReason);
        ici->end(false);
        QTest::keyClick(ici, Qt::Key_Return);
        QCOMPARE(Banc::lignes(b->ctl.liste), lignes);
    }

    void check1_switches_and_searches_again()
    {
        const ControlesCodesPostaux &ctl = b->ctl;
        b->chercher(u"ville"_s, u"é"_s);
        b->cliquerLigne(ctl.liste, 0);
        QVERIFY(ctl.panneau->isVisible());

        QTest::mouseClick(ctl.Check1, Qt::LeftButton, {}, QPoint(6, ctl.Check1->height() / 2));
        QVERIFY(ctl.Check1->isChecked());
        QVERIFY(ctl.liste2->isVisible() && !ctl.liste->isVisible());
        QCOMPARE(Banc::lignes(ctl.liste2),
                 (QStringList{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"27120 ÉZY"_s, u"27440 ÉCOUIS"_s,
                              u"76790 ÉTRETAT"_s, u"95440 ECOUEN"_s}));
        QCOMPARE(ctl.compteur->text(), u"6 communes"_s);
        QVERIFY(!ctl.panneau->isVisible());

        // Searched again with the texts of now.
        ctl.ville->setText(u"bez"_s);
        ctl.Check1->setChecked(false);
        QVERIFY(ctl.liste->isVisible() && !ctl.liste2->isVisible());
        QCOMPARE(Banc::lignes(ctl.liste), QStringList{u"95870 BEZONS"_s});
        QCOMPARE(ctl.compteur->text(), u"1 commune"_s);
    }

    void panel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("panneau");
        QTest::newRow("ordinary_line") << u"13001"_s << QStringList{u"13"_s, u"BOUCHES-DU-RHÔNE"_s, u"(MARSEILLE)"_s};
        QTest::newRow("corsican_line") << u"20200"_s
                                       << QStringList{u"2A ou 2B"_s, u"CORSE"_s, u"(AJACCIO ou BASTIA)"_s};
        QTest::newRow("overseas_line") << u"97400"_s << QStringList{u"974"_s, u"LA RÉUNION"_s, u"(SAINT-DENIS)"_s};
        QTest::newRow("pacific_line") << u"98800"_s << QStringList{u"988"_s, u"NOUVELLE-CALÉDONIE"_s, u"(NOUMÉA)"_s};
        // The line's own department, not that of its code's first characters.
        QTest::newRow("line_of_a_neighbour")
            << u"94390"_s << QStringList{u"91"_s, u"ESSONNE"_s, u"(ÉVRY-COURCOURONNES)"_s};
        QTest::newRow("saint_barthélemy")
            << u"97133"_s << QStringList{u"977"_s, u"SAINT-BARTHÉLEMY"_s, u"(SAINT-BARTHÉLEMY)"_s};
        QTest::newRow("no_department_row_no_panel") << u"99100"_s << QStringList{};
    }
    void panel()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, panneau);
        const ControlesCodesPostaux &ctl = b->ctl;
        for (bool triee : {false, true}) {
            ctl.Check1->setChecked(triee);
            b->chercher(u"dravinal"_s, code);
            QListWidget *l = triee ? ctl.liste2 : ctl.liste;
            QCOMPARE(l->count(), 1);
            b->cliquerLigne(l, 0);
            QCOMPARE(b->panneau(), panneau);
            QCOMPARE(ctl.dep[0]->isVisible(), !panneau.isEmpty());
            // The hint is not touched.
            QVERIFY(ctl.texte->isVisible());
        }
        b->chercher(u"dravinal"_s, code);
        QVERIFY(!ctl.panneau->isVisible());
        QVERIFY(!ctl.dep[0]->isVisible());
    }

    // Each line keeps its own department in both lists, in whatever order
    // the sort puts it: "saint-" finds lines of other departments than
    // their codes' first characters give (42620, 97133).
    void panel_of_each_line_data()
    {
        QTest::addColumn<bool>("triee");
        QTest::addColumn<QStringList>("panneaux"); // code, then the panel's number, line by line
        QTest::newRow("list") << false << QStringList{u"97133 977"_s, u"97400 974"_s, u"01000 01"_s,
                                                      u"42000 42"_s,  u"42620 03"_s,  u"13210 13"_s};
        QTest::newRow("sorted_list") << true << QStringList{u"01000 01"_s, u"13210 13"_s,  u"42000 42"_s,
                                                            u"42620 03"_s, u"97133 977"_s, u"97400 974"_s};
    }
    void panel_of_each_line()
    {
        QFETCH(bool, triee);
        QFETCH(QStringList, panneaux);
        b->ctl.Check1->setChecked(triee);
        b->chercher(u"ville"_s, u"saint-"_s);
        QListWidget *l = triee ? b->ctl.liste2 : b->ctl.liste;
        QStringList vus;
        for (int rang = 0; rang < l->count(); ++rang) {
            b->cliquerLigne(l, rang);
            vus.append(l->item(rang)->text().left(5) + u' ' + b->panneau().value(0));
        }
        QCOMPARE(vus, panneaux);
    }

    void panel_follows_arrow_keys()
    {
        const ControlesCodesPostaux &ctl = b->ctl;
        b->chercher(u"dravinal"_s, u"2"_s); // 20000, 20200, 21000, 21000, 27000 ...
        b->cliquerLigne(ctl.liste, 1);
        QCOMPARE(b->panneau().value(1), u"CORSE"_s);
        QTest::keyClick(ctl.liste, Qt::Key_Down);
        QCOMPARE(b->panneau(), (QStringList{u"21"_s, u"CÔTE-D'OR"_s, u"(DIJON)"_s}));
        // A line without a row after a shown one: the old department goes away.
        b->chercher(u"dravinal"_s, u"9"_s);
        b->cliquerLigne(ctl.liste, ctl.liste->count() - 2);
        QCOMPARE(b->panneau().value(0), u"988"_s);
        QTest::keyClick(ctl.liste, Qt::Key_Down);
        QCOMPARE(b->panneau(), QStringList());
    }

    void leaving_code_box_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("retenu");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("digits") << u"75001"_s << false;
        QTest::newRow("french_decimal") << u"7,5"_s << false;
        QTest::newRow("signed") << u"-7"_s << false;
        QTest::newRow("letter_after_digits") << u"75A"_s << true;
        QTest::newRow("letters") << u"abc"_s << true;
        QTest::newRow("blank") << u" "_s << true;
    }
    void leaving_code_box()
    {
        QFETCH(QString, texte);
        QFETCH(bool, retenu);
        const ControlesCodesPostaux &ctl = b->ctl;
        ctl.dravinal->setText(texte);
        ctl.dravinal->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(ctl.dravinal, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(b->focus(), retenu ? u"dravinal"_s : u"ville"_s);
        // By the mouse too.
        ctl.dravinal->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(ctl.liste, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(b->focus(), retenu ? u"dravinal"_s : u"liste"_s);
    }

    void focus_selects_all_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<bool>("souris");
        QTest::newRow("dravinal_by_tab") << u"dravinal"_s << false;
        QTest::newRow("dravinal_by_the_mouse") << u"dravinal"_s << true;
        QTest::newRow("ville_by_tab") << u"ville"_s << false;
        QTest::newRow("ville_by_the_mouse") << u"ville"_s << true;
    }
    void focus_selects_all()
    {
        QFETCH(QString, boite);
        QFETCH(bool, souris);
        QLineEdit *ici = b->boite(boite);
        ici->setText(ici == b->ctl.dravinal ? u"750"_s : u"PARIS"_s);
        b->ctl.rechercher->setFocus(Qt::OtherFocusReason);
        if (souris)
            QTest::mouseClick(ici, Qt::LeftButton, {}, QPoint(ici->width() - 4, ici->height() / 2));
        else
            QTest::keyClick(b->ctl.rechercher, Qt::Key_Backtab);
        if (!souris && ici == b->ctl.dravinal)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(b->focus(), boite);
        QCOMPARE(ici->selectedText(), ici->text());
    }

    void quitting_data()
    {
        QTest::addColumn<FaconQuitter>("facon");
        QTest::addColumn<QString>("code");
        QTest::newRow("Command1_code_box_empty") << FaconQuitter::Command1 << QString();
        QTest::newRow("Command1_code_box_not_numeric") << FaconQuitter::Command1 << u"75A"_s;
        QTest::newRow("alt_q_code_box_not_numeric") << FaconQuitter::AltQ << u"75A"_s;
        QTest::newRow("alt_q_results_listed") << FaconQuitter::AltQ << u"750"_s;
        QTest::newRow("close_box_code_box_not_numeric") << FaconQuitter::Fermeture << u"75A"_s;
    }
    void quitting()
    {
        QFETCH(FaconQuitter, facon);
        QFETCH(QString, code);
        dravin::CodesPostaux &f = b->f;
        const ControlesCodesPostaux &ctl = b->ctl;
        if (!code.isEmpty())
            b->chercher(u"dravinal"_s, code);
        ctl.dravinal->setFocus(Qt::OtherFocusReason);
        switch (facon) {
        case FaconQuitter::Command1:
            // Events run between press and release, as with a real mouse.
            QTest::mousePress(ctl.Command1, Qt::LeftButton);
            QCoreApplication::processEvents();
            QTest::mouseRelease(ctl.Command1, Qt::LeftButton);
            break;
        case FaconQuitter::AltQ: QTest::keyClick(ctl.dravinal, Qt::Key_Q, Qt::AltModifier); break;
        case FaconQuitter::Fermeture: f.close(); break;
        }
        QTRY_COMPARE(b->quitte, 1);
    }

    void access_keys()
    {
        const ControlesCodesPostaux &ctl = b->ctl;
        ctl.dravinal->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(ctl.dravinal, u"751"_s);
        QTest::keyClick(ctl.dravinal, Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(ctl.compteur->text(), u"1 commune"_s);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"75116 PARIS 16E ARRONDISSEMENT\r"_s);
        QCOMPARE(b->quitte, 0);
    }

    void copy_data()
    {
        QTest::addColumn<bool>("triee");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("scan_order") << false
                                    << u"95440 ECOUEN\r27440 ÉCOUIS\r76790 ÉTRETAT\r27000 EVREUX\r27000 ÉVREUX\r"
                                       "27120 ÉZY\r"_s;
        QTest::newRow("sorted_order") << true
                                      << u"27000 EVREUX\r27000 ÉVREUX\r27120 ÉZY\r27440 ÉCOUIS\r76790 ÉTRETAT\r"
                                         "95440 ECOUEN\r"_s;
    }
    void copy()
    {
        QFETCH(bool, triee);
        QFETCH(QString, attendu);
        QClipboard *pp = QGuiApplication::clipboard();
        pp->setText(u"ancien contenu"_s);
        b->ctl.Check1->setChecked(triee);
        b->chercher(u"ville"_s, u"É"_s);
        for (int fois = 0; fois < 2; ++fois) {
            QTest::mouseClick(b->ctl.copier, Qt::LeftButton);
            QCOMPARE(pp->text(), attendu);
            QVERIFY(pp->mimeData()->hasText());
            QVERIFY(!pp->text().contains(u'\n'));
        }
    }

    // A commune name that finds nothing: the nearest names' lines, nearest
    // first in either list, said to be near names by the counter and the hint.
    void nearest_names_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("triee");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("compteur");
        const QStringList evreux{u"27000 EVREUX"_s, u"27000 ÉVREUX"_s, u"76790 ÉTRETAT"_s};
        QTest::newRow("letter_dropped") << u"evrex"_s << false << evreux << u"2 noms proches"_s;
        QTest::newRow("sorted_list_keeps_nearest_first") << u"evrex"_s << true << evreux << u"2 noms proches"_s;
        QTest::newRow("letters_swapped") << u"djion"_s << false << QStringList{u"21000 DIJON"_s, u"21000 DIJON"_s}
                                         << u"1 nom proche"_s;
        QTest::newRow("article_left_out")
            << u"isle adam"_s << false << QStringList{u"95290 L'ISLE-ADAM"_s} << u"1 nom proche"_s;
        QTest::newRow("nothing_near") << u"xyzxyz"_s << false << QStringList{} << u"0 commune"_s;
    }
    void nearest_names()
    {
        QFETCH(QString, texte);
        QFETCH(bool, triee);
        QFETCH(QStringList, lignes);
        QFETCH(QString, compteur);
        const ControlesCodesPostaux &ctl = b->ctl;
        ctl.Check1->setChecked(triee);
        b->chercher(u"ville"_s, texte);
        QListWidget *choisie = triee ? ctl.liste2 : ctl.liste;
        QCOMPARE(Banc::lignes(choisie), lignes);
        QCOMPARE(ctl.compteur->text(), compteur);
        QCOMPARE(ctl.copier->isEnabled(), !lignes.isEmpty());
        QCOMPARE(ctl.texte->isVisible(), !lignes.isEmpty());
        if (!lignes.isEmpty())
            QVERIFY2(ctl.texte->text().startsWith(u"Aucune commune de ce nom. Noms proches"_s),
                     qPrintable(ctl.texte->text()));
        QVERIFY(b->dialogues.vus.isEmpty());
    }

    // Near names are lines as any other: a click shows the department,
    // Copier copies them; the next search replaces them, hint and all.
    void nearest_names_then_a_search()
    {
        const ControlesCodesPostaux &ctl = b->ctl;
        b->chercher(u"ville"_s, u"pary-vieille-poste"_s);
        QCOMPARE(Banc::lignes(ctl.liste), QStringList{u"94390 PARAY-VIEILLE-POSTE"_s});
        b->cliquerLigne(ctl.liste, 0);
        QCOMPARE(b->panneau(), (QStringList{u"91"_s, u"ESSONNE"_s, u"(ÉVRY-COURCOURONNES)"_s}));
        QTest::mouseClick(ctl.copier, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"94390 PARAY-VIEILLE-POSTE\r"_s);

        const QString indicationLignes = u"Cliquez sur une ligne pour département et préfecture"_s;
        b->chercher(u"ville"_s, u"bo"_s);
        QCOMPARE(Banc::lignes(ctl.liste), QStringList{u"01000 BOURG-EN-BRESSE"_s});
        QCOMPARE(ctl.compteur->text(), u"1 commune"_s);
        QCOMPARE(ctl.texte->text(), indicationLignes);
        QVERIFY(!ctl.panneau->isVisible());

        // A postal code that finds nothing offers nothing.
        b->chercher(u"ville"_s, u"evrex"_s);
        b->chercher(u"dravinal"_s, u"96"_s);
        QCOMPARE(Banc::lignes(ctl.liste), QStringList());
        QCOMPARE(ctl.compteur->text(), u"0 commune"_s);
        QVERIFY(!ctl.texte->isVisible());
        QVERIFY(!ctl.copier->isEnabled());
        b->chercher(u"dravinal"_s, u"751"_s);
        QCOMPARE(ctl.texte->text(), indicationLignes);
    }

    // The near names read every line of the base: a line spoilt where the
    // search itself does not go is told when they are first asked for.
    void nearest_names_of_a_damaged_base()
    {
        QTemporaryDir ailleurs;
        const QString chemin = ecrireBaseFenetre(ailleurs);
        Banc banc(chemin);
        abimerLigne(chemin, u"98800 NOUMÉA"_s);
        banc.chercher(u"ville"_s, u"evrex"_s);
        QCOMPARE(banc.dialogues.vus.size(), 1);
        QCOMPARE(banc.dialogues.vus[0].icone, talvanie::Message::Icone::Erreur);
        QVERIFY2(banc.dialogues.vus[0].texte.contains(QDir::toNativeSeparators(chemin)),
                 qPrintable(banc.dialogues.vus[0].texte));
        QCOMPARE(Banc::lignes(banc.ctl.liste), QStringList());
        QCOMPARE(banc.ctl.compteur->text(), QString());
        QVERIFY(!banc.ctl.copier->isEnabled());
        QVERIFY(!banc.ctl.texte->isVisible());
        // The search by name goes on where the damage is not.
        banc.ctl.ville->clear();
        banc.chercher(u"ville"_s, u"bo"_s);
        QCOMPARE(Banc::lignes(banc.ctl.liste), QStringList{u"01000 BOURG-EN-BRESSE"_s});
    }

    // A base damaged after its opening: the search says so, lists nothing
    // (the lines read before the damage would pass for the whole list) and
    // the window goes on.
    void damaged_base_data()
    {
        QTest::addColumn<Degat>("degat");
        QTest::addColumn<bool>("triee");
        for (bool triee : {false, true}) {
            const char *liste = triee ? "sorted_list" : "list";
            QTest::addRow("pages_after_the_first_spoilt_%s", liste) << Degat::Pages << triee;
            QTest::addRow("line_spoilt_after_two_good_ones_%s", liste) << Degat::Ligne << triee;
        }
    }
    void damaged_base()
    {
        QFETCH(Degat, degat);
        QFETCH(bool, triee);
        QTemporaryDir ailleurs;
        const QString chemin = ecrireBaseFenetre(ailleurs);
        Banc banc(chemin);
        banc.ctl.Check1->setChecked(triee);
        switch (degat) {
        case Degat::Pages: {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 taille = f.size();
            QVERIFY(f.seek(4096));
            f.write(QByteArray(taille - 4096, '\xA5'));
            break;
        }
        case Degat::Ligne: abimerLigne(chemin, u"75116 PARIS 16E ARRONDISSEMENT"_s); break;
        }
        banc.chercher(u"dravinal"_s, u"75"_s);
        QCOMPARE(banc.dialogues.vus.size(), 1);
        QCOMPARE(banc.dialogues.vus[0].icone, talvanie::Message::Icone::Erreur);
        QVERIFY(!banc.dialogues.vus[0].texte.isEmpty());
        QCOMPARE(banc.dialogues.curseurs[0], Qt::ArrowCursor);
        QVERIFY(banc.f.isVisible());
        QListWidget *l = triee ? banc.ctl.liste2 : banc.ctl.liste;
        QVERIFY(l->isVisible());
        QCOMPARE(Banc::lignes(l), QStringList());
        QCOMPARE(banc.ctl.compteur->text(), QString()); // no count of a file that cannot be read
        QVERIFY(!banc.ctl.copier->isEnabled());
        QVERIFY(!banc.ctl.texte->isVisible());
    }

    // A new search shows its list from the first line, wherever the last
    // list was scrolled to.
    void new_list_shown_from_its_first_line_data()
    {
        QTest::addColumn<bool>("triee");
        QTest::newRow("list_in_scan_order") << false;
        QTest::newRow("sorted_list") << true;
    }
    void new_list_shown_from_its_first_line()
    {
        QFETCH(bool, triee);
        QTemporaryDir ailleurs;
        QList<dravin::Commune> communes;
        for (int n = 1; n <= 60; ++n) {
            communes.append({u"13%1"_s.arg(n, 3, 10, QChar(u'0')), u"COMMUNE %1 DES BOUCHES"_s.arg(n), u"13"_s, {}});
            communes.append({u"06%1"_s.arg(n, 3, 10, QChar(u'0')), u"COMMUNE %1 DES ALPES"_s.arg(n), u"06"_s, {}});
        }
        const QString chemin = ailleurs.filePath(u"dravin.mdb"_s);
        QVERIFY(dravin::ecrireBase(chemin, communes, departementsFixture()).ok());
        Banc banc(chemin);
        banc.ctl.Check1->setChecked(triee);
        QListWidget *l = triee ? banc.ctl.liste2 : banc.ctl.liste;
        banc.chercher(u"dravinal"_s, u"13"_s);
        QCOMPARE(l->count(), 60);
        l->setFocus(Qt::MouseFocusReason); // the list scrolled to its end, as with its scroll bar
        l->scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(l->verticalScrollBar()->value() > 0);

        banc.chercher(u"dravinal"_s, u"06"_s);
        QCoreApplication::processEvents();
        QCOMPARE(l->count(), 60);
        QCOMPARE(l->verticalScrollBar()->value(), 0);
        QCOMPARE(l->indexAt(QPoint(1, 1)).row(), 0);
    }

    // Return or Enter on a focused push button clicks it, as on Windows.
    void return_clicks_the_focused_button_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("compteur"); // after "751" was sought, then "75" typed over it
        QTest::addColumn<QString>("pressePapiers");
        QTest::addColumn<int>("quitte");
        const QString ligne = u"75116 PARIS 16E ARRONDISSEMENT\r"_s;
        QTest::newRow("rechercher_return")
            << u"rechercher"_s << int(Qt::Key_Return) << u"3 communes"_s << QString() << 0;
        QTest::newRow("rechercher_enter") << u"rechercher"_s << int(Qt::Key_Enter) << u"3 communes"_s << QString() << 0;
        QTest::newRow("copier_return") << u"copier"_s << int(Qt::Key_Return) << u"1 commune"_s << ligne << 0;
        QTest::newRow("Command1_return") << u"Command1"_s << int(Qt::Key_Return) << u"1 commune"_s << QString() << 1;
        QTest::newRow("Command1_enter") << u"Command1"_s << int(Qt::Key_Enter) << u"1 commune"_s << QString() << 1;
    }
    void return_clicks_the_focused_button()
    {
        QFETCH(QString, bouton);
        QFETCH(int, touche);
        QFETCH(QString, compteur);
        QFETCH(QString, pressePapiers);
        QFETCH(int, quitte);
        dravin::CodesPostaux &f = b->f;
        const ControlesCodesPostaux &ctl = b->ctl;
        b->chercher(u"dravinal"_s, u"751"_s);
        ctl.dravinal->setText(u"75"_s);
        QGuiApplication::clipboard()->clear();
        auto *p = f.findChild<QPushButton *>(bouton);
        QVERIFY(p);
        p->setFocus(Qt::TabFocusReason);
        QCOMPARE(b->focus(), bouton);
        QTest::keyClick(p, Qt::Key(touche));
        QCOMPARE(ctl.compteur->text(), compteur);
        QCOMPARE(QGuiApplication::clipboard()->text(), pressePapiers);
        QCOMPARE(b->quitte, quitte);
    }

    // An access key typed in a box leaves the focus there with the box's text
    // selected, as when the focus comes back to it: the next key replaces it.
    void access_key_selects_the_box_text_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("apres"); // the box after one more key, "9" or "X"
        QTest::newRow("dravinal_alt_l") << u"dravinal"_s << u"751"_s << int(Qt::Key_L) << u"9"_s;
        QTest::newRow("dravinal_alt_c") << u"dravinal"_s << u"751"_s << int(Qt::Key_C) << u"9"_s;
        QTest::newRow("ville_alt_l") << u"ville"_s << u"BEZ"_s << int(Qt::Key_L) << u"X"_s;
        QTest::newRow("ville_alt_c") << u"ville"_s << u"BEZ"_s << int(Qt::Key_C) << u"X"_s;
    }
    void access_key_selects_the_box_text()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(int, touche);
        QFETCH(QString, apres);
        QLineEdit *ici = b->boite(boite);
        // Sought once, so that Copier is enabled; the caret then stands at the end.
        b->chercher(boite, texte);
        QCOMPARE(ici->selectedText(), QString());
        QTest::keyClick(ici, Qt::Key(touche), Qt::AltModifier);
        QTRY_COMPARE(ici->selectedText(), texte);
        QCOMPARE(b->focus(), boite);
        QTest::keyClick(ici, apres.at(0).toLatin1());
        QCOMPARE(ici->text(), apres);
    }

    // A line stays selected until another one is: Ctrl+click or Ctrl+Space
    // on it keep it, and the panel with it.
    void selected_line_stays_selected_data()
    {
        QTest::addColumn<bool>("clavier");
        QTest::newRow("ctrl_click") << false;
        QTest::newRow("ctrl_space") << true;
    }
    void selected_line_stays_selected()
    {
        QFETCH(bool, clavier);
        const ControlesCodesPostaux &ctl = b->ctl;
        b->chercher(u"dravinal"_s, u"751"_s);
        b->cliquerLigne(ctl.liste, 0);
        const QStringList panneau{u"75"_s, u"PARIS"_s, u"(PARIS)"_s};
        QCOMPARE(b->panneau(), panneau);
        if (clavier) {
            QTest::keyClick(ctl.liste, Qt::Key_Space, Qt::ControlModifier);
        } else {
            const QPoint centre = ctl.liste->visualItemRect(ctl.liste->item(0)).center();
            QTest::mouseClick(ctl.liste->viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
        }
        const QList<QListWidgetItem *> choix = ctl.liste->selectedItems();
        QCOMPARE(choix.size(), 1);
        QCOMPARE(choix.first()->text(), u"75116 PARIS 16E ARRONDISSEMENT"_s);
        QCOMPARE(b->panneau(), panneau);
    }

    // At the window's 11 px the accents of the capitals stand apart: each
    // takes two rows of pixels or more above its letter, and É, È, Ê, Ë
    // differ from one another. The longest commune still fits on its line.
    void accents_on_capitals_told_apart_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::newRow("list") << u"liste"_s;
        QTest::newRow("sorted_list") << u"liste2"_s;
        QTest::newRow("commune_box") << u"ville"_s;
        QTest::newRow("panel_department") << u"dep(1)"_s;
        QTest::newRow("panel_prefecture") << u"dep(2)"_s;
    }
    void accents_on_capitals_told_apart()
    {
        QFETCH(QString, controle);
        const auto *w = b->f.findChild<QWidget *>(controle);
        QVERIFY(w);
        const QFont police = w->font();
        const QFontMetrics fm(police);
        const int dessus = fm.ascent() - fm.capHeight(); // the rows above a capital
        // The ink above the capital, one text line a row of pixels.
        const auto accent = [&](QChar lettre) {
            QImage image(fm.horizontalAdvance(lettre) + 4, fm.height(), QImage::Format_Grayscale8);
            image.fill(255);
            QPainter p(&image);
            p.setFont(police);
            p.drawText(2, fm.ascent(), QString(lettre));
            p.end();
            QStringList lignes;
            for (int y = 0; y < dessus; ++y) {
                QString ligne;
                for (int x = 0; x < image.width(); ++x)
                    ligne += qGray(image.pixel(x, y)) < 215 ? u'#' : u'.';
                if (ligne.contains(u'#'))
                    lignes.append(ligne);
            }
            return lignes;
        };
        QList<QStringList> formes;
        for (const QChar lettre : u"ÉÈÊËÂÔ"_s) {
            const QStringList forme = accent(lettre);
            QVERIFY2(forme.size() >= 2, qPrintable(u"%1: %2"_s.arg(lettre).arg(forme.join(u' '))));
            if (u"ÉÈÊË"_s.contains(lettre)) {
                QVERIFY2(!formes.contains(forme),
                         qPrintable(u"%1 like another: %2"_s.arg(lettre).arg(forme.join(u' '))));
                formes.append(forme);
            }
        }
        if (const auto *l = qobject_cast<const QListWidget *>(w)) {
            const int place = l->viewport()->width() - 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            QVERIFY(fm.horizontalAdvance(u"51290 SAINT-REMY-EN-BOUZEMONT-SAINT-GENEST-ET-ISSON"_s) <= place);
        }
    }
};

QTEST_MAIN(TstLookupWindow)
#include "tst_lookup_window.moc"
