#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "install.h"
#include "master_ini.h"
#include "ordinary_user.h"
#include "talvanie_version.h"
#include "test_files.h"
#include "test_results.h"

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

using Suite = Installation::Suite;
using Icone = Installation::Icone;
using Cas = Installation::Cas;

const QByteArray programmeNeuf = "dravin, programme neuf"; // the running program
const QByteArray programmeMeme(programmeNeuf.size(), 'X'); // installed, same length
const QByteArray programmeAutre = "dravin, ancien programme plus long";
const QByteArray baseNeuve = "base des codes postaux";

// These tests take the rules in their POSIX form on every platform: the
// program "dravin", '/' between folders. tst_install_win takes them in their
// Windows form.
ContexteInstallation contexte(MagasinReglages &magasin, SystemeFichiers &fichiers, const QString &mmasterini,
                              const QString &dossierProgramme)
{
    return {.magasin = magasin,
            .fichiers = fichiers,
            .mmasterini = mmasterini,
            .dossierProgramme = dossierProgramme,
            .nomProgramme = u"dravin"_s,
            .sep = u'/'};
}

// The writes of a claimed slot n, then NOMBRE.
QStringList reservation(int n, int nombre)
{
    const QString p = u"TALVANIE/TOOLS/"_s;
    const QString sn = QString::number(n);
    return {p + u"COMMANDE"_s + sn + u"=dravin"_s, p + u"CHEMIN"_s + sn + u"=outils/"_s, p + u"PARAM"_s + sn + u'=',
            p + u"INFO-BULLE"_s + sn + u"=Codes postaux"_s, p + u"NOMBRE="_s + QString::number(nombre)};
}

// "COMMANDE1=a" ... for the slots first to last.
QStringList occupes(int premier, int dernier, const QString &prefixe = u"outil"_s)
{
    QStringList l;
    for (int n = premier; n <= dernier; ++n)
        l << u"COMMANDE%1=%2%1.exe"_s.arg(n).arg(prefixe);
    return l;
}

// What goes wrong in `failures`.
enum class Faute {
    SansOutils,         // the host has no "outils" folder
    DestinationDossier, // a folder stands where the program goes
    SansBase,           // no base beside the running program
    SansProgramme,      // the running program's file is gone
    Refus,              // the store refuses every write
    OutilsLectureSeule, // the "outils" folder cannot be written to
};

// What `copy` copies.
enum class Copie {
    SurAncien,       // over an older file
    Nouvelle,        // to a new file
    SurElleMeme,     // a file onto itself
    SansSource,      // from a file that does not exist
    SourceIllisible, // from a file whose first read fails
    DossierCible,    // onto a folder
    SansDossier,     // into a folder that does not exist
    LectureSeule,    // into a folder that cannot be written to
};

// Files put under the root: path under the root, content.
using Fichiers = QList<std::pair<QString, QByteArray>>;

QByteArray masterIni(const QStringList &cles) { return "[TOOLS]\n" + cles.join(u'\n').toUtf8() + '\n'; }

// A program folder, a host folder with its "outils" folder, the current folder
// at the root of them, and a store that records every write.
struct Banc {
    QTemporaryDir racine;
    QString ancienDossier = QDir::currentPath();
    MagasinMemoire magasin;
    FichiersLocaux fichiers;

    Banc()
    {
        ecrireTout(programme(), programmeNeuf);
        QFile::setPermissions(programme(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ecrireTout(chemin(u"prog/dravin.mdb"_s), baseNeuve);
        QDir().mkpath(outils());
        QDir::setCurrent(racine.path());
        if (!magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, hote()))
            qFatal("the memory store refused a write");
    }
    ~Banc() { QDir::setCurrent(ancienDossier); }

    QString chemin(const QString &relatif) const { return racine.filePath(relatif); }
    QString programme() const { return chemin(u"prog/dravin"_s); }
    QString hote() const { return chemin(u"hote"_s); }
    QString outils() const { return chemin(u"hote/outils"_s); }
    QString mmasterini() const { return chemin(u"hote/master.ini"_s); }

    void reglerOutils(const QStringList &cles)
    {
        for (const QString &c : cles) {
            const qsizetype egal = c.indexOf(u'=');
            if (!magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, c.first(egal),
                                c.sliced(egal + 1).replace(u"{R}"_s, racine.path())))
                qFatal("the memory store refused a write");
        }
        magasin.journal.clear();
    }

    talvanie::Resultat<Installation> lancer(const QString &dossierProgramme = {})
    {
        return testinstall(contexte(magasin, fichiers, mmasterini(),
                                    dossierProgramme.isEmpty() ? chemin(u"prog"_s) : dossierProgramme));
    }

    QStringList contenuOutils() const
    {
        return QDir(outils()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TstInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cases_data()
    {
        QTest::addColumn<QStringList>("magasin"); // TOOLS keys in the store; {R} is the test's root folder
        QTest::addColumn<QByteArray>("master");   // "master.ini", none when empty
        QTest::addColumn<QByteArray>("installe"); // hote/outils/dravin, none when empty
        QTest::addColumn<Fichiers>("autres");     // more files: path under the root, content
        QTest::addColumn<Cas>("cas");
        QTest::addColumn<QStringList>("ecritures");
        const QStringList rien;
        const QByteArray aucun;
        const Fichiers aucunFichier;
        const QStringList slot1 = {u"COMMANDE1=dravin"_s, u"CHEMIN1=outils/"_s};

        QTest::newRow("fresh_host") << rien << aucun << aucun << aucunFichier << Cas::EmplacementReserve
                                    << reservation(1, 1);
        QTest::newRow("slots_1_to_3_in_use")
            << occupes(1, 3) << aucun << aucun << aucunFichier << Cas::EmplacementReserve << reservation(4, 4);
        QTest::newRow("slots_1_to_3_and_9_in_use") << (occupes(1, 3) + occupes(9, 9)) << aucun << aucun << aucunFichier
                                                   << Cas::EmplacementReserve << reservation(4, 9);
        QTest::newRow("slot_in_master.ini_only_is_in_use") << rien << masterIni(occupes(1, 1)) << aucun << aucunFichier
                                                           << Cas::EmplacementReserve << reservation(2, 2);
        QTest::newRow("highest_slot_from_master.ini") << occupes(1, 1) << masterIni(occupes(12, 12)) << aucun
                                                      << aucunFichier << Cas::EmplacementReserve << reservation(2, 12);
        QTest::newRow("empty_store_value_frees_a_master.ini_slot")
            << QStringList{u"COMMANDE1="_s} << masterIni(occupes(1, 1)) << aucun << aucunFichier
            << Cas::EmplacementReserve << reservation(1, 1);
        QTest::newRow("store_hides_the_slot_of_master.ini")
            << occupes(1, 1) << masterIni(slot1) << programmeMeme << aucunFichier << Cas::EmplacementReserve
            << reservation(2, 2);
        QTest::newRow("all_20_slots_in_use")
            << occupes(1, 20) << aucun << aucun << aucunFichier << Cas::AucunEmplacement << rien;
        QTest::newRow("all_20_slots_in_use_half_in_master.ini")
            << occupes(1, 10) << masterIni(occupes(11, 20)) << aucun << aucunFichier << Cas::AucunEmplacement << rien;
        QTest::newRow("upper_case_is_not_the_tool_slot")
            << QStringList{u"COMMANDE1=DRAVIN"_s, u"CHEMIN1=outils/"_s} << aucun << programmeMeme << aucunFichier
            << Cas::EmplacementReserve << reservation(2, 2);
        QTest::newRow("leading_space_is_not_the_tool_slot")
            << QStringList{u"COMMANDE1= dravin"_s, u"CHEMIN1=outils/"_s} << aucun << programmeMeme << aucunFichier
            << Cas::EmplacementReserve << reservation(2, 2);
        QTest::newRow("windows_name_is_not_the_tool_slot")
            << QStringList{u"COMMANDE1=dravin.exe"_s, u"CHEMIN1=outils/"_s} << aucun << programmeMeme << aucunFichier
            << Cas::EmplacementReserve << reservation(2, 2);

        QTest::newRow("installed_same_length")
            << slot1 << aucun << programmeMeme << aucunFichier << Cas::MemeProgramme << rien;
        QTest::newRow("installed_other_length")
            << slot1 << aucun << programmeAutre << aucunFichier << Cas::AutreLongueur << rien;
        QTest::newRow("slot_found_program_at_neither_location")
            << slot1 << aucun << aucun << aucunFichier << Cas::ProgrammeAbsent << rien;
        QTest::newRow("slot_only_in_master.ini_same_length")
            << rien << masterIni(slot1) << programmeMeme << aucunFichier << Cas::MemeProgramme << rien;
        QTest::newRow("CHEMIN_from_master.ini")
            << QStringList{u"COMMANDE1=dravin"_s} << masterIni({u"CHEMIN1=outils/"_s}) << programmeMeme << aucunFichier
            << Cas::MemeProgramme << rien;
        QTest::newRow("lowest_matching_slot_is_the_tool_slot")
            << QStringList{u"COMMANDE3=dravin"_s, u"CHEMIN3=ailleurs/"_s, u"COMMANDE8=dravin"_s, u"CHEMIN8=outils/"_s}
            << aucun << programmeMeme << aucunFichier << Cas::ProgrammeAbsent << rien;
        QTest::newRow("CHEMIN_without_final_separator")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1=outils"_s} << aucun << programmeMeme << aucunFichier
            << Cas::MemeProgramme << rien;
        QTest::newRow("CHEMIN_empty_the_host_folder_itself")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1="_s} << aucun << aucun
            << Fichiers{{u"hote/dravin"_s, programmeMeme}} << Cas::MemeProgramme << rien;
        QTest::newRow("CHEMIN_complete_other_length")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1={R}/ailleurs/"_s} << aucun << programmeMeme
            << Fichiers{{u"ailleurs/dravin"_s, programmeAutre}} << Cas::AutreLongueur << rien;
        QTest::newRow("CHEMIN_complete_without_separator_same_length")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1={R}/ailleurs"_s} << aucun << aucun
            << Fichiers{{u"ailleurs/dravin"_s, programmeMeme}} << Cas::MemeProgramme << rien;
        QTest::newRow("CHEMIN_relative_to_the_current_folder_first")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1=rel/"_s} << aucun << programmeAutre
            << Fichiers{{u"rel/dravin"_s, programmeMeme}} << Cas::MemeProgramme << rien;
    }
    void cases()
    {
        QFETCH(QStringList, magasin);
        QFETCH(QByteArray, master);
        QFETCH(QByteArray, installe);
        QFETCH(Fichiers, autres);
        QFETCH(Cas, cas);
        QFETCH(QStringList, ecritures);
        if (QFileInfo::exists(u"/dravin"_s))
            QSKIP("a /dravin at the root would be the first location");

        Banc banc;
        banc.reglerOutils(magasin);
        if (!master.isEmpty())
            QVERIFY(ecrireTout(banc.mmasterini(), master));
        const QString installeChemin = banc.outils() + u"/dravin"_s;
        if (!installe.isEmpty())
            QVERIFY(ecrireTout(installeChemin, installe));
        QHash<QString, QByteArray> autresContenus;
        for (const auto &[relatif, contenu] : autres) {
            const QString chemin = banc.chemin(relatif);
            autresContenus[chemin] = contenu;
            QVERIFY(ecrireTout(chemin, contenu));
        }

        const auto issue = banc.lancer();
        QVERIFY2(issue, qPrintable(messageErreur(issue)));
        QCOMPARE(issue->cas, cas);
        QCOMPARE(banc.magasin.journal, ecritures);
        if (cas == Cas::MemeProgramme) {
            QCOMPARE(issue->suite, Suite::Continuer);
            QCOMPARE(lireTout(installeChemin), installe.isEmpty() ? QByteArray("<absent>") : installe);
            QVERIFY(!QFileInfo::exists(banc.outils() + u"/dravin.mdb"_s));
        } else {
            QCOMPARE(issue->suite, Suite::Message);
            QCOMPARE(issue->icone, cas == Cas::AucunEmplacement ? Icone::Erreur : Icone::Information);
            QCOMPARE(lireTout(installeChemin), programmeNeuf);
#ifdef Q_OS_UNIX
            QVERIFY(QFileInfo(installeChemin).permissions() & QFile::ExeOwner); // the run bit follows
#endif
            QCOMPARE(lireTout(banc.outils() + u"/dravin.mdb"_s), baseNeuve);
            QCOMPARE(banc.contenuOutils(), (QStringList{u"dravin"_s, u"dravin.mdb"_s}));
        }
        for (auto it = autresContenus.cbegin(); it != autresContenus.cend(); ++it)
            QCOMPARE(lireTout(it.key()), it.value());
    }

    void messages()
    {
        const QString titre = u"Codes postaux - Installation - Version 1.0.3"_s;
        QCOMPARE(QStringLiteral(TALVANIE_VERSION_TEXT), u"1.0.3"_s);
        QCOMPARE(titreInstallation(), titre);
        {
            Banc banc;
            const auto i = banc.lancer();
            QVERIFY2(i, qPrintable(messageErreur(i)));
            QCOMPARE(i->titre, titre);
            QCOMPARE(i->texte,
                     u"Cette application est un utilitaire indissociable de Talvanie.\n"
                     "Il a été recopié dans les outils, puis installé dans la barre d'outils de Talvanie."_s);
        }
        {
            Banc banc;
            banc.reglerOutils(occupes(1, 20));
            const auto i = banc.lancer();
            QVERIFY2(i, qPrintable(messageErreur(i)));
            QCOMPARE(i->titre, titre);
            // The program and folder, written as the platform's file names go:
            // in capitals on Windows (the program here has its POSIX name).
#ifdef Q_OS_WIN
            const QString module = u"le module DRAVIN dans le sous-répertoire OUTILS de Talvanie"_s;
#else
            const QString module = u"le module dravin dans le sous-répertoire outils de Talvanie"_s;
#endif
            QCOMPARE(i->texte,
                     u"Cette application est un utilitaire indissociable de Talvanie.\n"
                     "Il a été recopié dans les outils, mais aucun emplacement n'est disponible dans la barre "
                     "d'outils de Talvanie.\n\n"
                     "Si vous souhaitez l'installer, en remplacement d'un outil existant, sélectionnez comme "
                     "commande "_s
                         + module);
        }
    }

    void started_from_outils()
    {
        // The host starts the installed program itself: nothing to do.
        Banc banc;
        banc.reglerOutils({u"COMMANDE1=dravin"_s, u"CHEMIN1=outils/"_s});
        QVERIFY(QFile::copy(banc.programme(), banc.outils() + u"/dravin"_s));
        QVERIFY(QFile::copy(banc.chemin(u"prog/dravin.mdb"_s), banc.outils() + u"/dravin.mdb"_s));
        const auto i = banc.lancer(banc.outils());
        QVERIFY2(i, qPrintable(messageErreur(i)));
        QCOMPARE(i->cas, Cas::MemeProgramme);
        QCOMPARE(i->suite, Suite::Continuer);
    }

    void new_version_then_normal_start()
    {
        // A newer program started from elsewhere replaces the installed one;
        // the next start, from the host, goes on. Here with the INI store.
        QTemporaryDir config;
        Banc banc;
        MagasinIni magasin(config.path());
        const QString ini = magasin.cheminFichier(u"TALVANIE"_s);
        const QByteArray avant = "[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCOMMANDE2=dravin\nCHEMIN2=outils/\nNOMBRE=2\n";
        QVERIFY(ecrireTout(ini, avant));
        QVERIFY(ecrireTout(banc.outils() + u"/dravin"_s, programmeAutre));
        const auto ailleurs = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY2(ailleurs, qPrintable(messageErreur(ailleurs)));
        QCOMPARE(ailleurs->cas, Cas::AutreLongueur);
        QCOMPARE(lireTout(ini), avant);
        const auto depuisOutils = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.outils()));
        QVERIFY2(depuisOutils, qPrintable(messageErreur(depuisOutils)));
        QCOMPARE(depuisOutils->cas, Cas::MemeProgramme);
    }

    void slot_claimed_in_the_file()
    {
        QTemporaryDir config;
        Banc banc;
        MagasinIni magasin(config.path());
        const QString ini = magasin.cheminFichier(u"TALVANIE"_s);
        const QByteArray avant = "; Talvanie\n[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCHEMIN1=\nCOMMANDE2=\n\n[AUTRE]\nX=1\n";
        QVERIFY(ecrireTout(ini, avant));
        // COMMANDE2 held empty is free; master.ini's COMMANDE5 raises NOMBRE.
        QVERIFY(ecrireTout(banc.mmasterini(), masterIni(occupes(2, 2) + occupes(5, 5))));
        const auto i = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY2(i, qPrintable(messageErreur(i)));
        QCOMPARE(i->cas, Cas::EmplacementReserve);
        const QByteArray apres = "; Talvanie\n[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCHEMIN1=\nCOMMANDE2=dravin\nCHEMIN2=outils/\nPARAM2=\n"
              "INFO-BULLE2=Codes postaux\nNOMBRE=5\n\n[AUTRE]\nX=1\n";
        QCOMPARE(lireTout(ini), apres);
        QCOMPARE(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"TALVANIE.ini"_s});
    }

    // A failing step: the outcome names it and the path; what was written stays.
    void failures_data()
    {
        QTest::addColumn<Faute>("faute");
        QTest::addColumn<QStringList>("magasin");
        QTest::addColumn<QByteArray>("installe");
        QTest::addColumn<QString>("etape");
        QTest::addColumn<QString>("chemin"); // under the root
        QTest::addColumn<QStringList>("ecritures");
        const QStringList slot1 = {u"COMMANDE1=dravin"_s, u"CHEMIN1=outils/"_s};
        QTest::newRow("no_outils_folder")
            << Faute::SansOutils << QStringList() << QByteArray() << u"copie de la base des codes postaux"_s
            << u"hote/outils/dravin.mdb"_s << reservation(1, 1);
        QTest::newRow("destination_is_a_folder") << Faute::DestinationDossier << slot1 << QByteArray()
                                                 << u"copie du programme"_s << u"hote/outils/dravin"_s << QStringList();
        QTest::newRow("database_missing_beside_the_program")
            << Faute::SansBase << slot1 << programmeAutre << u"copie de la base des codes postaux"_s
            << u"prog/dravin.mdb"_s << QStringList();
        QTest::newRow("program_missing_slot_found")
            << Faute::SansProgramme << slot1 << programmeMeme << u"comparaison avec le programme installé"_s
            << u"prog/dravin"_s << QStringList();
        QTest::newRow("program_missing_fresh_host") << Faute::SansProgramme << QStringList() << QByteArray()
                                                    << u"copie du programme"_s << u"prog/dravin"_s << reservation(1, 1);
        QTest::newRow("store_refuses_the_write")
            << Faute::Refus << QStringList() << QByteArray() << u"réservation d'un emplacement"_s
            << u"config/TALVANIE.ini"_s << QStringList();
#ifdef Q_OS_UNIX
        // Windows ignores a folder's read-only attribute when files are made in it.
        QTest::newRow("read_only_outils_folder")
            << Faute::OutilsLectureSeule << QStringList() << QByteArray() << u"copie de la base des codes postaux"_s
            << u"hote/outils/dravin.mdb"_s << reservation(1, 1);
#endif
    }
    void failures()
    {
        QFETCH(Faute, faute);
        QFETCH(QStringList, magasin);
        QFETCH(QByteArray, installe);
        QFETCH(QString, etape);
        QFETCH(QString, chemin);
        QFETCH(QStringList, ecritures);
        // Permissions do not bind the super-user: the read-only folder is
        // made, and met, as an ordinary user.
        std::optional<CommeUtilisateur> utilisateur;
        if (faute == Faute::OutilsLectureSeule && !utilisateur.emplace().ok())
            QSKIP("no ordinary user to run as");
        Banc banc;
        banc.reglerOutils(magasin);
        if (!installe.isEmpty())
            QVERIFY(ecrireTout(banc.outils() + u"/dravin"_s, installe));
        switch (faute) {
        case Faute::SansOutils: QVERIFY(QDir(banc.outils()).removeRecursively()); break;
        case Faute::DestinationDossier: QVERIFY(QDir().mkpath(banc.outils() + u"/dravin"_s)); break;
        case Faute::SansBase: QVERIFY(QFile::remove(banc.chemin(u"prog/dravin.mdb"_s))); break;
        case Faute::SansProgramme: QVERIFY(QFile::remove(banc.programme())); break;
        case Faute::Refus:
            banc.magasin.refus = talvanie::Erreur{
                u"Le réglage ne peut pas être enregistré dans « %1 »."_s.arg(banc.chemin(u"config/TALVANIE.ini"_s))};
            break;
        case Faute::OutilsLectureSeule:
            QVERIFY(QFile::setPermissions(banc.outils(), QFile::ReadOwner | QFile::ExeOwner));
            break;
        }
        const QStringList avant = banc.contenuOutils();

        const auto i = banc.lancer();
        QFile::setPermissions(banc.outils(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!i);
        const QString texte = i.erreur().message;
        QVERIFY2(
            texte.startsWith(u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape « "_s + etape),
            qPrintable(texte));
        QVERIFY2(texte.contains(banc.chemin(chemin)), qPrintable(texte));
        QCOMPARE(banc.magasin.journal, ecritures);
        // The base goes first; a failed program copy leaves the old program,
        // so that the next start copies again.
        QStringList apres = avant;
        if (etape == u"copie du programme"_s && !apres.contains(u"dravin.mdb"_s)) {
            apres.append(u"dravin.mdb"_s);
            apres.sort();
        }
        QCOMPARE(banc.contenuOutils(), apres);
        if (etape == u"copie du programme"_s && !installe.isEmpty())
            QCOMPARE(lireTout(banc.outils() + u"/dravin"_s), installe);
    }

    void no_application_setting()
    {
        // No host setting: H is the root folder, so both copies go to /outils.
        if (QFileInfo::exists(u"/outils"_s))
            QSKIP("this machine has a /outils folder");
        Banc banc;
        MagasinMemoire vide;
        const auto i = testinstall(contexte(vide, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY(!i);
        QVERIFY2(i.erreur().message.contains(u"« /outils/dravin.mdb »"_s), qPrintable(i.erreur().message));
        QCOMPARE(vide.journal, reservation(1, 1));
    }

    // The copy goes through a temporary file renamed over the destination.
    void copy_data()
    {
        QTest::addColumn<Copie>("copie");
        QTest::addColumn<bool>("reussit");
        QTest::newRow("over_an_older_file") << Copie::SurAncien << true;
        QTest::newRow("new_file") << Copie::Nouvelle << true;
        QTest::newRow("onto_itself") << Copie::SurElleMeme << true;
        QTest::newRow("source_missing") << Copie::SansSource << false;
#ifdef Q_OS_LINUX
        QTest::newRow("source_fails_while_read") << Copie::SourceIllisible << false;
#endif
        QTest::newRow("destination_is_a_folder") << Copie::DossierCible << false;
        QTest::newRow("destination_folder_missing") << Copie::SansDossier << false;
#ifdef Q_OS_UNIX
        // Windows ignores a folder's read-only attribute when files are made in it.
        QTest::newRow("read_only_destination_folder") << Copie::LectureSeule << false;
#endif
    }
    void copy()
    {
        QFETCH(Copie, copie);
        QFETCH(bool, reussit);
        // Permissions do not bind the super-user: the read-only folder is
        // made, and met, as an ordinary user.
        std::optional<CommeUtilisateur> utilisateur;
        if (copie == Copie::LectureSeule && !utilisateur.emplace().ok())
            QSKIP("no ordinary user to run as");
        QTemporaryDir racine;
        const QString source = racine.filePath(u"source/dravin"_s);
        QVERIFY(ecrireTout(source, programmeNeuf));
        QVERIFY(
            QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup));
        const QString dossier = racine.filePath(u"dest"_s);
        QString destination = dossier + u"/dravin"_s;
        QString de = source;
        QVERIFY(QDir().mkpath(dossier));
        if (copie != Copie::Nouvelle)
            QVERIFY(ecrireTout(destination, programmeAutre));
        switch (copie) {
        case Copie::SurAncien:
        case Copie::Nouvelle: break;
        case Copie::SurElleMeme: de = destination = source; break;
        case Copie::SansSource: de = racine.filePath(u"source/absent"_s); break;
        case Copie::SourceIllisible: de = u"/proc/self/mem"_s; break; // a file whose first read fails
        case Copie::DossierCible: QVERIFY(QFile::remove(destination) && QDir().mkpath(destination)); break;
        case Copie::SansDossier: destination = racine.filePath(u"absent/dravin"_s); break;
        case Copie::LectureSeule: QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner)); break;
        }
        const QStringList avant = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray contenuAvant = lireTout(destination);

        FichiersLocaux f;
        const auto copiee = f.copier(de, destination);
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString erreur = messageErreur(copiee);
        QVERIFY2(copiee.ok() == reussit, qPrintable(erreur));
        if (reussit) {
            QCOMPARE(lireTout(destination), programmeNeuf);
#ifdef Q_OS_UNIX
            QVERIFY(QFileInfo(destination).permissions() & QFile::ExeOwner); // the run bits follow
            QVERIFY(QFileInfo(destination).permissions() & QFile::ExeGroup);
#endif
            QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{u"dravin"_s});
        } else {
            QVERIFY2(erreur.contains(destination) || erreur.contains(de), qPrintable(erreur));
            QCOMPARE(lireTout(destination), contenuAvant);
            QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);
        }
    }

    void fileexists_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("existe");
        QTest::newRow("file") << u"prog/dravin"_s << true;
        QTest::newRow("relative_to_the_current_folder") << u"./prog/dravin"_s << true;
        QTest::newRow("folder") << u"prog"_s << false;
        QTest::newRow("absent") << u"prog/absent"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("nul_inside") << (u"prog/dravin"_s + QChar(0) + u"x"_s) << false;
        QTest::newRow("doubled_separators") << u"prog//dravin"_s << true;
    }
    void fileexists()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, existe);
        Banc banc;
        QCOMPARE(banc.fichiers.fileexists(chemin), existe);
        QCOMPARE(banc.fichiers.longueur(chemin).ok(), existe);
    }
};

QTEST_GUILESS_MAIN(TstInstall)
#include "tst_install.moc"
