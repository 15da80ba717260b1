// What a screen reader reads of the calculator window: every control that
// takes the focus by its name and role, the results it hears without moving
// the focus, the detail lines in words.
#include "accessible_controls.h"
#include "accessible_events.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every control that takes the focus, in the order of the Tab key.
const ControleNomme controles[] = {
    {u"listedétail", QAccessible::List, u"Détail du calcul"},
    {u"DATE1", QAccessible::EditableText, u"Date de début"},
    {u"date2saisie", QAccessible::EditableText, u"Date de fin"},
    {u"dernierjour(2)", QAccessible::RadioButton, u"Jours ouvrables"},
    {u"arret", QAccessible::Button, u"Quitter"},
    {u"durée(0)", QAccessible::RadioButton, u"7 jours"},
    {u"durée(1)", QAccessible::RadioButton, u"10 jours"},
    {u"durée(2)", QAccessible::RadioButton, u"15 jours"},
    {u"durée(3)", QAccessible::RadioButton, u"30 jours"},
    {u"durée(4)", QAccessible::RadioButton, u"60 jours"},
    {u"durée(5)", QAccessible::RadioButton, u"Autre nombre de jours"},
    {u"nombredejours", QAccessible::EditableText, u"Nombre de jours"},
    {u"typedélai(0)", QAccessible::RadioButton, u"Jours (calendaires)"},
    {u"typedélai(1)", QAccessible::RadioButton, u"Jours ouvrés"},
    {u"typedélai(2)", QAccessible::RadioButton, u"Jours ouvrables"},
    {u"calcul", QAccessible::Button, u"Lancer le calcul"},
    {u"inversercalcul", QAccessible::Button, u"Passer au compte des jours entre deux dates"},
    {u"dernierjour(0)", QAccessible::RadioButton, u"Jours (calendaires)"},
    {u"dernierjour(1)", QAccessible::RadioButton, u"Jours ouvrés"},
    {u"détail", QAccessible::CheckBox, u"Détail du calcul"},
    {u"Imprimer", QAccessible::Button, u"Imprimer le détail"},
    {u"calculatrice", QAccessible::Button, u"Calculatrice"},
};

QAccessibleInterface *interfaceDe(QObject *objet) { return QAccessible::queryAccessibleInterface(objet); }

QString nomDe(QObject *objet) { return interfaceDe(objet)->text(QAccessible::Name); }

// What the window's notification said, each time it showed.
QStringList annonces(BancFenetre &banc)
{
    return EvenementsAccessibles::noms(banc.c(u"annonce"_s), QAccessible::ObjectShow);
}

// The object that had the focus in the last focus event before the first
// announcement.
QObject *focusAvantAnnonce(BancFenetre &banc)
{
    QObject *focus = nullptr;
    for (const EvenementAccessible &e : EvenementsAccessibles::vus()) {
        if (e.type == QAccessible::ObjectShow && e.objet == banc.c(u"annonce"_s))
            return focus;
        if (e.type == QAccessible::Focus)
            focus = e.objet;
    }
    return nullptr;
}

} // namespace

class TstDeadlineAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QVERIFY(EvenementsAccessibles::ecouter());
    }

    void init()
    {
        m_banc = std::make_unique<BancFenetre>();
        QVERIFY(m_banc->montrer());
        EvenementsAccessibles::oublier();
    }

    void cleanup() { m_banc.reset(); }

    void focusable_controls_data() { lignesControles(controles); }

    void focusable_controls() { verifierControleDeLaLigne(m_banc->fenetre); }

    // A control added to the window without a name shows here.
    void no_focusable_control_left_out() { QCOMPARE(controlesOublies(m_banc->fenetre, controles), QStringList()); }

    // The frames are the option groups, named by their captions.
    void option_groups_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("groupe");
        QTest::newRow("duree") << u"durée(5)"_s << u"Délai"_s;
        QTest::newRow("type") << u"typedélai(1)"_s << u"Type"_s;
        QTest::newRow("dernier_jour") << u"dernierjour(2)"_s << u"Dernier jour"_s;
    }

    void option_groups()
    {
        QFETCH(QString, option);
        QFETCH(QString, groupe);
        QAccessibleInterface *parent = interfaceDe(m_banc->c(option))->parent();
        QVERIFY(parent);
        QCOMPARE(parent->role(), QAccessible::Grouping);
        QCOMPARE(parent->text(QAccessible::Name), groupe);
    }

    // The end date and its wording are told as they appear, and the list
    // says it changed; the notification that says them takes no room.
    void computation_announces_end_date()
    {
        m_banc->exempleTravaille();
        QCOMPARE(annonces(*m_banc), QStringList{u"Date de fin : 06/01/2004, mardi 6 janvier 2004"_s});
        QWidget *annonce = m_banc->c(u"annonce"_s);
        QCOMPARE(interfaceDe(annonce)->role(), QAccessible::Notification);
        QVERIFY(annonce->size().isEmpty());
        QCOMPARE(annonce->focusPolicy(), Qt::NoFocus);
        QCOMPARE(EvenementsAccessibles::noms(m_banc->libelle(u"Date2"_s), QAccessible::NameChanged),
                 QStringList{u"06/01/2004"_s});
        QCOMPARE(EvenementsAccessibles::noms(m_banc->libelle(u"datenclair2"_s), QAccessible::NameChanged),
                 QStringList{u"mardi 6 janvier 2004"_s});
        QCOMPARE(EvenementsAccessibles::noms(m_banc->libelle(u"DATENCLAIR1"_s), QAccessible::NameChanged),
                 QStringList{u"mercredi 24 décembre 2003"_s});
        QVERIFY(!EvenementsAccessibles::de(m_banc->liste(), QAccessible::TableModelChanged).isEmpty());
        // What the labels are, beside what they show.
        QCOMPARE(interfaceDe(m_banc->libelle(u"Date2"_s))->text(QAccessible::Description), u"Date de fin"_s);
        QCOMPARE(interfaceDe(m_banc->libelle(u"datenclair2"_s))->text(QAccessible::Description),
                 u"Date de fin en toutes lettres"_s);
    }

    // On a calendar of doubtful days, the sentence under the result is told
    // with the end date.
    void computation_announces_doubtful_days()
    {
        m_banc = std::make_unique<BancFenetre>(delai::Calendrier::SaintMartin);
        QVERIFY(m_banc->montrer());
        m_banc->saisir(u"DATE1"_s, u"22/05/2026"_s);
        m_banc->taper(u"nombredejours"_s, u"3"_s);
        m_banc->cliquer(u"typedélai(1)"_s);
        m_banc->cliquer(u"dernierjour(1)"_s);
        EvenementsAccessibles::oublier();
        m_banc->cliquer(u"calcul"_s);
        QCOMPARE(annonces(*m_banc),
                 QStringList{u"Date de fin : 28/05/2026, jeudi 28 mai 2026 ; Jours douteux : 27/05/2026, 28/05/2026 "
                             u"(le 27 ou le 28 mai selon le texte suivi), comptés comme des jours ordinaires."_s});
    }

    // The count of an inverse computation is written into its box, which
    // tells its new text.
    void inverse_computation_announces_count()
    {
        m_banc->saisir(u"DATE1"_s, u"24/12/2003"_s);
        m_banc->cliquer(u"inversercalcul"_s);
        m_banc->saisir(u"date2saisie"_s, u"6/1/2004"_s);
        EvenementsAccessibles::oublier();
        m_banc->cliquer(u"calcul"_s);
        QCOMPARE(m_banc->boite(u"nombredejours"_s)->text(), u"13"_s);
        bool dit = false;
        for (const EvenementAccessible &e : EvenementsAccessibles::vus())
            dit = dit
                || (e.objet == m_banc->boite(u"nombredejours"_s)
                    && (e.type == QAccessible::TextInserted || e.type == QAccessible::TextUpdated)
                    && e.texte == u"13"_s);
        QVERIFY(dit);
        QCOMPARE(annonces(*m_banc), QStringList{u"Nombre de jours : 13"_s});
    }

    // The mode switch says what it does, and says it again when that changes.
    void mode_switch_renames_itself()
    {
        QAbstractButton *inversion = m_banc->bouton(u"inversercalcul"_s);
        m_banc->cliquer(u"inversercalcul"_s);
        QCOMPARE(nomDe(inversion), u"Passer au calcul de la date de fin"_s);
        m_banc->cliquer(u"inversercalcul"_s);
        QCOMPARE(nomDe(inversion), u"Passer au compte des jours entre deux dates"_s);
        QCOMPARE(
            EvenementsAccessibles::noms(inversion, QAccessible::NameChanged),
            (QStringList{u"Passer au calcul de la date de fin"_s, u"Passer au compte des jours entre deux dates"_s}));
    }

    // The box that refuses a text says why, beside the beep, each time: in
    // its description, and told with the text refused once the focus is back
    // in it, the box told as the focus last; a date then accepted takes the
    // reason away and its wording is told.
    void refused_date_told_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("inverse");
        QTest::newRow("start") << u"DATE1"_s << u"DATENCLAIR1"_s << false;
        QTest::newRow("end") << u"date2saisie"_s << u"datenclair2"_s << true;
    }

    void refused_date_told()
    {
        QFETCH(QString, boite);
        QFETCH(QString, libelle);
        QFETCH(bool, inverse);
        if (inverse)
            m_banc->cliquer(u"inversercalcul"_s);
        QLineEdit *b = m_banc->boite(boite);
        EvenementsAccessibles::oublier();
        for (int fois = 1; fois <= 2; ++fois) {
            m_banc->saisir(boite, u"31/02/2003"_s);
            QCOMPARE(m_banc->bips, fois);
            const QList<EvenementAccessible> dits = EvenementsAccessibles::de(b, QAccessible::DescriptionChanged);
            QCOMPARE(dits.size(), fois);
            QCOMPARE(dits.last().description, u"Ce n'est pas une date"_s);
            QTRY_COMPARE(annonces(*m_banc).size(), fois);
            QCOMPARE(annonces(*m_banc).last(), u"Ce n'est pas une date : 31/02/2003"_s);
            QCOMPARE(focusAvantAnnonce(*m_banc), b);
            QCOMPARE(QApplication::focusWidget(), b);
        }
        m_banc->saisir(boite, u"1/3/2003"_s);
        QCOMPARE(interfaceDe(b)->text(QAccessible::Description), QString());
        QCOMPARE(EvenementsAccessibles::noms(m_banc->libelle(libelle), QAccessible::NameChanged).value(0),
                 u"samedi 1 mars 2003"_s);
    }

    // The free option chosen with its box empty: the computation refuses
    // the box, which says why until it holds a number.
    void refused_count_told()
    {
        m_banc->cliquer(u"durée(5)"_s);
        QVERIFY(m_banc->bouton(u"calcul"_s)->isEnabled());
        m_banc->cliquer(u"calcul"_s);
        QLineEdit *nombre = m_banc->boite(u"nombredejours"_s);
        QCOMPARE(m_banc->bips, 1);
        QCOMPARE(EvenementsAccessibles::noms(nombre, QAccessible::DescriptionChanged).size(), 1);
        QCOMPARE(interfaceDe(nombre)->text(QAccessible::Description), u"Ce n'est pas un nombre de jours"_s);
        QTRY_COMPARE(annonces(*m_banc), QStringList{u"Ce n'est pas un nombre de jours"_s});
        m_banc->taper(u"nombredejours"_s, u"5"_s);
        QCOMPARE(interfaceDe(nombre)->text(QAccessible::Description), QString());
    }

    // A count that the box rewrites as the focus leaves it and still
    // refuses brings the focus back and is told; one the rewrite makes a
    // number, or a text still being typed, is not.
    void refused_count_on_leaving_told_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("quitte");
        QTest::addColumn<QStringList>("dits");
        QTest::newRow("half") << u".5"_s << true << QStringList{u"Ce n'est pas un nombre de jours : 0,5"_s};
        QTest::newRow("no_number_becomes_1") << u"abc"_s << true << QStringList();
        QTest::newRow("decimal_comma") << u"1,5"_s << true << QStringList();
        QTest::newRow("still_typing") << u"1."_s << false << QStringList();
    }

    void refused_count_on_leaving_told()
    {
        QFETCH(QString, tape);
        QFETCH(bool, quitte);
        QFETCH(QStringList, dits);
        m_banc->taper(u"nombredejours"_s, tape);
        if (quitte)
            m_banc->quitterBoite(u"nombredejours"_s);
        for (int tour = 0; tour < 3; ++tour) // the refusal is told once the rewrite and the focus are done
            QCoreApplication::processEvents();
        QCOMPARE(annonces(*m_banc), dits);
        if (!dits.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), m_banc->boite(u"nombredejours"_s));
            QCOMPARE(focusAvantAnnonce(*m_banc), m_banc->boite(u"nombredejours"_s));
        }
    }

    // A box is read to its last character, its text one run without
    // attributes wherever a reader asks, its selection the whole text.
    void boxes_read_whole_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::newRow("start") << u"DATE1"_s << u"04/01/2027"_s;
        QTest::newRow("count") << u"nombredejours"_s << u"15"_s;
    }

    void boxes_read_whole()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        m_banc->taper(boite, texte);
        QLineEdit *b = m_banc->boite(boite);
        b->selectAll();
        QAccessibleTextInterface *lu = interfaceDe(b)->textInterface();
        QVERIFY(lu);
        const int longueur = int(texte.size());
        QCOMPARE(lu->characterCount(), longueur);
        for (int position : {0, longueur / 2, longueur - 1, longueur}) {
            int debut = -1;
            int fin = -1;
            QCOMPARE(lu->attributes(position, &debut, &fin), QString());
            QCOMPARE(debut, 0);
            QCOMPARE(fin, longueur);
        }
        int debut = -1;
        int fin = -1;
        lu->selection(0, &debut, &fin);
        QCOMPARE(lu->text(debut, fin), texte);
        QCOMPARE(interfaceDe(b)->text(QAccessible::Value), texte);
    }

    // A detail line is read as words; the list still draws its columns.
    void detail_lines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("mots");
        QTest::addColumn<QString>("texte");
        QTest::newRow("holiday_not_counted")
            << u"typedélai(1)"_s << 0 << u"jeudi 25 décembre 2003, férié"_s << u"\tF\tjeudi 25 décembre 2003"_s;
        QTest::newRow("working_day_counted")
            << u"typedélai(1)"_s << 1 << u"1, vendredi 26 décembre 2003"_s << u" 1\t \tvendredi 26 décembre 2003"_s;
        QTest::newRow("saturday_not_counted")
            << u"typedélai(1)"_s << 2 << u"samedi 27 décembre 2003, non ouvré"_s << u"\tN\tsamedi 27 décembre 2003"_s;
        QTest::newRow("last_day") << u"typedélai(1)"_s << 12 << u"7, mardi 6 janvier 2004"_s
                                  << u" 7\t \tmardi 6 janvier 2004"_s;
        QTest::newRow("holiday_counted") << u"typedélai(0)"_s << 0 << u"1, jeudi 25 décembre 2003, férié"_s
                                         << u" 1\tF\tjeudi 25 décembre 2003"_s;
        QTest::newRow("saturday_counted") << u"typedélai(0)"_s << 2 << u"3, samedi 27 décembre 2003, non ouvré"_s
                                          << u" 3\tN\tsamedi 27 décembre 2003"_s;
    }

    void detail_lines()
    {
        QFETCH(QString, type);
        QFETCH(int, ligne);
        QFETCH(QString, mots);
        QFETCH(QString, texte);
        m_banc->saisir(u"DATE1"_s, u"24/12/2003"_s);
        m_banc->cliquer(type);
        m_banc->cliquer(u"calcul"_s);
        QAccessibleInterface *liste = interfaceDe(m_banc->liste());
        QVERIFY(ligne < liste->childCount());
        QAccessibleInterface *cellule = liste->child(ligne);
        QVERIFY(cellule);
        QCOMPARE(cellule->text(QAccessible::Name), mots);
        QCOMPARE(m_banc->liste()->item(ligne)->text(), texte);
    }

    // A doubtful day's line says so, as its detail line ends with douteux.
    void doubtful_day_line_said()
    {
        BancFenetre saintMartin(delai::Calendrier::SaintMartin);
        QVERIFY(saintMartin.montrer());
        saintMartin.saisir(u"DATE1"_s, u"22/05/2026"_s);
        saintMartin.cliquer(u"durée(5)"_s);
        saintMartin.taper(u"nombredejours"_s, u"3"_s);
        saintMartin.cliquer(u"typedélai(1)"_s);
        saintMartin.cliquer(u"calcul"_s);
        QListWidget *liste = saintMartin.liste();
        QVERIFY(liste->count() >= 5);
        QVERIFY(liste->item(4)->text().endsWith(u"douteux"_s));
        QCOMPARE(interfaceDe(liste)->child(4)->text(QAccessible::Name), u"2, mercredi 27 mai 2026, jour douteux"_s);
    }

    // A click on a line moves the focus to it, which says the line's words.
    void click_on_line_tells_it()
    {
        m_banc->exempleTravaille();
        QListWidget *liste = m_banc->liste();
        EvenementsAccessibles::oublier();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
        QStringList dits;
        for (const EvenementAccessible &e : EvenementsAccessibles::de(liste, QAccessible::Focus))
            dits.append(e.nom);
        QVERIFY2(dits.contains(u"1, vendredi 26 décembre 2003"_s), qPrintable(dits.join(u" | "_s)));
    }

    // Once the keyboard moves the focus, the focused picture button shows it.
    void focused_picture_button_shows_focus_data()
    {
        QTest::addColumn<QString>("bouton");
        for (const char16_t *b : {u"arret", u"calcul", u"inversercalcul", u"Imprimer", u"calculatrice"})
            QTest::newRow(QString::fromUtf16(b).toUtf8().constData()) << QString::fromUtf16(b);
    }

    void focused_picture_button_shows_focus()
    {
        QFETCH(QString, bouton);
        QAbstractButton *b = m_banc->bouton(bouton);
        const QImage sansFocus = b->grab().toImage();
        // reached by the Tab key from the list, as a keyboard user does
        QWidget *depart = m_banc->liste();
        depart->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30 && QApplication::focusWidget() != b; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b);
        // a dotted line inside the bevel, three pixels in from the edge
        const QImage avecFocus = b->grab().toImage();
        QCOMPARE(avecFocus.size(), sansFocus.size());
        const int y = 3;
        int points = 0;
        for (int x = 3; x < avecFocus.width() - 3; ++x) {
            if (avecFocus.pixelColor(x, y) == Qt::black && sansFocus.pixelColor(x, y) != Qt::black)
                ++points;
        }
        QVERIFY(points > 0);
    }

private:
    std::unique_ptr<BancFenetre> m_banc;
};

QTEST_MAIN(TstDeadlineAccessibility)
#include "tst_deadline_accessibility.moc"
