// Renders what dravin shows without a display: the start-up's message boxes
// and the window, the window in a few states for the documentation (the icon
// files are dravin-icons').
//   dravin-render startup PROGRAM_FOLDER PREFIX   start-up as dravin run from PROGRAM_FOLDER
//   dravin-render docs PROGRAM_FOLDER OUT_FOLDER     the window on PROGRAM_FOLDER/dravin.mdb
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTextStream>

#include <cstdio>

#include "startup.h"

using namespace Qt::StringLiterals;

namespace {

QTextStream &sortie()
{
    static QTextStream flux(stdout);
    return flux;
}

// A control of the window by its object name.
template <typename T>
T &controle(const QWidget &fenetre, const QString &nom)
{
    T *w = fenetre.findChild<T *>(nom);
    if (!w)
        qFatal("no control %s", qPrintable(nom));
    return *w;
}

bool enregistrer(QWidget &w, const QString &chemin)
{
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(chemin, "PNG");
    sortie() << (ok ? chemin : u"impossible d'écrire "_s + chemin) << Qt::endl;
    return ok;
}

// Shows each box without waiting for a click, saves it and closes it.
class DialoguesRendus final : public talvanie::Dialogues
{
public:
    explicit DialoguesRendus(QString prefixe)
        : m_prefixe(std::move(prefixe))
    {}
    bool montrer(QWidget *parent, const talvanie::Message &message) override
    {
        auto boite = talvanie::construireBoite(parent, message);
        boite->show();
        sortie() << message.titre << u" : "_s << QString(message.texte).replace(u'\n', u' ') << Qt::endl;
        enregistrer(*boite, u"%1-message-%2.png"_s.arg(m_prefixe).arg(++m_nombre));
        boite->close();
        return true;
    }

private:
    QString m_prefixe;
    int m_nombre = 0;
};

int demarrage(const QString &dossierProgramme, const QString &prefixe)
{
    auto magasin = dravin::magasinDuSysteme();
    dravin::FichiersLocaux fichiers;
    DialoguesRendus dialogues(prefixe);
    dravin::ResultatDemarrage r = dravin::demarrer(
        {*magasin, fichiers, dialogues, QDir::cleanPath(QDir(dossierProgramme).absolutePath())});
    if (!r.fenetre)
        return r.statut;
    r.fenetre->show();
    r.fenetre->focaliserCode();
    return enregistrer(*r.fenetre, prefixe + u"-fenetre.png"_s) ? 0 : 1;
}

int docs(const QString &dossierProgramme, const QString &dossierSortie)
{
    auto ouverture = dravin::ouvrirbase(dravin::cheminBase(dossierProgramme));
    if (!ouverture) {
        sortie() << ouverture.erreur().message << Qt::endl;
        return 1;
    }
    DialoguesRendus dialogues(dossierSortie + u"/dravin"_s);
    dravin::CodesPostaux f(dialogues);
    f.setBase(std::move(*ouverture));
    f.show();
    f.activateWindow();
    f.focaliserCode();
    auto &code = controle<QLineEdit>(f, u"dravinal"_s);
    auto &commune = controle<QLineEdit>(f, u"ville"_s);
    auto &trouvee = controle<QListWidget>(f, u"liste"_s);
    const QDir d(dossierSortie);
    bool ok = enregistrer(f, d.filePath(u"dravin_start.png"_s));

    QTest::keyClicks(&code, u"750"_s);
    QTest::keyClick(&code, Qt::Key_Return);
    ok = enregistrer(f, d.filePath(u"dravin_750.png"_s)) && ok;

    if (QListWidgetItem *ligne = trouvee.item(qMin(2, trouvee.count() - 1))) {
        QTest::mouseClick(trouvee.viewport(), Qt::LeftButton, {}, trouvee.visualItemRect(ligne).center());
        ok = enregistrer(f, d.filePath(u"dravin_panel.png"_s)) && ok;
    }

    commune.setFocus(Qt::OtherFocusReason);
    // Typed as a user types, without accents nor hyphens: the list shows the
    // names as stored.
    QTest::keyClicks(&commune, u"st etienne"_s);
    QTest::keyClick(&commune, Qt::Key_Return);
    controle<QCheckBox>(f, u"Check1"_s).setChecked(true);
    controle<QListWidget>(f, u"liste2"_s).setFocus(Qt::OtherFocusReason);
    ok = enregistrer(f, d.filePath(u"dravin_sorted.png"_s)) && ok;

    // A name with a slip finds nothing: the nearest names instead.
    controle<QCheckBox>(f, u"Check1"_s).setChecked(false);
    commune.clear();
    commune.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&commune, u"montpelier"_s);
    QTest::keyClick(&commune, Qt::Key_Return);
    ok = enregistrer(f, d.filePath(u"dravin_nearest.png"_s)) && ok;

    // A former commune whose own code is not known: its current commune's
    // lines, each saying so, and the department of the one clicked.
    commune.clear();
    commune.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&commune, u"fort-mardyck"_s);
    QTest::keyClick(&commune, Qt::Key_Return);
    if (QListWidgetItem *ligne = trouvee.item(qMin(3, trouvee.count() - 1)))
        QTest::mouseClick(trouvee.viewport(), Qt::LeftButton, {}, trouvee.visualItemRect(ligne).center());
    ok = enregistrer(f, d.filePath(u"dravin_former.png"_s)) && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    dravin::preparerApplication(application);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"startup" && args.size() == 3)
        return demarrage(args[1], args[2]);
    if (mode == u"docs" && args.size() == 3)
        return docs(args[1], args[2]);
    std::fputs("usage: dravin-render startup PROGRAM_FOLDER PREFIX\n"
               "       dravin-render docs PROGRAM_FOLDER OUT_FOLDER\n",
               stderr);
    return 2;
}
