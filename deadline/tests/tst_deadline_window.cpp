#include "window_fixture.h"

#include "images.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using delai::CalculDelai;
using delai::Calendrier;
using talvanie::Message;

Q_DECLARE_METATYPE(Message::Icone)
Q_DECLARE_METATYPE(Message::Boutons)
Q_DECLARE_METATYPE(Calendrier)

class TstDeadlineWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void start_state();
    void gradient_data();
    void gradient();
    void free_count_data();
    void free_count();
    void duration_clicks_data();
    void duration_clicks();
    void date_boxes_data();
    void date_boxes();
    void enter_in_date_box_data();
    void enter_in_date_box();
    void mode_switch();
    void detail_panel_data();
    void detail_panel();
    void escape_data();
    void escape();
    void quit_always_works();
    void forward_data();
    void forward();
    void worked_example_lines();
    void detail_unticked();
    void inverse_data();
    void inverse();
    void long_inverse_count_stays_whole();
    void messages_data();
    void messages();
    void nothing_computed_data();
    void nothing_computed();
    void default_message_boxes_data();
    void default_message_boxes();
    void return_clicks_buttons_data();
    void return_clicks_buttons();
    void detail_list_fits_data();
    void detail_list_fits();
    void tab_enters_groups_on_selection_data();
    void tab_enters_groups_on_selection();
    void mode_switch_carries_only_dates_data();
    void mode_switch_carries_only_dates();
    void pasted_count_data();
    void pasted_count();
    void disabled_calcul_shows_data();
    void disabled_calcul_shows();
    void pictures_on_button_face_data();
    void pictures_on_button_face();
    void captions_clear_of_edges_data();
    void captions_clear_of_edges();
    void regional_calendar_data();
    void regional_calendar();
    void doubtful_days_told_data();
    void doubtful_days_told();
    void stale_result_cleared_data();
    void stale_result_cleared();
    void stale_count_cleared();
    void start_up_data();
    void start_up();

private:
    std::unique_ptr<BancFenetre> b;
};

void TstDeadlineWindow::initTestCase() { delai::preparerApplication(*qApp); }

void TstDeadlineWindow::init()
{
    b = std::make_unique<BancFenetre>();
    QVERIFY(b->montrer());
}

void TstDeadlineWindow::cleanup()
{
    b.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// Today's date in words, from the French names written out here.
QString aujourdhuiEnMots(QDate d)
{
    static const char *const jours[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    static const char *const mois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                       "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    return u"%1 %2 %3 %4"_s.arg(QString::fromUtf8(jours[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QString::fromUtf8(mois[d.month() - 1]))
        .arg(d.year());
}

} // namespace

void TstDeadlineWindow::start_state()
{
    const QDate today = QDate::currentDate();
    QCOMPARE(b->fenetre.windowTitle(), u"Calcul de délais"_s);
    QCOMPARE(b->fenetre.size(), QSize(529, 341));
    QCOMPARE(b->fenetre.minimumSize(), b->fenetre.maximumSize());
    QVERIFY(!(b->fenetre.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(b->fenetre.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(b->boite(u"DATE1"_s)->text(), today.toString(u"dd/MM/yyyy"_s));
    QCOMPARE(b->libelle(u"DATENCLAIR1"_s)->text(), aujourdhuiEnMots(today));
    QVERIFY(b->bouton(u"durée(0)"_s)->isChecked());
    QVERIFY(b->bouton(u"typedélai(0)"_s)->isChecked());
    QVERIFY(b->bouton(u"dernierjour(1)"_s)->isChecked());
    QVERIFY(b->bouton(u"détail"_s)->isChecked());
    QCOMPARE(b->liste()->count(), 0);
    QVERIFY(b->liste()->isVisible());
    QCOMPARE(b->focus(), u"listedétail"_s);
    QVERIFY(b->bouton(u"calcul"_s)->isEnabled());
    QCOMPARE(b->libelle(u"nover"_s)->text(), u"v. 1.0.3"_s);
    QVERIFY(b->libelle(u"Date2"_s)->isVisible());
    QVERIFY(!b->boite(u"date2saisie"_s)->isVisible());
    QVERIFY(!b->fenetre.modeInverse());
    QCOMPARE(b->bouton(u"calcul"_s)->icon().pixmap(20, 20).toImage(),
             delai::dessinerImage(delai::Image::Fl1).toImage());

    QTest::keyClick(b->liste(), Qt::Key_Tab);
    QCOMPARE(b->focus(), u"DATE1"_s);
}

void TstDeadlineWindow::gradient_data()
{
    QTest::addColumn<bool>("etroite");
    QTest::addColumn<int>("bande");
    QTest::addColumn<int>("rouge");

    for (const bool etroite : {false, true}) {
        const char *f = etroite ? "narrow_" : "wide_";
        QTest::addRow("%sfirst_band", f) << etroite << 0 << 128;
        QTest::addRow("%ssecond_band_128.5_to_even", f) << etroite << 1 << 128;
        QTest::addRow("%sthird_band", f) << etroite << 2 << 129;
        QTest::addRow("%sfourth_band_129.5_to_even", f) << etroite << 3 << 130;
        QTest::addRow("%sband_11", f) << etroite << 11 << 134;
        QTest::addRow("%sband_251", f) << etroite << 251 << 254;
        QTest::addRow("%sband_254", f) << etroite << 254 << 255;
        QTest::addRow("%slast_band_256_capped", f) << etroite << 255 << 255;
    }
}

void TstDeadlineWindow::gradient()
{
    QFETCH(bool, etroite);
    QFETCH(int, bande);
    QFETCH(int, rouge);

    if (etroite)
        b->cliquer(u"détail"_s);
    const QImage image = b->fenetre.grab().toImage();
    QCOMPARE(image.height(), 341);
    // the middle of band i, at a column no control covers in either width
    const int y = (2 * bande + 1) * 341 / 512;
    for (const int x : {227, image.width() - 1})
        QCOMPARE(image.pixelColor(x, y), QColor(rouge, 0, rouge));
}

void TstDeadlineWindow::free_count_data()
{
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<bool>("calculPendant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<bool>("calculApres");
    QTest::addColumn<bool>("focusGarde");

    QTest::newRow("typed_then_erased") << u"5\b"_s << QString() << false << QString() << false << false;
    QTest::newRow("0") << u"0"_s << u"0"_s << false << u"1"_s << true << false;
    QTest::newRow("abc_0_then_1") << u"abc"_s << u"abc"_s << false << u"1"_s << true << true;
    QTest::newRow("1.5_no_number_in_french") << u"1.5"_s << u"1.5"_s << false << u"1,5"_s << true << false;
    QTest::newRow("1,5_leading_number_stops_at_the_comma") << u"1,5"_s << u"1,5"_s << true << u"1"_s << true << false;
    QTest::newRow(".5_below_1") << u".5"_s << u".5"_s << false << u"0,5"_s << false << true;
    QTest::newRow(".25_cut_to_3_characters") << u".25"_s << u".25"_s << false << u"0,2"_s << false << true;
    QTest::newRow("007") << u"007"_s << u"007"_s << true << u"7"_s << true << false;
    QTest::newRow("12a") << u"12a"_s << u"12a"_s << false << u"12"_s << true << false;
    QTest::newRow("lower_case_e_discarded") << u"1e2"_s << u"12"_s << true << u"12"_s << true << false;
    QTest::newRow("upper_case_E_discarded") << u"E9"_s << u"9"_s << true << u"9"_s << true << false;
    QTest::newRow("typing_stops_at_3_characters") << u"1234"_s << u"123"_s << true << u"123"_s << true << false;
}

void TstDeadlineWindow::free_count()
{
    QFETCH(QString, touches);
    QFETCH(QString, saisi);
    QFETCH(bool, calculPendant);
    QFETCH(QString, apres);
    QFETCH(bool, calculApres);
    QFETCH(bool, focusGarde);

    b->taper(u"nombredejours"_s, touches);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), saisi);
    QVERIFY(b->bouton(u"durée(5)"_s)->isChecked());
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calculPendant);

    b->quitterBoite(u"nombredejours"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), apres);
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calculApres);
    QCOMPARE(b->focus() == u"nombredejours"_s, focusGarde);
}

void TstDeadlineWindow::duration_clicks_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("calcul");

    QTest::newRow("durée(3)_enables_over_a_0") << u"0"_s << u"durée(3)"_s << true;
    QTest::newRow("durée(0)_enables_over_an_empty_box") << u"5\b"_s << u"durée(0)"_s << true;
    QTest::newRow("durée(5)_leaves_it_disabled_box_emptied") << u"5\b"_s << u"durée(5)"_s << false;
    QTest::newRow("durée(5)_leaves_it_enabled_box_empty") << QString() << u"durée(5)"_s << true;
}

void TstDeadlineWindow::duration_clicks()
{
    QFETCH(QString, nombre);
    QFETCH(QString, option);
    QFETCH(bool, calcul);

    if (!nombre.isEmpty())
        b->taper(u"nombredejours"_s, nombre);
    b->cliquer(option);
    QVERIFY(b->bouton(option)->isChecked());
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calcul);
}

void TstDeadlineWindow::date_boxes_data()
{
    QTest::addColumn<bool>("inverse"); // the end date box shows in inverse mode only
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("nomLibelle");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("bip");
    QTest::addColumn<QString>("libelle");

    const QString avant = u"samedi 1 mars 2003"_s;
    for (const auto &[inverse, boite, nomLibelle] :
         {std::tuple{false, u"DATE1"_s, u"DATENCLAIR1"_s}, std::tuple{true, u"date2saisie"_s, u"datenclair2"_s}}) {
        const QByteArray n = boite.toUtf8();
        QTest::addRow("%s_31/02/2003_is_no_date", n.constData())
            << inverse << boite << nomLibelle << u"31/02/2003"_s << true << avant;
        QTest::addRow("%s_letters", n.constData()) << inverse << boite << nomLibelle << u"abc"_s << true << avant;
        QTest::addRow("%s_a_date", n.constData())
            << inverse << boite << nomLibelle << u"24/12/2003"_s << false << u"mercredi 24 décembre 2003"_s;
        QTest::addRow("%s_emptied", n.constData()) << inverse << boite << nomLibelle << QString() << false << QString();
    }
}

void TstDeadlineWindow::date_boxes()
{
    QFETCH(bool, inverse);
    QFETCH(QString, boite);
    QFETCH(QString, nomLibelle);
    QFETCH(QString, texte);
    QFETCH(bool, bip);
    QFETCH(QString, libelle);

    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    b->saisir(boite, u"1/3/2003"_s);
    QCOMPARE(b->libelle(nomLibelle)->text(), u"samedi 1 mars 2003"_s);

    b->saisir(boite, texte);
    QCOMPARE(b->bips, bip ? 1 : 0);
    QCOMPARE(b->libelle(nomLibelle)->text(), libelle);
    QCOMPARE(b->boite(boite)->text(), texte);
    QCOMPARE(b->focus() == boite, bip);
    if (bip)
        QCOMPARE(b->boite(boite)->selectedText(), texte);
}

void TstDeadlineWindow::enter_in_date_box_data()
{
    QTest::addColumn<bool>("calculBloque");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("bips");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("libelle");

    QTest::newRow("a_date_on_to_calcul") << false << u"1/3/2003"_s << 0 << u"calcul"_s << u"samedi 1 mars 2003"_s;
    QTest::newRow("no_date_the_check_brings_it_back") << false << u"31/02/2003"_s << 1 << u"DATE1"_s << QString();
    QTest::newRow("calcul_disabled_a_date_checked_in_place")
        << true << u"1/3/2003"_s << 0 << u"DATE1"_s << u"samedi 1 mars 2003"_s;
    QTest::newRow("calcul_disabled_no_date_beep_in_place") << true << u"31/02/2003"_s << 1 << u"DATE1"_s << QString();
}

void TstDeadlineWindow::enter_in_date_box()
{
    QFETCH(bool, calculBloque);
    QFETCH(QString, texte);
    QFETCH(int, bips);
    QFETCH(QString, focus);
    QFETCH(QString, libelle);

    const QString avant = b->libelle(u"DATENCLAIR1"_s)->text();
    if (calculBloque)
        b->taper(u"nombredejours"_s, u"5\b"_s); // emptied: calcul disabled
    b->taper(u"DATE1"_s, texte);
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), !calculBloque);
    QTest::keyClick(b->boite(u"DATE1"_s), Qt::Key_Return);
    QCOMPARE(b->bips, bips);
    QCOMPARE(b->focus(), focus);
    QCOMPARE(b->libelle(u"DATENCLAIR1"_s)->text(), libelle.isEmpty() ? avant : libelle);
    QCOMPARE(b->boite(u"DATE1"_s)->text(), texte);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), QString()); // Enter moves, never computes
}

void TstDeadlineWindow::mode_switch()
{
    const auto image = [](QAbstractButton *bouton, delai::Image attendue) {
        return bouton->icon().pixmap(delai::tailleImage(attendue)).toImage().convertToFormat(QImage::Format_ARGB32)
            == delai::dessinerImage(attendue).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QAbstractButton *inverser = b->bouton(u"inversercalcul"_s);
    QAbstractButton *calcul = b->bouton(u"calcul"_s);
    QVERIFY(image(inverser, delai::Image::Calcd2));

    b->exempleTravaille();
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"06/01/2004"_s);

    b->cliquer(u"inversercalcul"_s);
    QVERIFY(b->fenetre.modeInverse());
    QVERIFY(!b->libelle(u"Date2"_s)->isVisible());
    QVERIFY(b->boite(u"date2saisie"_s)->isVisible());
    QCOMPARE(b->boite(u"date2saisie"_s)->text(), u"06/01/2004"_s);
    QVERIFY(image(inverser, delai::Image::Calcd1));
    QVERIFY(image(calcul, delai::Image::Fl2));
    // nothing else moves
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), u"mardi 6 janvier 2004"_s);
    QCOMPARE(b->liste()->count(), 13);

    b->saisir(u"date2saisie"_s, QString());
    b->cliquer(u"inversercalcul"_s);
    QVERIFY(!b->fenetre.modeInverse());
    QVERIFY(b->libelle(u"Date2"_s)->isVisible());
    QVERIFY(!b->boite(u"date2saisie"_s)->isVisible());
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"06/01/2004"_s); // an empty source changes nothing
    QVERIFY(image(inverser, delai::Image::Calcd2));
    QVERIFY(image(calcul, delai::Image::Fl1));

    b->cliquer(u"inversercalcul"_s);
    QCOMPARE(b->boite(u"date2saisie"_s)->text(), u"06/01/2004"_s);
    b->saisir(u"date2saisie"_s, u"10/01/2004"_s);
    b->cliquer(u"inversercalcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"10/01/2004"_s);
}

void TstDeadlineWindow::detail_panel_data()
{
    QTest::addColumn<QStringList>("clics");
    QTest::addColumn<int>("largeur");

    QTest::newRow("untick_narrows") << QStringList{u"détail"_s} << 232;
    QTest::newRow("tick_again_widens") << QStringList{u"détail"_s, u"détail"_s} << 529;
    QTest::newRow("caption_ticked_nothing_changes") << QStringList{u"detail2"_s} << 529;
    QTest::newRow("caption_unticked_nothing_changes") << QStringList{u"détail"_s, u"detail2"_s} << 232;
}

void TstDeadlineWindow::detail_panel()
{
    QFETCH(QStringList, clics);
    QFETCH(int, largeur);

    b->exempleTravaille();
    const int gauche = b->fenetre.x();
    for (const QString &clic : clics) {
        if (auto *legende = b->fenetre.findChild<QLabel *>(clic))
            QTest::mouseClick(legende, Qt::LeftButton);
        else
            b->cliquer(clic);
    }
    const bool large = largeur == 529;
    QCOMPARE(b->fenetre.width(), largeur);
    QCOMPARE(b->fenetre.height(), 341);
    QCOMPARE(b->fenetre.x(), gauche);
    QCOMPARE(b->bouton(u"détail"_s)->isChecked(), large);
    QCOMPARE(b->liste()->isVisible(), large);
    QCOMPARE(b->liste()->count(), 13);
    // beyond the right edge when narrow
    const QRect client = b->fenetre.rect();
    QCOMPARE(client.contains(b->bouton(u"Imprimer"_s)->geometry()), large);
    QCOMPARE(client.contains(b->libelle(u"Label5"_s)->geometry()), large);
}

void TstDeadlineWindow::escape_data()
{
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<bool>("quitte");

    for (const QString &nom : {u"arret"_s, u"calcul"_s, u"DATE1"_s, u"nombredejours"_s, u"durée(0)"_s, u"durée(5)"_s,
                               u"typedélai(2)"_s, u"dernierjour(0)"_s, u"détail"_s, u"listedétail"_s})
        QTest::addRow("quits_from_%s", nom.toUtf8().constData()) << false << nom << true;
    QTest::newRow("quits_from_date2saisie_in_inverse_mode") << true << u"date2saisie"_s << true;
    for (const QString &nom : {u"calculatrice"_s, u"Imprimer"_s, u"inversercalcul"_s})
        QTest::addRow("stays_from_%s", nom.toUtf8().constData()) << false << nom << false;
}

void TstDeadlineWindow::escape()
{
    QFETCH(bool, inverse);
    QFETCH(QString, controle);
    QFETCH(bool, quitte);

    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    QWidget *w = b->c(controle);
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(b->focus(), controle);
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(b->quitte, quitte ? 1 : 0);
}

void TstDeadlineWindow::quit_always_works()
{
    // A bad date does not hold the user back on the way out, by button or box.
    b->taper(u"DATE1"_s, u"31/02/2003"_s);
    b->cliquer(u"arret"_s);
    QCOMPARE(b->quitte, 1);
    QCOMPARE(b->bips, 0);

    b->taper(u"DATE1"_s, u"31/02/2003"_s);
    QTest::keyClick(b->boite(u"DATE1"_s), Qt::Key_Escape);
    QCOMPARE(b->quitte, 2);

    QVERIFY(b->fenetre.close());
    QCOMPARE(b->quitte, 3);
    QCOMPARE(b->bips, 0);
}

void TstDeadlineWindow::forward_data()
{
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("duree");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dernier");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("libelle");
    QTest::addColumn<QString>("derniereLigne");
    QTest::addColumn<int>("lignes");

    QTest::newRow("worked_example") << u"24/12/2003"_s << u"durée(0)"_s << QString() << 1 << 1 << u"06/01/2004"_s
                                    << u"mardi 6 janvier 2004"_s << u" 7\t \tmardi 6 janvier 2004"_s << 13;
    QTest::newRow("count_reached_on_saturday_last_day_ouvres")
        << u"08/03/2003"_s << u"durée(0)"_s << QString() << 0 << 1 << u"17/03/2003"_s << u"lundi 17 mars 2003"_s
        << u" 9\t \tlundi 17 mars 2003"_s << 9;
    QTest::newRow("calendar_days") << u"3/3/2003"_s << u"durée(0)"_s << QString() << 0 << 0 << u"10/03/2003"_s
                                   << u"lundi 10 mars 2003"_s << u" 7\t \tlundi 10 mars 2003"_s << 7;
    QTest::newRow("60_days_ouvrables") << u"01/01/2003"_s << u"durée(4)"_s << QString() << 2 << 2 << u"12/03/2003"_s
                                       << u"mercredi 12 mars 2003"_s << u" 60\t \tmercredi 12 mars 2003"_s << 70;
    QTest::newRow("free_count_2.5_read_2,5_rounds_to_2")
        << u"3/3/2003"_s << u"durée(5)"_s << u"2.5"_s << 0 << 0 << u"05/03/2003"_s << u"mercredi 5 mars 2003"_s
        << u" 2\t \tmercredi 5 mars 2003"_s << 2;
    QTest::newRow("free_count_3.5_read_3,5_rounds_to_4")
        << u"3/3/2003"_s << u"durée(5)"_s << u"3.5"_s << 0 << 0 << u"07/03/2003"_s << u"vendredi 7 mars 2003"_s
        << u" 4\t \tvendredi 7 mars 2003"_s << 4;
    QTest::newRow("free_count_999") << u"01/01/2003"_s << u"durée(5)"_s << u"999"_s << 0 << 0 << u"26/09/2005"_s
                                    << u"lundi 26 septembre 2005"_s << u" 999\t \tlundi 26 septembre 2005"_s << 999;
}

void TstDeadlineWindow::forward()
{
    QFETCH(QString, debut);
    QFETCH(QString, duree);
    QFETCH(QString, nombre);
    QFETCH(int, type);
    QFETCH(int, dernier);
    QFETCH(QString, fin);
    QFETCH(QString, libelle);
    QFETCH(QString, derniereLigne);
    QFETCH(int, lignes);

    b->saisir(u"DATE1"_s, debut);
    if (!nombre.isEmpty())
        b->taper(u"nombredejours"_s, nombre);
    b->cliquer(duree);
    b->cliquer(u"typedélai(%1)"_s.arg(type));
    b->cliquer(u"dernierjour(%1)"_s.arg(dernier));
    b->cliquer(u"calcul"_s);

    QCOMPARE(b->libelle(u"Date2"_s)->text(), fin);
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), libelle);
    QCOMPARE(b->liste()->count(), lignes);
    QCOMPARE(b->lignes().constLast(), derniereLigne);
    QCOMPARE(b->bips, 0);
}

void TstDeadlineWindow::worked_example_lines()
{
    b->exempleTravaille();
    const QStringList l = b->lignes();
    QCOMPARE(l.size(), 13);
    QCOMPARE(l.at(0), u"\tF\tjeudi 25 décembre 2003"_s);
    QCOMPARE(l.at(1), u" 1\t \tvendredi 26 décembre 2003"_s);
    QCOMPARE(l.at(2), u"\tN\tsamedi 27 décembre 2003"_s);

    // Each run with the box ticked replaces the list.
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->lignes(), l);
}

void TstDeadlineWindow::detail_unticked()
{
    b->exempleTravaille();
    const QStringList avant = b->lignes();
    b->cliquer(u"détail"_s);
    b->saisir(u"DATE1"_s, u"3/3/2003"_s);
    b->cliquer(u"typedélai(0)"_s);
    b->cliquer(u"dernierjour(0)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"10/03/2003"_s);
    QCOMPARE(b->lignes(), avant); // neither cleared nor filled
}

void TstDeadlineWindow::inverse_data()
{
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dernier");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("calcul");

    QTest::newRow("worked_example_backwards") << u"24/12/2003"_s << u"06/01/2004"_s << 1 << 1 << u"7"_s << true;
    QTest::newRow("equal_dates_the_day_after") << u"07/03/2003"_s << u"07/03/2003"_s << 0 << 0 << u"1"_s << true;
    QTest::newRow("friday_to_saturday_calendar") << u"07/03/2003"_s << u"08/03/2003"_s << 0 << 0 << u"1"_s << true;
    QTest::newRow("friday_to_saturday_ouvres_0") << u"07/03/2003"_s << u"08/03/2003"_s << 1 << 0 << u"0"_s << false;
    QTest::newRow("gap_of_exactly_999_days") << u"01/01/2003"_s << u"26/09/2005"_s << 0 << 0 << u"999"_s << true;
    QTest::newRow("999_days_to_a_saturday_pushed_to_monday_1001_whole")
        << u"06/01/2003"_s << u"01/10/2005"_s << 0 << 1 << u"1001"_s << true;
}

void TstDeadlineWindow::inverse()
{
    QFETCH(QString, debut);
    QFETCH(QString, fin);
    QFETCH(int, type);
    QFETCH(int, dernier);
    QFETCH(QString, nombre);
    QFETCH(bool, calcul);

    b->cliquer(u"inversercalcul"_s);
    b->saisir(u"DATE1"_s, debut);
    b->saisir(u"date2saisie"_s, fin);
    b->cliquer(u"typedélai(%1)"_s.arg(type));
    b->cliquer(u"dernierjour(%1)"_s.arg(dernier));
    b->cliquer(u"calcul"_s);

    QVERIFY(b->bouton(u"durée(5)"_s)->isChecked());
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), nombre);
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calcul);
    if (!calcul)
        QCOMPARE(b->focus(), u"nombredejours"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), QString()); // not written in inverse mode
    QVERIFY(b->dialogues.vus.isEmpty());
}

void TstDeadlineWindow::long_inverse_count_stays_whole()
{
    b->cliquer(u"inversercalcul"_s);
    b->saisir(u"DATE1"_s, u"06/01/2003"_s);
    b->saisir(u"date2saisie"_s, u"01/10/2005"_s);
    b->cliquer(u"dernierjour(1)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"1001"_s);

    // Passing through the box keeps the count, and forward mode gives the
    // same end date back.
    QTest::mouseClick(b->boite(u"nombredejours"_s), Qt::LeftButton);
    b->quitterBoite(u"nombredejours"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"1001"_s);
    b->cliquer(u"inversercalcul"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"03/10/2005"_s);

    // typing into it is still held to three characters
    QTest::mouseClick(b->boite(u"nombredejours"_s), Qt::LeftButton);
    QTest::keyClick(b->boite(u"nombredejours"_s), Qt::Key_End);
    QTest::keyClicks(b->boite(u"nombredejours"_s), u"5"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"1001"_s);
}

void TstDeadlineWindow::messages_data()
{
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QString>("date1");
    QTest::addColumn<QString>("date2");
    QTest::addColumn<QString>("libelle1");
    QTest::addColumn<QString>("libelle2");
    QTest::addColumn<QString>("nombre");

    const QString question = u"Dates non croissantes. Faut-il les inverser ?"_s;
    const QString loin = u"Dates trop éloignées"_s;
    const QString mercredi24Decembre2003 = u"mercredi 24 décembre 2003"_s;
    const QString mardi6Janvier2004 = u"mardi 6 janvier 2004"_s;
    const QString mercredi1Janvier2003 = u"mercredi 1 janvier 2003"_s;
    const QString mardi27Septembre2005 = u"mardi 27 septembre 2005"_s;
    QTest::newRow("decreasing_yes_swaps_and_computes")
        << u"06/01/2004"_s << u"24/12/2003"_s << true << QStringList{question} << u"24/12/2003"_s << u"06/01/2004"_s
        << mercredi24Decembre2003 << mardi6Janvier2004 << u"7"_s;
    QTest::newRow("decreasing_no_stops") << u"06/01/2004"_s << u"24/12/2003"_s << false << QStringList{question}
                                         << u"06/01/2004"_s << u"24/12/2003"_s << mardi6Janvier2004
                                         << mercredi24Decembre2003 << QString();
    QTest::newRow("1000_days") << u"01/01/2003"_s << u"27/09/2005"_s << true << QStringList{loin} << u"01/01/2003"_s
                               << u"27/09/2005"_s << mercredi1Janvier2003 << mardi27Septembre2005 << QString();
    QTest::newRow("swapped_then_too_far_the_swap_stays")
        << u"27/09/2005"_s << u"01/01/2003"_s << true << QStringList{question, loin} << u"01/01/2003"_s
        << u"27/09/2005"_s << mercredi1Janvier2003 << mardi27Septembre2005 << QString();
}

void TstDeadlineWindow::messages()
{
    QFETCH(QString, debut);
    QFETCH(QString, fin);
    QFETCH(bool, oui);
    QFETCH(QStringList, textes);
    QFETCH(QString, date1);
    QFETCH(QString, date2);
    QFETCH(QString, libelle1);
    QFETCH(QString, libelle2);
    QFETCH(QString, nombre);

    b->exempleTravaille(); // fills the list
    b->cliquer(u"inversercalcul"_s);
    b->saisir(u"DATE1"_s, debut);
    b->saisir(u"date2saisie"_s, fin);
    b->dialogues.reponse = oui;
    b->cliquer(u"calcul"_s);

    QCOMPARE(b->dialogues.vus.size(), textes.size());
    for (qsizetype i = 0; i < textes.size(); ++i) {
        const Message &m = b->dialogues.vus.at(i);
        QCOMPARE(m.texte, textes.at(i));
        QCOMPARE(m.titre, u"Calcul impossible"_s);
        const bool question = textes.at(i).endsWith(u'?');
        QCOMPARE(m.icone, question ? Message::Icone::Question : Message::Icone::Erreur);
        QCOMPARE(m.boutons, question ? Message::Boutons::OuiNon : Message::Boutons::Ok);
        QCOMPARE(b->dialogues.curseurs.at(i), Qt::WaitCursor);
    }
    QCOMPARE(b->boite(u"DATE1"_s)->text(), date1);
    QCOMPARE(b->boite(u"date2saisie"_s)->text(), date2);
    QCOMPARE(b->libelle(u"DATENCLAIR1"_s)->text(), libelle1);
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), libelle2);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), nombre);
    QCOMPARE(b->liste()->count(), nombre.isEmpty() ? 0 : 13);
}

void TstDeadlineWindow::nothing_computed_data()
{
    // After the worked example: the mode, a box given a new text (typed and
    // left, or written in place so that leaving it checks nothing), a period
    // option clicked; then calcul.
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("quittee");
    QTest::addColumn<QString>("duree");
    QTest::addColumn<int>("bips");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("date2");
    QTest::addColumn<QString>("libelle2");

    const QString mardi6Janvier2004 = u"mardi 6 janvier 2004"_s;
    const QString le6 = u"06/01/2004"_s;
    // a start date changed clears the end found from the former one
    QTest::newRow("start_box_empty") << false << u"DATE1"_s << QString() << true << QString() << 0 << QString()
                                     << QString() << QString() << QString();
    QTest::newRow("start_box_holds_no_date") << false << u"DATE1"_s << u"abc"_s << false << QString() << 1 << u"DATE1"_s
                                             << QString() << le6 << mardi6Janvier2004;
    // so does another period chosen
    QTest::newRow("free_count_chosen_box_empty") << false << QString() << QString() << false << u"durée(5)"_s << 1
                                                 << u"nombredejours"_s << QString() << QString() << QString();
    // the emptied end box empties its own wording, as it is left
    QTest::newRow("inverse_end_box_empty") << true << u"date2saisie"_s << QString() << true << QString() << 0
                                           << QString() << QString() << le6 << QString();
    QTest::newRow("inverse_end_box_holds_no_date") << true << u"date2saisie"_s << u"abc"_s << false << QString() << 1
                                                   << u"date2saisie"_s << QString() << le6 << mardi6Janvier2004;
    QTest::newRow("past_the_last_day_of_the_calendar")
        << false << u"DATE1"_s << u"20/12/9999"_s << true << u"durée(3)"_s << 0 << QString()
        << u"La date de fin dépasse le 31/12/9999."_s << QString() << QString(); // no end beside the new start
}

void TstDeadlineWindow::nothing_computed()
{
    QFETCH(bool, inverse);
    QFETCH(QString, boite);
    QFETCH(QString, texte);
    QFETCH(bool, quittee);
    QFETCH(QString, duree);
    QFETCH(int, bips);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    QFETCH(QString, date2);
    QFETCH(QString, libelle2);

    b->exempleTravaille();
    const QString nombreAvant = b->boite(u"nombredejours"_s)->text();
    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    if (!boite.isEmpty()) {
        if (quittee)
            b->saisir(boite, texte);
        else
            b->boite(boite)->setText(texte);
    }
    if (!duree.isEmpty())
        b->cliquer(duree);
    QVERIFY(b->bouton(u"calcul"_s)->isEnabled());
    b->bips = 0;
    b->cliquer(u"calcul"_s);

    QCOMPARE(b->bips, bips);
    if (!focus.isEmpty())
        QCOMPARE(b->focus(), focus);
    QCOMPARE(b->liste()->count(), 0); // emptied first, as the box is ticked
    QCOMPARE(b->libelle(u"Date2"_s)->text(), date2);
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), libelle2);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), nombreAvant);
    QCOMPARE(b->dialogues.vus.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(b->dialogues.vus.at(0).texte, message);
        QCOMPARE(b->dialogues.vus.at(0).titre, u"Calcul impossible"_s);
        QCOMPARE(b->dialogues.vus.at(0).boutons, Message::Boutons::Ok);
    }
}

void TstDeadlineWindow::default_message_boxes_data()
{
    QTest::addColumn<int>("boutons");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<bool>("accord");

    const int ouiNon = int(Message::Boutons::OuiNon);
    const int ok = int(Message::Boutons::Ok);
    QTest::newRow("question_yes") << ouiNon << QStringList{u"Oui"_s, u"Non"_s} << u"Oui"_s << true;
    QTest::newRow("question_no") << ouiNon << QStringList{u"Oui"_s, u"Non"_s} << u"Non"_s << false;
    QTest::newRow("error_ok") << ok << QStringList{u"OK"_s} << u"OK"_s << true;
}

void TstDeadlineWindow::default_message_boxes()
{
    QFETCH(int, boutons);
    QFETCH(QStringList, textes);
    QFETCH(QString, clic);
    QFETCH(bool, accord);

    // Qt's own texts are French too (the text boxes' context menu).
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), u"&Annuler"_s);

    Message m;
    m.boutons = static_cast<Message::Boutons>(boutons);
    m.icone = m.boutons == Message::Boutons::OuiNon ? Message::Icone::Question : Message::Icone::Erreur;
    m.titre = u"Calcul impossible"_s;
    m.texte = u"Dates trop éloignées"_s;

    QStringList vus;
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QTimer::singleShot(0, this, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        titre = boite->windowTitle();
        texte = boite->text();
        icone = boite->icon();
        QAbstractButton *choisi = nullptr;
        for (QAbstractButton *bouton : boite->buttons()) {
            vus.append(bouton->text());
            if (bouton->text() == clic)
                choisi = bouton;
        }
        if (choisi)
            choisi->click();
        else
            boite->reject();
    });
    talvanie::DialoguesQt dialogues;
    const bool reponse = dialogues.montrer(&b->fenetre, m);
    vus.sort();
    textes.sort();
    QCOMPARE(vus, textes);
    QCOMPARE(titre, m.titre);
    QCOMPARE(texte, m.texte);
    QCOMPARE(icone, m.icone == Message::Icone::Question ? QMessageBox::Question : QMessageBox::Critical);
    QCOMPARE(reponse, accord);
}

void TstDeadlineWindow::return_clicks_buttons_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("touche");

    for (const QString &nom : {u"arret"_s, u"calcul"_s, u"inversercalcul"_s, u"Imprimer"_s, u"calculatrice"_s}) {
        const QByteArray n = nom.toUtf8();
        QTest::addRow("%s_return", n.constData()) << nom << int(Qt::Key_Return);
        QTest::addRow("%s_enter", n.constData()) << nom << int(Qt::Key_Enter);
    }
}

void TstDeadlineWindow::return_clicks_buttons()
{
    QFETCH(QString, bouton);
    QFETCH(int, touche);

    // the rows cover every push button of the window
    QStringList boutons;
    for (const QPushButton *p : b->fenetre.findChildren<QPushButton *>())
        boutons.append(p->objectName());
    boutons.sort();
    QCOMPARE(boutons, (QStringList{u"Imprimer"_s, u"arret"_s, u"calcul"_s, u"calculatrice"_s, u"inversercalcul"_s}));

    QAbstractButton *w = b->bouton(bouton);
    QSignalSpy clics(w, &QAbstractButton::clicked);
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(b->focus(), bouton);
    const Qt::KeyboardModifiers pave = touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(w, Qt::Key(touche), pave);
    QCOMPARE(clics.count(), 1);
}

void TstDeadlineWindow::detail_list_fits_data()
{
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("duree");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lignes");

    QTest::newRow("7_short_lines") << u"24/12/2003"_s << u"durée(0)"_s << 0 << 7;
    QTest::newRow("worked_example") << u"24/12/2003"_s << u"durée(0)"_s << 1 << 13;
    QTest::newRow("30_days_the_vertical_bar_takes_room") << u"01/09/2003"_s << u"durée(3)"_s << 0 << 30;
    QTest::newRow("60_days_ouvrables") << u"01/01/2003"_s << u"durée(4)"_s << 2 << 70;
    QTest::newRow("999_days_three_figure_counts") << u"01/01/2003"_s << u"durée(5)"_s << 0 << 999;
}

void TstDeadlineWindow::detail_list_fits()
{
    QFETCH(QString, debut);
    QFETCH(QString, duree);
    QFETCH(int, type);
    QFETCH(int, lignes);

    if (duree == u"durée(5)"_s)
        b->saisir(u"nombredejours"_s, u"999"_s);
    b->saisir(u"DATE1"_s, debut);
    b->cliquer(duree);
    b->cliquer(u"typedélai(%1)"_s.arg(type));
    b->cliquer(u"calcul"_s);
    QListWidget *l = b->liste();
    QCOMPARE(l->count(), lignes);
    QCoreApplication::processEvents(); // the list lays its items out later

    QVERIFY(!l->horizontalScrollBar()->isVisible());
    QCOMPARE(l->horizontalScrollBar()->maximum(), 0);
    QVERIFY(l->visualItemRect(l->item(0)).width() <= l->viewport()->width());

    // Scrolled as far right as it goes, the first count still starts a few
    // pixels inside the list, uncut.
    l->horizontalScrollBar()->setValue(l->horizontalScrollBar()->maximum());
    const QImage image = l->viewport()->grab().toImage();
    int avecCompte = 0;
    while (!l->item(avecCompte)->text().startsWith(u' '))
        ++avecCompte;
    const QRect ligne = l->visualItemRect(l->item(avecCompte));
    int encre = -1;
    for (int x = 0; x < 12 && encre < 0; ++x) {
        for (int y = ligne.top(); y <= ligne.bottom() && encre < 0; ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                encre = x;
        }
    }
    QVERIFY2(encre >= 3, qPrintable(u"count ink at x = %1"_s.arg(encre)));

    // Scrolled away, then computed again: shown from the first line and the left edge.
    l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
    b->cliquer(u"calcul"_s);
    QCoreApplication::processEvents();
    QCOMPARE(l->verticalScrollBar()->value(), 0);
    QCOMPARE(l->horizontalScrollBar()->value(), 0);
    QCOMPARE(l->visualItemRect(l->item(0)).topLeft(), QPoint(0, 0));
}

void TstDeadlineWindow::tab_enters_groups_on_selection_data()
{
    QTest::addColumn<QString>("choix");
    QTest::addColumn<QStringList>("cycle");

    const QStringList fin{u"détail"_s, u"Imprimer"_s, u"calculatrice"_s, u"listedétail"_s};
    QTest::newRow("at_start") << QString()
                              << QStringList{u"DATE1"_s,        u"arret"_s,  u"durée(0)"_s,       u"nombredejours"_s,
                                             u"typedélai(0)"_s, u"calcul"_s, u"inversercalcul"_s, u"dernierjour(1)"_s}
            + fin;
    QTest::newRow("dernierjour(2)_clicked_early_in_the_order")
        << u"clic dernierjour(2)"_s
        << QStringList{u"DATE1"_s,         u"dernierjour(2)"_s, u"arret"_s,  u"durée(0)"_s,
                       u"nombredejours"_s, u"typedélai(0)"_s,   u"calcul"_s, u"inversercalcul"_s}
            + fin;
    QTest::newRow("durée(3)_typedélai(2)_dernierjour(0)_clicked")
        << u"clics"_s
        << QStringList{u"DATE1"_s,        u"arret"_s,  u"durée(3)"_s,       u"nombredejours"_s,
                       u"typedélai(2)"_s, u"calcul"_s, u"inversercalcul"_s, u"dernierjour(0)"_s}
            + fin;
    QTest::newRow("durée(5)_selected_by_a_typed_count")
        << u"nombre"_s
        << QStringList{u"DATE1"_s,        u"arret"_s,  u"durée(5)"_s,       u"nombredejours"_s,
                       u"typedélai(0)"_s, u"calcul"_s, u"inversercalcul"_s, u"dernierjour(1)"_s}
            + fin;
    QTest::newRow("typedélai(2)_selected_by_the_arrow_keys")
        << u"flèches"_s
        << QStringList{u"DATE1"_s,        u"arret"_s,  u"durée(0)"_s,       u"nombredejours"_s,
                       u"typedélai(2)"_s, u"calcul"_s, u"inversercalcul"_s, u"dernierjour(1)"_s}
            + fin;
    QTest::newRow("inverse_computation_selects_durée(5)")
        << u"inverse"_s
        << QStringList{u"DATE1"_s,        u"date2saisie"_s, u"arret"_s,          u"durée(5)"_s,      u"nombredejours"_s,
                       u"typedélai(0)"_s, u"calcul"_s,      u"inversercalcul"_s, u"dernierjour(1)"_s}
            + fin;
}

void TstDeadlineWindow::tab_enters_groups_on_selection()
{
    QFETCH(QString, choix);
    QFETCH(QStringList, cycle);

    if (choix == u"clic dernierjour(2)"_s) {
        b->cliquer(u"dernierjour(2)"_s);
    } else if (choix == u"clics"_s) {
        b->cliquer(u"durée(3)"_s);
        b->cliquer(u"typedélai(2)"_s);
        b->cliquer(u"dernierjour(0)"_s);
    } else if (choix == u"nombre"_s) {
        b->taper(u"nombredejours"_s, u"12"_s);
    } else if (choix == u"flèches"_s) {
        b->c(u"typedélai(0)"_s)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b->c(u"typedélai(0)"_s), Qt::Key_Down);
        QTest::keyClick(b->c(u"typedélai(1)"_s), Qt::Key_Down);
        QVERIFY(b->bouton(u"typedélai(2)"_s)->isChecked());
    } else if (choix == u"inverse"_s) {
        b->cliquer(u"inversercalcul"_s);
        b->saisir(u"DATE1"_s, u"24/12/2003"_s);
        b->saisir(u"date2saisie"_s, u"06/01/2004"_s);
        b->cliquer(u"calcul"_s);
        QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"13"_s);
    }

    const auto parcourir = [this](Qt::Key touche, Qt::KeyboardModifiers modificateurs, qsizetype n) {
        b->liste()->setFocus(Qt::OtherFocusReason);
        QStringList vus;
        for (qsizetype i = 0; i < n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), touche, modificateurs);
            vus.append(b->focus());
        }
        return vus;
    };
    QCOMPARE(parcourir(Qt::Key_Tab, {}, cycle.size()), cycle);
    QStringList arriere(cycle.crbegin() + 1, cycle.crend());
    arriere.append(u"listedétail"_s);
    QCOMPARE(parcourir(Qt::Key_Backtab, Qt::ShiftModifier, cycle.size()), arriere);
}

void TstDeadlineWindow::mode_switch_carries_only_dates_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("date2");
    QTest::addColumn<QString>("libelle");

    const QString ancienne = u"06/01/2004"_s;
    const QString ancienLibelle = u"mardi 6 janvier 2004"_s;
    QTest::newRow("no_month_13") << u"45/13/2027"_s << ancienne << ancienLibelle;
    QTest::newRow("no_31_february") << u"31/02/2003"_s << ancienne << ancienLibelle;
    QTest::newRow("letters") << u"abc"_s << ancienne << ancienLibelle;
    QTest::newRow("a_date") << u"10/01/2004"_s << u"10/01/2004"_s << u"samedi 10 janvier 2004"_s;
    QTest::newRow("a_short_date_as_typed") << u"1/3/2003"_s << u"1/3/2003"_s << u"samedi 1 mars 2003"_s;
}

void TstDeadlineWindow::mode_switch_carries_only_dates()
{
    QFETCH(QString, texte);
    QFETCH(QString, date2);
    QFETCH(QString, libelle);

    b->exempleTravaille();
    b->cliquer(u"inversercalcul"_s);
    b->taper(u"date2saisie"_s, texte); // still being typed when the mode is switched back
    b->cliquer(u"inversercalcul"_s);
    QVERIFY(!b->fenetre.modeInverse());
    QVERIFY(b->libelle(u"Date2"_s)->isVisible());
    QCOMPARE(b->libelle(u"Date2"_s)->text(), date2);
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), libelle);
}

void TstDeadlineWindow::pasted_count_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<bool>("calculPendant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<bool>("calculApres");

    for (const char *facon : {"ctrl_v", "paste"}) {
        QTest::addRow("%s_12345_into_the_empty_box", facon)
            << QString() << u"fin"_s << u"12345"_s << u"123"_s << true << u"123"_s << true;
        QTest::addRow("%s_12345_after_a_7", facon)
            << u"7"_s << u"fin"_s << u"12345"_s << u"712"_s << true << u"712"_s << true;
        QTest::addRow("%s_345_before_12", facon)
            << u"12"_s << u"début"_s << u"345"_s << u"312"_s << true << u"312"_s << true;
        QTest::addRow("%s_12345_over_a_selected_999", facon)
            << u"999"_s << u"tout"_s << u"12345"_s << u"123"_s << true << u"123"_s << true;
        QTest::addRow("%s_a_full_box_takes_nothing", facon)
            << u"123"_s << u"fin"_s << u"45"_s << u"123"_s << true << u"123"_s << true;
        QTest::addRow("%s_0,5_kept_of_0,5x_below_1_then_read_0_and_made_1", facon)
            << QString() << u"fin"_s << u"0,5x"_s << u"0,5"_s << false << u"1"_s << true;
        QTest::addRow("%s_abcdef_abc_then_1", facon)
            << QString() << u"fin"_s << u"abcdef"_s << u"abc"_s << false << u"1"_s << true;
    }
}

void TstDeadlineWindow::pasted_count()
{
    QFETCH(QString, avant);
    QFETCH(QString, place);
    QFETCH(QString, colle);
    QFETCH(QString, saisi);
    QFETCH(bool, calculPendant);
    QFETCH(QString, apres);
    QFETCH(bool, calculApres);

    QLineEdit *boite = b->boite(u"nombredejours"_s);
    b->taper(u"nombredejours"_s, avant);
    if (place == u"début"_s)
        QTest::keyClick(boite, Qt::Key_Home);
    else if (place == u"tout"_s)
        boite->selectAll();
    QGuiApplication::clipboard()->setText(colle);
    if (QByteArray(QTest::currentDataTag()).startsWith("ctrl_v"))
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    else
        boite->paste(); // as the context menu's Coller does
    QCOMPARE(boite->text(), saisi);
    QVERIFY(b->bouton(u"durée(5)"_s)->isChecked());
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calculPendant);

    b->quitterBoite(u"nombredejours"_s);
    QCOMPARE(boite->text(), apres);
    QCOMPARE(b->bouton(u"calcul"_s)->isEnabled(), calculApres);
}

void TstDeadlineWindow::disabled_calcul_shows_data()
{
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("actif");
    QTest::addColumn<int>("sombreMin"); // the darkest grey of the picture, within these
    QTest::addColumn<int>("sombreMax");
    QTest::addColumn<int>("clairMin"); // the lightest, within these
    QTest::addColumn<int>("clairMax");

    for (const bool inverse : {false, true}) {
        const char *mode = inverse ? "inverse" : "forward";
        QTest::addRow("%s_enabled_dark_outline_in_relief", mode) << inverse << true << 100 << 140 << 245 << 255;
        QTest::addRow("%s_disabled_faint_and_flat", mode) << inverse << false << 175 << 200 << 200 << 232;
    }
}

void TstDeadlineWindow::disabled_calcul_shows()
{
    QFETCH(bool, inverse);
    QFETCH(bool, actif);
    QFETCH(int, sombreMin);
    QFETCH(int, sombreMax);
    QFETCH(int, clairMin);
    QFETCH(int, clairMax);

    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    if (!actif)
        b->taper(u"nombredejours"_s, u"5\b"_s); // emptied: calcul disabled
    b->liste()->setFocus();                     // no focus frame on calcul
    QAbstractButton *calcul = b->bouton(u"calcul"_s);
    QCOMPARE(calcul->isEnabled(), actif);

    // the picture, inside the button's bevel
    const QImage image = calcul->grab().toImage();
    const QRect face = QRect(QPoint(), image.size()).adjusted(4, 4, -4, -4);
    int sombre = 255;
    int clair = 0;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            sombre = std::min(sombre, qGray(image.pixel(x, y)));
            clair = std::max(clair, qGray(image.pixel(x, y)));
        }
    }
    QVERIFY2(sombre >= sombreMin && sombre <= sombreMax, qPrintable(u"darkest grey %1"_s.arg(sombre)));
    QVERIFY2(clair >= clairMin && clair <= clairMax, qPrintable(u"lightest grey %1"_s.arg(clair)));
}

void TstDeadlineWindow::pictures_on_button_face_data()
{
    QTest::addColumn<bool>("inverse");

    QTest::newRow("intervalle_to_dates_forward_mode") << false;
    QTest::newRow("dates_to_intervalle_inverse_mode") << true;
}

void TstDeadlineWindow::pictures_on_button_face()
{
    QFETCH(bool, inverse);

    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    b->liste()->setFocus();       // no focus frame on the button
    QTest::mouseMove(b->liste()); // nor the mouse over it
    const QImage image = b->bouton(u"inversercalcul"_s)->grab().toImage();
    QCOMPARE(image.size(), QSize(69, 69));
    // Across the picture's left and right edges, at its middle height where
    // the words and the arrow leave the face bare, the face runs on unbroken.
    const int y = image.height() / 2;
    for (const auto &[debut, fin] : {std::pair{3, 15}, std::pair{image.width() - 16, image.width() - 4}}) {
        const QColor face = image.pixelColor(debut, y);
        for (int x = debut; x <= fin; ++x)
            QVERIFY2(qAbs(qGray(image.pixel(x, y)) - qGray(face.rgb())) <= 2,
                     qPrintable(u"grey %1 at x = %2, beside a face of %3"_s.arg(qGray(image.pixel(x, y)))
                                    .arg(x)
                                    .arg(qGray(face.rgb()))));
    }
}

void TstDeadlineWindow::captions_clear_of_edges_data()
{
    QTest::addColumn<QString>("cadre");
    QTest::addColumn<QString>("voisin"); // the box the caption keeps away from; none: the frame's left edge

    QTest::newRow("délai_title") << u"Frame1"_s << QString();
    QTest::newRow("type_title") << u"Frame2"_s << QString();
    QTest::newRow("dernier_jour_title") << u"Frame3"_s << QString();
    QTest::newRow("jours_beside_the_count_box") << u"Frame1"_s << u"nombredejours"_s;
}

void TstDeadlineWindow::captions_clear_of_edges()
{
    QFETCH(QString, cadre);
    QFETCH(QString, voisin);

    QWidget *c = b->c(cadre);
    const QImage image = c->grab().toImage();
    // the band the caption lies in, and where it may not reach
    QRect bande(0, 0, image.width(), QFontMetrics(c->font()).height());
    int bord = 0;
    if (!voisin.isEmpty()) {
        const QRect boite = b->c(voisin)->geometry();
        bande = QRect(boite.right() + 1, boite.top(), image.width() - boite.right() - 1, boite.height());
        bord = boite.right() + 1;
    }
    int encre = -1; // the first column with the ink of a glyph
    for (int x = bande.left(); x <= bande.right() && encre < 0; ++x) {
        for (int y = bande.top(); y <= bande.bottom() && encre < 0; ++y) {
            if (qGray(image.pixel(x, y)) < 110)
                encre = x;
        }
    }
    QVERIFY(encre >= 0);
    QVERIFY2(encre - bord >= 3, qPrintable(u"caption %1 px away"_s.arg(encre - bord)));
}

void TstDeadlineWindow::regional_calendar_data()
{
    // Jours ouvrés, last day ouvré, the free count, the detail ticked.
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("libelle");
    QTest::addColumn<QString>("ligne"); // the line of the day the calendars differ on

    QTest::newRow("alsace_moselle_26_december")
        << Calendrier::AlsaceMoselle << u"22/12/2025"_s << u"3"_s << u"29/12/2025"_s << u"lundi 29 décembre 2025"_s
        << u"\tF\tvendredi 26 décembre 2025"_s;
    QTest::newRow("national_26_december_a_working_day")
        << Calendrier::National << u"22/12/2025"_s << u"3"_s << u"26/12/2025"_s << u"vendredi 26 décembre 2025"_s
        << u" 3\t \tvendredi 26 décembre 2025"_s;
    QTest::newRow("alsace_moselle_good_friday")
        << Calendrier::AlsaceMoselle << u"16/04/2025"_s << u"2"_s << u"22/04/2025"_s << u"mardi 22 avril 2025"_s
        << u"\tF\tvendredi 18 avril 2025"_s;
    // Good Friday is no holiday of the Guadeloupe calendar: only its abolition day is.
    QTest::newRow("guadeloupe_good_friday_a_working_day")
        << Calendrier::Guadeloupe << u"16/04/2025"_s << u"2"_s << u"18/04/2025"_s << u"vendredi 18 avril 2025"_s
        << u" 2\t \tvendredi 18 avril 2025"_s;
    QTest::newRow("guadeloupe_27_may") << Calendrier::Guadeloupe << u"26/05/2025"_s << u"1"_s << u"28/05/2025"_s
                                       << u"mercredi 28 mai 2025"_s << u"\tF\tmardi 27 mai 2025"_s;
    QTest::newRow("la_reunion_20_december") << Calendrier::LaReunion << u"18/12/2024"_s << u"2"_s << u"23/12/2024"_s
                                            << u"lundi 23 décembre 2024"_s << u"\tF\tvendredi 20 décembre 2024"_s;
    QTest::newRow("national_20_december_a_working_day")
        << Calendrier::National << u"18/12/2024"_s << u"2"_s << u"20/12/2024"_s << u"vendredi 20 décembre 2024"_s
        << u" 2\t \tvendredi 20 décembre 2024"_s;
    // Saint-Martin's 27 and 28 May: doubtful, counted as working days, flagged.
    QTest::newRow("saint_martin_doubtful_27_may")
        << Calendrier::SaintMartin << u"26/05/2026"_s << u"3"_s << u"29/05/2026"_s << u"vendredi 29 mai 2026"_s
        << u" 1\t \tmercredi 27 mai 2026\tdouteux"_s;
    QTest::newRow("saint_pierre_et_miquelon_27_may_a_working_day")
        << Calendrier::SaintPierreEtMiquelon << u"26/05/2025"_s << u"1"_s << u"27/05/2025"_s << u"mardi 27 mai 2025"_s
        << u" 1\t \tmardi 27 mai 2025"_s;
}

void TstDeadlineWindow::regional_calendar()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(QString, debut);
    QFETCH(QString, nombre);
    QFETCH(QString, fin);
    QFETCH(QString, libelle);
    QFETCH(QString, ligne);

    b.reset();
    b = std::make_unique<BancFenetre>(calendrier);
    QVERIFY(b->montrer());
    b->saisir(u"DATE1"_s, debut);
    b->taper(u"nombredejours"_s, nombre);
    b->cliquer(u"typedélai(1)"_s);
    b->cliquer(u"dernierjour(1)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), fin);
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), libelle);
    const QStringList lignes = b->lignes();
    QVERIFY2(lignes.contains(ligne), qPrintable(lignes.join(u'\n')));
    QCOMPARE(lignes.constLast(), u" %1\t \t%2"_s.arg(nombre, libelle));

    // Counted back on the same calendar, the same dates give the same count.
    b->cliquer(u"inversercalcul"_s);
    b->taper(u"nombredejours"_s, u"99"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), nombre);
    QCOMPARE(b->lignes(), lignes);
    QVERIFY(b->dialogues.vus.isEmpty());
    QCOMPARE(b->bips, 0);
}

void TstDeadlineWindow::doubtful_days_told_data()
{
    // Jours ouvrés counted, last day ouvré, detail unticked: what the band
    // under the result says, as delai-cli's lines do.
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("nombreOuFin");
    QTest::addColumn<QString>("resultat"); // Date2 forward, the count back
    QTest::addColumn<QString>("note");

    QTest::newRow("saint_martin_both_days_met")
        << Calendrier::SaintMartin << false << u"22/05/2026"_s << u"3"_s << u"28/05/2026"_s
        << u"Jours douteux : 27/05/2026, 28/05/2026 (le 27 ou le 28 mai selon le texte suivi), comptés comme des "
           u"jours ordinaires."_s;
    QTest::newRow("saint_martin_one_day_met")
        << Calendrier::SaintMartin << false << u"26/05/2026"_s << u"1"_s << u"27/05/2026"_s
        << u"Jour douteux : 27/05/2026 (le 27 ou le 28 mai selon le texte suivi), compté comme un jour ordinaire."_s;
    QTest::newRow("saint_martin_none_met")
        << Calendrier::SaintMartin << false << u"01/06/2026"_s << u"3"_s << u"04/06/2026"_s << QString();
    QTest::newRow("saint_martin_counted_between_two_dates")
        << Calendrier::SaintMartin << true << u"26/05/2026"_s << u"29/05/2026"_s << u"3"_s
        << u"Jours douteux : 27/05/2026, 28/05/2026 (le 27 ou le 28 mai selon le texte suivi), comptés comme des "
           u"jours ordinaires."_s;
    // The texts agree on Guadeloupe's 27 May: a holiday, no doubtful day.
    QTest::newRow("guadeloupe_no_doubtful_day")
        << Calendrier::Guadeloupe << false << u"22/05/2026"_s << u"3"_s << u"29/05/2026"_s << QString();
}

void TstDeadlineWindow::doubtful_days_told()
{
    QFETCH(Calendrier, calendrier);
    QFETCH(bool, inverse);
    QFETCH(QString, debut);
    QFETCH(QString, nombreOuFin);
    QFETCH(QString, resultat);
    QFETCH(QString, note);

    b.reset();
    b = std::make_unique<BancFenetre>(calendrier);
    QVERIFY(b->montrer());
    // The calendar is named inside the window, which a narrow title bar may cut.
    QCOMPARE(b->libelle(u"calendrier"_s)->text(), u"Calendrier : "_s + delai::libelleCalendrier(calendrier));
    b->cliquer(u"détail"_s);
    QVERIFY(b->libelle(u"calendrier"_s)->isVisible());
    if (inverse)
        b->cliquer(u"inversercalcul"_s);
    b->saisir(u"DATE1"_s, debut);
    if (inverse)
        b->saisir(u"date2saisie"_s, nombreOuFin);
    else
        b->taper(u"nombredejours"_s, nombreOuFin);
    b->cliquer(u"typedélai(1)"_s);
    b->cliquer(u"dernierjour(1)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(inverse ? b->boite(u"nombredejours"_s)->text() : b->libelle(u"Date2"_s)->text(), resultat);
    QLabel *douteux = b->libelle(u"douteux"_s);
    QCOMPARE(douteux->text(), note);
    QVERIFY(douteux->isVisible());
    // Told whole, in the room the narrow window leaves it.
    QVERIFY(douteux->heightForWidth(douteux->width()) <= douteux->height());
    // The legend of the list says what the word means, where a day can be doubtful.
    QCOMPARE(b->fenetre.findChild<QLabel *>(u"Label6"_s) != nullptr, calendrier == Calendrier::SaintMartin);

    // A new input clears it with the result.
    b->cliquer(u"dernierjour(0)"_s);
    QCOMPARE(douteux->text(), QString());
}

void TstDeadlineWindow::stale_result_cleared_data()
{
    // After 24/12/2025, 7 jours calendaires in the free count, last day ouvré (31/12/2025): the
    // change made, then what calcul finds from the new inputs.
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QString>("texte"); // typed into the box, for a box
    QTest::addColumn<QString>("apres");

    QTest::newRow("type_jours_ouvres") << u"typedélai(1)"_s << QString() << u"06/01/2026"_s;
    QTest::newRow("last_day_calendaires") << u"dernierjour(0)"_s << QString() << u"31/12/2025"_s;
    QTest::newRow("another_period") << u"durée(1)"_s << QString() << u"05/01/2026"_s;
    QTest::newRow("start_date_typed") << u"DATE1"_s << u"26/12/2025"_s << u"02/01/2026"_s;
    QTest::newRow("free_count_typed") << u"nombredejours"_s << u"8"_s << u"02/01/2026"_s;
    // The period box emptied leaves no period: calcul waits for one.
    QTest::newRow("free_count_emptied") << u"nombredejours"_s << u""_s << QString();
}

void TstDeadlineWindow::stale_result_cleared()
{
    QFETCH(QString, changement);
    QFETCH(QString, texte);
    QFETCH(QString, apres);

    b->saisir(u"DATE1"_s, u"24/12/2025"_s);
    b->saisir(u"nombredejours"_s, u"7"_s);
    b->cliquer(u"typedélai(0)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), u"31/12/2025"_s);

    if (changement == u"DATE1" || changement == u"nombredejours")
        b->saisir(changement, texte);
    else
        b->cliquer(changement);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), QString());
    QCOMPARE(b->libelle(u"datenclair2"_s)->text(), QString());

    b->cliquer(u"calcul"_s);
    QCOMPARE(b->libelle(u"Date2"_s)->text(), apres);
}

void TstDeadlineWindow::stale_count_cleared()
{
    // Counted back: 24/12/2025 to 06/01/2026, jours ouvrés, gives 7; jours
    // calendaires make the count stale, and calcul stays possible.
    b->cliquer(u"inversercalcul"_s);
    b->saisir(u"DATE1"_s, u"24/12/2025"_s);
    b->saisir(u"date2saisie"_s, u"06/01/2026"_s);
    b->cliquer(u"typedélai(1)"_s);
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"7"_s);
    b->cliquer(u"typedélai(0)"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), QString());
    QVERIFY(b->bouton(u"calcul"_s)->isEnabled());
    b->cliquer(u"calcul"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"13"_s);
    // An end date typed clears it too; the detail box does not.
    b->cliquer(u"détail"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), u"13"_s);
    b->saisir(u"date2saisie"_s, u"07/01/2026"_s);
    QCOMPARE(b->boite(u"nombredejours"_s)->text(), QString());
    QVERIFY(b->bouton(u"calcul"_s)->isEnabled());
}

void TstDeadlineWindow::start_up_data()
{
    // The arguments after the program's name; the title of the window made,
    // or the text of the box shown instead.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Calendrier>("calendrier");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("refus");

    QTest::newRow("no_argument_as_ever") << QStringList() << Calendrier::National << u"Calcul de délais"_s << QString();
    QTest::newRow("national_by_its_name")
        << QStringList{u"--calendrier=national"_s} << Calendrier::National << u"Calcul de délais"_s << QString();
    QTest::newRow("alsace_moselle") << QStringList{u"--calendrier"_s, u"alsace-moselle"_s} << Calendrier::AlsaceMoselle
                                    << u"Calcul de délais — Alsace-Moselle"_s << QString();
    QTest::newRow("la_reunion") << QStringList{u"--calendrier=la-reunion"_s} << Calendrier::LaReunion
                                << u"Calcul de délais — La Réunion"_s << QString();
    QTest::newRow("saint_barthelemy") << QStringList{u"--calendrier"_s, u"Saint-Barthélemy"_s}
                                      << Calendrier::SaintBarthelemy << u"Calcul de délais — Saint-Barthélemy"_s
                                      << QString();
    QTest::newRow("saint_pierre_et_miquelon")
        << QStringList{u"--calendrier=saint-pierre-et-miquelon"_s} << Calendrier::SaintPierreEtMiquelon
        << u"Calcul de délais — Saint-Pierre-et-Miquelon"_s << QString();
    QTest::newRow("unknown_name") << QStringList{u"--calendrier"_s, u"bretagne"_s} << Calendrier::National << QString()
                                  << u"Calendrier inconnu : « bretagne ». Calendriers connus : national, "
                                     u"alsace-moselle, guadeloupe, martinique, guyane, la-reunion, mayotte, "
                                     u"saint-martin, saint-barthelemy ou saint-pierre-et-miquelon."_s;
    QTest::newRow("unknown_argument") << QStringList{u"/calendrier:alsace-moselle"_s} << Calendrier::National
                                      << QString()
                                      << u"Argument inconnu : « /calendrier:alsace-moselle » (delai ne connaît que "
                                         u"--calendrier NOM). Calendriers connus : national, alsace-moselle, "
                                         u"guadeloupe, martinique, guyane, la-reunion, mayotte, saint-martin, "
                                         u"saint-barthelemy ou saint-pierre-et-miquelon."_s;
}

void TstDeadlineWindow::start_up()
{
    QFETCH(QStringList, arguments);
    QFETCH(Calendrier, calendrier);
    QFETCH(QString, titre);
    QFETCH(QString, refus);

    b.reset();
    DialoguesVus dialogues;
    const delai::ResultatDemarrage d = delai::demarrer(arguments, dialogues);
    if (refus.isEmpty()) {
        QVERIFY(d.fenetre);
        QVERIFY(!d.fenetre->isVisible()); // shown by the program, once centred
        QCOMPARE(d.fenetre->calendrier(), calendrier);
        QCOMPARE(d.fenetre->windowTitle(), titre);
        // a regional calendar has its band under the result
        QCOMPARE(d.fenetre->size(), QSize(529, calendrier == Calendrier::National ? 341 : 409));
        QCOMPARE(d.statut, 0);
        QVERIFY(dialogues.vus.isEmpty());
        return;
    }
    // No window on a calendar the user did not ask for: the box alone, then status 2.
    QVERIFY(!d.fenetre);
    QCOMPARE(d.statut, 2);
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus.at(0).titre, u"Calcul de délais"_s);
    QCOMPARE(dialogues.vus.at(0).texte, refus);
    QCOMPARE(dialogues.vus.at(0).icone, Message::Icone::Erreur);
    QCOMPARE(dialogues.vus.at(0).boutons, Message::Boutons::Ok);
    QVERIFY(dialogues.fenetresVisibles.isEmpty());
}

QTEST_MAIN(TstDeadlineWindow)
#include "tst_deadline_window.moc"
