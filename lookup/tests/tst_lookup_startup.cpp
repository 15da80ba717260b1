// The start-up of dravin before its window is shown: installation check,
// base, version label, and the boxes that end it.
#include "base_fixture.h"
#include "install.h"
#include "lookup_window_fixture.h"
#include "recorded_message_boxes.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using Icone = talvanie::Message::Icone;

namespace {

enum class Hote {
    Neuf,          // no slot of dravin, free slots
    Installe,      // slot 1 and the same program in outils
    AutreLongueur, // slot 1, a program of another length in outils
    Plein,         // every slot held by other tools
    SansOutils,    // no "outils" folder
    NonIndique,    // no slot of dravin, and no host folder in the settings
};

enum class Base { Bonne, Absente, PasUneBase };

// A store that cannot be read.
struct MagasinIllisible final : dravin::MagasinReglages {
    talvanie::Resultat<dravin::Reglage> lire(const QString &, const QString &, const QString &,
                                             const QString &) const override
    {
        return talvanie::Erreur{u"Le fichier des réglages /nulle/part/TALVANIE.ini ne peut pas être lu."_s};
    }
    talvanie::Resultat<talvanie::Fait> ecrire(const QString &, const QString &, const QString &,
                                              const QString &) override
    {
        return talvanie::Erreur{u"refusé"_s};
    }
    talvanie::Resultat<talvanie::Fait> effacer(const QString &, const QString &, const QString &) override
    {
        return talvanie::Erreur{u"refusé"_s};
    }
};

void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
        qFatal("cannot write %s", qPrintable(chemin));
}

} // namespace

class TstLookupStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { dravin::preparerApplication(*qobject_cast<QApplication *>(QCoreApplication::instance())); }

    void startup_data()
    {
        QTest::addColumn<Hote>("hote");
        QTest::addColumn<Base>("base");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<bool>("fenetre");
        QTest::addColumn<int>("statut"); // the process's exit status when no window is given
        QTest::addColumn<int>("icone");  // -1: no box
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("debutTexte");

        const QString titreInstallation = u"Codes postaux - Installation - Version 1.0.3"_s;
        const QString installe =
            u"Cette application est un utilitaire indissociable de Talvanie.\n"
            "Il a été recopié dans les outils, puis installé dans la barre d'outils de Talvanie."_s;
        const QString sansPlace = u"Cette application est un utilitaire indissociable de Talvanie.\n"
                                  "Il a été recopié dans les outils, mais aucun emplacement n'est disponible"_s;

        QTest::newRow("installed_same_length_window_shown")
            << Hote::Installe << Base::Bonne << true << true << 0 << -1 << QString() << QString();
        QTest::newRow("fresh_host_installed_message_then_end")
            << Hote::Neuf << Base::Bonne << true << false << 0 << int(Icone::Information) << titreInstallation
            << installe;
        QTest::newRow("other_length_copied_again_message_then_end")
            << Hote::AutreLongueur << Base::Bonne << true << false << 0 << int(Icone::Information) << titreInstallation
            << installe;
        QTest::newRow("tools_bar_full_error_message_then_end")
            << Hote::Plein << Base::Bonne << true << false << 0 << int(Icone::Erreur) << titreInstallation << sansPlace;
        // The "outils" folder is made.
        QTest::newRow("host_without_outils_installed_message_then_end")
            << Hote::SansOutils << Base::Bonne << true << false << 0 << int(Icone::Information) << titreInstallation
            << installe;
        QTest::newRow("host_folder_not_set_failure")
            << Hote::NonIndique << Base::Bonne << true << false << 2 << int(Icone::Erreur) << titreInstallation
            << u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape \u00AB\u00A0lecture du "
               "dossier de Talvanie\u00A0\u00BB.\nLe dossier de Talvanie n'est pas indiqué"_s;
        QTest::newRow("base_missing_failure")
            << Hote::Installe << Base::Absente << true << false << 3 << int(Icone::Erreur) << u"Codes postaux"_s
            << u"La base des codes postaux ne peut pas être ouverte."_s;
        QTest::newRow("base_not_a_database_failure")
            << Hote::Installe << Base::PasUneBase << true << false << 3 << int(Icone::Erreur) << u"Codes postaux"_s
            << u"La base des codes postaux ne peut pas être ouverte."_s;
        // The check runs before the base is opened: its copy is what fails.
        QTest::newRow("fresh_host_base_missing_the_installation_fails_first")
            << Hote::Neuf << Base::Absente << true << false << 2 << int(Icone::Erreur) << titreInstallation
            << u"L'installation"_s;
        QTest::newRow("settings_unreadable_failure")
            << Hote::Installe << Base::Bonne << false << false << 1 << int(Icone::Erreur) << u"Codes postaux"_s
            << u"Le fichier des réglages /nulle/part/TALVANIE.ini ne peut pas être lu."_s;
    }
    void startup()
    {
        QFETCH(Hote, hote);
        QFETCH(Base, base);
        QFETCH(bool, lisible);
        QFETCH(bool, fenetre);
        QFETCH(int, statut);
        QFETCH(int, icone);
        QFETCH(QString, titre);
        QFETCH(QString, debutTexte);

        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const QDir r(racine.path());
        QVERIFY(r.mkpath(u"programme"_s) && r.mkpath(u"hote"_s));
        const QString programme = r.filePath(u"programme"_s);
        const QString dossierHote = r.filePath(u"hote"_s);
        const QString outils = dossierHote + u"/outils"_s;
        if (hote != Hote::SansOutils)
            QVERIFY(QDir().mkpath(outils));

        // The program under its platform's name, as the start-up looks for it.
        const QString nom = QString::fromUtf16(dravin::nomProgrammeOutil);
        const QByteArray executable(4000, 'x');
        ecrire(programme + u'/' + nom, executable);
        const QString cheminBase = programme + u"/dravin.mdb"_s;
        if (base == Base::Bonne)
            QVERIFY(dravin::ecrireBase(cheminBase, communesFixture(), departementsFixture()).ok());
        else if (base == Base::PasUneBase)
            ecrire(cheminBase, QByteArray(8192, '\0'));

        dravin::MagasinMemoire memoire;
        if (hote != Hote::NonIndique)
            QVERIFY(memoire.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, dossierHote));
        if (hote == Hote::Installe || hote == Hote::AutreLongueur) {
            QVERIFY(memoire.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, nom));
            QVERIFY(memoire.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"CHEMIN1"_s, u"outils"_s + dravin::separateurDossiers));
            ecrire(outils + u'/' + nom, hote == Hote::Installe ? executable : executable + "y");
        }
        if (hote == Hote::Plein) {
            for (int n = 1; n <= dravin::nombreEmplacements; ++n)
                QVERIFY(memoire.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE%1"_s.arg(n), u"outil%1"_s.arg(n)));
        }
        memoire.journal.clear();
        MagasinIllisible illisible;
        dravin::MagasinReglages &magasin = lisible ? static_cast<dravin::MagasinReglages &>(memoire) : illisible;

        dravin::FichiersLocaux fichiers;
        DialoguesVus dialogues;
        dravin::ResultatDemarrage resultat = dravin::demarrer({magasin, fichiers, dialogues, programme});

        QCOMPARE(bool(resultat.fenetre), fenetre);
        QCOMPARE(resultat.statut, statut);
        if (icone < 0) {
            QVERIFY(dialogues.vus.isEmpty());
        } else {
            QCOMPARE(dialogues.vus.size(), 1);
            const talvanie::Message &m = dialogues.vus.first();
            QCOMPARE(int(m.icone), icone);
            QCOMPARE(m.titre, titre);
            QVERIFY2(m.texte.startsWith(debutTexte), qPrintable(m.texte));
            // The box stands alone: no window was ever shown.
            QCOMPARE(dialogues.fenetresVisibles, QStringList());
        }
        if (statut == 2) {
            // A failed installation leaves the tools bar as it was, and says so.
            QCOMPARE(memoire.journal, QStringList());
            QVERIFY2(dialogues.vus.first().texte.endsWith(u"Rien n'a été écrit dans la barre d'outils de Talvanie."_s),
                     qPrintable(dialogues.vus.first().texte));
        }
        if (base != Base::Bonne && hote == Hote::Installe)
            QVERIFY2(dialogues.vus.first().texte.contains(QDir::toNativeSeparators(cheminBase)),
                     qPrintable(dialogues.vus.first().texte));
        if (resultat.fenetre) {
            // Ready, not yet shown.
            QVERIFY(!resultat.fenetre->isVisible());
            const ControlesCodesPostaux ctl(*resultat.fenetre);
            QCOMPARE(ctl.nover->text(), u"v. 1.0.3"_s);
            resultat.fenetre->show();
            QVERIFY(QTest::qWaitForWindowExposed(resultat.fenetre.get()));
            QCOMPARE(QApplication::focusWidget(), ctl.dravinal);
        }
        if ((hote == Hote::Neuf || hote == Hote::SansOutils) && base == Base::Bonne) {
            QVERIFY(QFile::exists(outils + u'/' + nom));
            QVERIFY(QFile::exists(outils + u"/dravin.mdb"_s));
        }
    }
};

QTEST_MAIN(TstLookupStartup)
#include "tst_lookup_startup.moc"
