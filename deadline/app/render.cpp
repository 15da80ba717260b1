// Renders the calculator window to PNG files, at 100 % and 200 % (the icon
// file is delai-icons'):
//   delai-render [folder [--calendrier NOM]]
// wide after the worked example (24/12/2003, 7 jours ouvrés), narrow, and
// inverse mode after counting the same period back; on the calendar named as
// delai reads it, the national one by default; on a calendar with doubtful
// days, three working days from 22/05/2026 that meet them, wide and narrow.
#include "deadline_window.h"
#include "window_arguments.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T *controle(QWidget &fenetre, const QString &nom)
{
    return fenetre.findChild<T *>(nom);
}

void saisir(QWidget &fenetre, const QString &nom, const QString &texte)
{
    auto *boite = controle<QLineEdit>(fenetre, nom);
    boite->setFocus();
    boite->selectAll();
    QTest::keyClicks(boite, texte);
    QTest::keyClick(boite, Qt::Key_Tab);
}

void cliquer(QWidget &fenetre, const QString &nom)
{
    QTest::mouseClick(controle<QAbstractButton>(fenetre, nom), Qt::LeftButton);
}

bool enregistrer(QWidget &fenetre, const QDir &dossier, const QString &nom)
{
    bool ok = true;
    for (const int echelle : {1, 2}) {
        QImage image(fenetre.size() * echelle, QImage::Format_RGB32);
        image.setDevicePixelRatio(echelle);
        fenetre.render(&image);
        const QString fichier = dossier.filePath(echelle == 1 ? nom + u".png"_s : nom + u"@2x.png"_s);
        ok = image.save(fichier) && ok;
        QTextStream(stdout) << fichier << '\n';
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QDir dossier(arguments.isEmpty() ? u"docs"_s : arguments.first());
    const talvanie::Resultat<delai::Calendrier> calendrier = delai::lireArgumentsFenetre(arguments.mid(1));
    if (!calendrier) {
        QTextStream(stderr) << calendrier.erreur().message << '\n';
        return 1;
    }
    if (!QDir().mkpath(dossier.path())) {
        QTextStream(stderr) << "Impossible de créer le dossier " << dossier.path() << '\n';
        return 1;
    }

    delai::CalculDelai fenetre(*calendrier);
    fenetre.setQuitter([] {});
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return 1;
    // Focus changes, and so the date checks, need the window active.
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre))
        QTextStream(stderr) << "La fenêtre n'est pas devenue active : les libellés peuvent manquer.\n";

    saisir(fenetre, u"DATE1"_s, u"24/12/2003"_s);
    cliquer(fenetre, u"typedélai(1)"_s);
    cliquer(fenetre, u"calcul"_s);
    bool ok = enregistrer(fenetre, dossier, u"delai_wide"_s);

    cliquer(fenetre, u"inversercalcul"_s);
    cliquer(fenetre, u"calcul"_s);
    ok = enregistrer(fenetre, dossier, u"delai_inverse"_s) && ok;

    cliquer(fenetre, u"inversercalcul"_s);
    controle<QCheckBox>(fenetre, u"détail"_s)->click();
    ok = enregistrer(fenetre, dossier, u"delai_narrow"_s) && ok;

    // On a calendar with doubtful days, three working days that meet them,
    // wide and narrow.
    if (delai::aDesJoursDouteux(*calendrier)) {
        controle<QCheckBox>(fenetre, u"détail"_s)->click();
        saisir(fenetre, u"DATE1"_s, u"22/05/2026"_s);
        saisir(fenetre, u"nombredejours"_s, u"3"_s);
        cliquer(fenetre, u"calcul"_s);
        ok = enregistrer(fenetre, dossier, u"delai_doubtful"_s) && ok;
        controle<QCheckBox>(fenetre, u"détail"_s)->click();
        ok = enregistrer(fenetre, dossier, u"delai_doubtful_narrow"_s) && ok;
    }
    return ok ? 0 : 1;
}
