#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "hostile_files.h"
#include "install.h"
#include "master_ini.h"
#include "ordinary_user.h"
#include "quoting.h"
#include "talvanie_version.h"
#include "test_files.h"
#include "test_results.h"

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

using Suite = Installation::Suite;
using Icone = Installation::Icone;
using Cas = Installation::Cas;

// The installed program is told from the running one by length, not by content. This text has 22
// bytes, programmeMeme is 22 times 'X' and counts as the same program, and programmeAutre has 34
// bytes and counts as another. Changing a text here must keep these relations.
const QByteArray programmeNeuf = "dravin, programme neuf"; // the running program
// Takes its size from programmeNeuf, so it must stay below it: globals of one source file are
// initialised in the order of their definition.
const QByteArray programmeMeme(programmeNeuf.size(), 'X'); // installed, same length
const QByteArray programmeAutre = "dravin, ancien programme plus long";
const QByteArray baseNeuve = "base des codes postaux";

// These tests take the rules in their POSIX form on every platform: the
// program "dravin", '/' between folders. tst_install_win takes them in their
// Windows form.
ContexteInstallation contexte(MagasinReglages &magasin, SystemeFichiers &fichiers, const QString &mmasterini,
                              const QString &dossierProgramme)
{
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a field cannot be moved here alone.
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
    // The entries have the form the store's journal gives them, application/section/key=value, and
    // are compared as a list, so their order counts. reservation(4, 9) gives COMMANDE4=dravin,
    // CHEMIN4=outils/, PARAM4 empty, INFO-BULLE4=Codes postaux and, last, NOMBRE=9.
    const QString p = u"TALVANIE/TOOLS/"_s;
    const QString sn = QString::number(n);
    return {p + u"COMMANDE"_s + sn + u"=dravin"_s, p + u"CHEMIN"_s + sn + u"=outils/"_s, p + u"PARAM"_s + sn + u'=',
            p + u"INFO-BULLE"_s + sn + u"=Codes postaux"_s, p + u"NOMBRE="_s + QString::number(nombre)};
}

// "COMMANDE1=a" ... for the slots first to last.
QStringList occupes(int premier, int dernier, const QString &prefixe = u"outil"_s)
{
    QStringList l;
    // The first arg() fills both %1 with the number and the second fills %2 with the prefix, so n
    // = 3 gives COMMANDE3=outil3.exe. Both ends are included, and occupes(9, 9) gives a single
    // slot.
    for (int n = premier; n <= dernier; ++n)
        l << u"COMMANDE%1=%2%1.exe"_s.arg(n).arg(prefixe);
    return l;
}

// What goes wrong in `failures`.
enum class Faute {
    DestinationDossier, // a folder stands where the program goes
    SansBase,           // no base beside the running program
    BaseIllisible,      // the base beside the program cannot be read
    SansProgramme,      // the running program's file is gone
    Refus,              // the store refuses every write
    OutilsLectureSeule, // the "outils" folder cannot be written to
    OutilsImpossible,   // no "outils" folder, and the host folder cannot be written to
};

// What stands at the place of "master.ini" in `unreadable_master_ini`.
enum class Master {
    LectureInterdite, // a file whose reading is not permitted
    Dossier,          // a folder
    LienMort,         // a link to nothing
    Tube,             // a named pipe
};

// What the host folder setting is in `unusable_host_folder`.
enum class Application {
    Absente,  // no APPLICATION in the store
    Vide,     // APPLICATION held empty
    Ailleurs, // a folder that is not there (a drive or share out of reach)
};

// Expected as the last line of an error raised before the first write of a slot. Failures during
// the writes end differently, see slot_write_fails.
const QString barreIntacte = u"Rien n'a été écrit dans la barre d'outils de Talvanie."_s;

// The first line of an installation error, its line feed included. The tests put the detail
// straight after it, so the text returned here must keep that final '\n'.
QString etapeCitee(const QString &etape)
{
    return u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape \u00AB\u00A0"_s + etape
        + u"\u00A0\u00BB.\n"_s;
}

// A store that hands everything to another, except its write number
// `refusee` (from 1), refused; with `remisesRefusees`, every write and
// removal after it too.
class MagasinDefaillant final : public MagasinReglages
{
public:
    // The store underneath is held by reference and must outlive this object; slot_write_fails
    // declares its INI store first for that reason.
    MagasinDefaillant(MagasinReglages &dessous, int refusee, bool remisesRefusees)
        : m_dessous(dessous)
        , m_refusee(refusee)
        , m_remisesRefusees(remisesRefusees)
    {}
    // Reads are not counted and go straight through, so testinstall sees the true state of the
    // store below, even after a refusal.
    talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                     const QString &defaut) const override
    {
        return m_dessous.lire(application, section, cle, defaut);
    }
    talvanie::Resultat<talvanie::Fait> ecrire(const QString &application, const QString &section, const QString &cle,
                                              const QString &valeur) override
    {
        // Refused writes are counted too, so the number is that of the attempt. With m_refusee = 2
        // and m_remisesRefusees false, write 1 passes, write 2 is refused and write 3 passes
        // again, which lets the caller put old values back.
        ++m_ecritures;
        if (m_ecritures == m_refusee || (m_remisesRefusees && m_ecritures > m_refusee))
            return refus(cle);
        return m_dessous.ecrire(application, section, cle, valeur);
    }
    talvanie::Resultat<talvanie::Fait> effacer(const QString &application, const QString &section,
                                               const QString &cle) override
    {
        // A removal does not advance the counter, so the test is >= and not > as in ecrire(). With
        // m_refusee = 5 the counter stands at 5 once the fifth write has been refused, and a
        // removal that follows must already be refused.
        if (m_remisesRefusees && m_ecritures >= m_refusee)
            return refus(cle);
        return m_dessous.effacer(application, section, cle);
    }

private:
    static talvanie::Erreur refus(const QString &cle) { return {u"Le réglage %1 est refusé."_s.arg(cle)}; }

    MagasinReglages &m_dessous;
    int m_refusee;
    bool m_remisesRefusees;
    int m_ecritures = 0;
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

// A store that takes every write and keeps none of them, as a store
// redirected elsewhere would seem to.
class MagasinOublieux final : public MagasinReglages
{
public:
    explicit MagasinOublieux(MagasinReglages &dessous)
        : m_dessous(dessous)
    {}
    talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                     const QString &defaut) const override
    {
        return m_dessous.lire(application, section, cle, defaut);
    }
    talvanie::Resultat<talvanie::Fait> ecrire(const QString &, const QString &, const QString &,
                                              const QString &) override
    {
        return talvanie::Fait{};
    }
    talvanie::Resultat<talvanie::Fait> effacer(const QString &, const QString &, const QString &) override
    {
        return talvanie::Fait{};
    }

private:
    MagasinReglages &m_dessous;
};

// Files put under the root: path under the root, content.
using Fichiers = QList<std::pair<QString, QByteArray>>;

// Builds a file with the one section TOOLS, one key per line and a final line feed. The tests
// compare what testinstall makes of these keys with what it makes of the store's.
QByteArray masterIni(const QStringList &cles) { return "[TOOLS]\n" + cles.join(u'\n').toUtf8() + '\n'; }

// A program folder, a host folder with its "outils" folder, the current folder
// at the root of them, and a store that records every write.
struct Banc {
    QTemporaryDir racine;
    // A default member initialiser runs before the constructor's body, so this keeps the folder
    // that was current before setCurrent() below changes it.
    QString ancienDossier = QDir::currentPath();
    MagasinMemoire magasin;
    FichiersLocaux fichiers;

    explicit Banc(const QString &dossierTemporaire = QDir::tempPath())
        : racine(dossierTemporaire + u"/tst_install-XXXXXX"_s)
    {
        ecrireTout(programme(), programmeNeuf);
        QFile::setPermissions(programme(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ecrireTout(chemin(u"prog/dravin.mdb"_s), baseNeuve);
        QDir().mkpath(outils());
        QDir::setCurrent(racine.path());
        if (!magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, hote()))
            qFatal("the memory store refused a write");
        magasin.journal.clear();
    }
    ~Banc() { QDir::setCurrent(ancienDossier); }

    QString chemin(const QString &relatif) const { return racine.filePath(relatif); }
    QString programme() const { return chemin(u"prog/dravin"_s); }
    QString hote() const { return chemin(u"hote"_s); }
    QString outils() const { return chemin(u"hote/outils"_s); }
    QString mmasterini() const { return chemin(u"hote/master.ini"_s); }

    // Cuts each entry at its first '='. "COMMANDE1=" gives a key held with an empty value, which
    // is not the same as a key that is not there. An entry must contain a '=', since first() takes
    // no negative length. {R} is replaced in the value only, and the journal is cleared again for
    // the reason given in the constructor.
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

    // Starts the installation as if the program were run from the folder given. An empty argument
    // stands for prog, the folder that the constructor fills.
    talvanie::Resultat<Installation> lancer(const QString &dossierProgramme = {})
    {
        return testinstall(contexte(magasin, fichiers, mmasterini(),
                                    dossierProgramme.isEmpty() ? chemin(u"prog"_s) : dossierProgramme));
    }

    // Hidden entries are listed as well, so a temporary file left behind by a copy would show and
    // make the comparison fail. A folder that is not there gives an empty list, which is why
    // failures() tests for it separately.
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
        QTest::newRow("CHEMIN_without_final_separator")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1=outils"_s} << aucun << programmeMeme << aucunFichier
            << Cas::MemeProgramme << rien;
        QTest::newRow("CHEMIN_empty_the_host_folder_itself")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1="_s} << aucun << aucun
            << Fichiers{{u"hote/dravin"_s, programmeMeme}} << Cas::MemeProgramme << rien;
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
        // Ties the version macro to the text written in the title above. When the version changes,
        // both literals have to follow it.
        QCOMPARE(QStringLiteral(TALVANIE_VERSION_TEXT), u"1.0.3"_s);
        QCOMPARE(titreInstallation(), titre);
        {
            // The two benches stand in blocks of their own so that the first one gives the current
            // folder back before the second one notes it.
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
        // The running and the installed program are here one and the same file. Its length agrees
        // with itself, so no copy of the program onto itself is tried.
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
        // The tool has slot 2, and the installed program has 34 bytes against the running one's
        // 22. The first start must therefore copy without touching a byte of this file, since the
        // slot is already right.
        const QByteArray avant = "[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCOMMANDE2=dravin\nCHEMIN2=outils/\nNOMBRE=2\n";
        QVERIFY(ecrireTout(ini, avant));
        QVERIFY(ecrireTout(banc.outils() + u"/dravin"_s, programmeAutre));
        const auto ailleurs = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY2(ailleurs, qPrintable(messageErreur(ailleurs)));
        QCOMPARE(ailleurs->cas, Cas::AutreLongueur);
        QCOMPARE(lireTout(ini), avant);
        // Relies on the copy made by the first start: outils/dravin now has 22 bytes, and the
        // program is taken as started from there. Without that copy the bench would have no
        // database in outils and the old program would still be there.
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
        // The comment, the blank line and the section AUTRE surround TOOLS so that the comparison
        // further down shows whether the text around the changed keys is kept.
        const QByteArray avant = "; Talvanie\n[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCHEMIN1=\nCOMMANDE2=\n\n[AUTRE]\nX=1\n";
        QVERIFY(ecrireTout(ini, avant));
        // COMMANDE2 held empty is free; master.ini's COMMANDE5 raises NOMBRE.
        QVERIFY(ecrireTout(banc.mmasterini(), masterIni(occupes(2, 2) + occupes(5, 5))));
        const auto i = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY2(i, qPrintable(messageErreur(i)));
        QCOMPARE(i->cas, Cas::EmplacementReserve);
        // COMMANDE2 is filled on the line where it stood empty, while the keys that were not there
        // are added at the end of TOOLS, before the blank line. NOMBRE is 5 because master.ini
        // holds COMMANDE5, though the store itself goes no higher than slot 2.
        const QByteArray apres = "; Talvanie\n[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote())
            + "\n\n[TOOLS]\nCOMMANDE1=calc\nCHEMIN1=\nCOMMANDE2=dravin\nCHEMIN2=outils/\nPARAM2=\n"
              "INFO-BULLE2=Codes postaux\nNOMBRE=5\n\n[AUTRE]\nX=1\n";
        QCOMPARE(lireTout(ini), apres);
        // The INI store must leave no temporary or lock file beside the one it writes.
        QCOMPARE(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"TALVANIE.ini"_s});
    }

    // A step that fails: the outcome names it and the path; nothing is
    // written into the tools bar, and the "outils" folder holds what it held,
    // or the copies made before the step.
    void failures_data()
    {
        QTest::addColumn<Faute>("faute");
        QTest::addColumn<QStringList>("magasin");
        QTest::addColumn<QByteArray>("installe");
        QTest::addColumn<QString>("etape");
        QTest::addColumn<QString>("chemin");   // under the root
        QTest::addColumn<QStringList>("dans"); // what "outils" holds after, none when it is not there
        QTest::addColumn<QString>("barre");    // the last line: what became of the tools bar
        const QStringList slot1 = {u"COMMANDE1=dravin"_s, u"CHEMIN1=outils/"_s};
        const QString verification = u"vérification des fichiers à recopier"_s;
        const QStringList rien;
        const QStringList ancien = {u"dravin"_s};
        // The database is already in outils when the program's copy fails, so the order of copying
        // is database first, program second. The program's length decides whether a later start
        // copies again, so it must not arrive before the database.
        QTest::newRow("destination_is_a_folder")
            << Faute::DestinationDossier << slot1 << QByteArray() << u"copie du programme"_s << u"hote/outils/dravin"_s
            << QStringList{u"dravin"_s, u"dravin.mdb"_s} << barreIntacte;
        // Both source files are checked before the first copy, so the old program stays and no
        // half installation appears.
        QTest::newRow("database_missing_beside_the_program_slot_found")
            << Faute::SansBase << slot1 << programmeAutre << verification << u"prog/dravin.mdb"_s << ancien
            << barreIntacte;
        // As when the program is started from inside its zip file.
        QTest::newRow("database_missing_beside_the_program_fresh_host")
            << Faute::SansBase << rien << QByteArray() << verification << u"prog/dravin.mdb"_s << rien << barreIntacte;
        // The same missing file is reported under another step than in the next row: with a slot
        // found, the lengths are compared first, and that already needs the running program.
        QTest::newRow("program_missing_slot_found")
            << Faute::SansProgramme << slot1 << programmeMeme << u"comparaison avec le programme installé"_s
            << u"prog/dravin"_s << ancien << barreIntacte;
        QTest::newRow("program_missing_fresh_host")
            << Faute::SansProgramme << rien << QByteArray() << verification << u"prog/dravin"_s << rien << barreIntacte;
        // The copies are made; the slot, refused, is not.
        QTest::newRow("store_refuses_the_write")
            << Faute::Refus << rien << QByteArray() << u"réservation d'un emplacement dans la barre d'outils"_s
            << u"config/TALVANIE.ini"_s << QStringList{u"dravin"_s, u"dravin.mdb"_s}
            << u"Codes postaux a été recopié dans les outils, mais la barre d'outils de Talvanie est restée telle "
               "qu'elle était : l'emplacement 1 est toujours libre."_s;
#ifdef Q_OS_UNIX
        // Windows ignores a folder's read-only attribute when files are made
        // in it, and a file's permissions when it is read.
        QTest::newRow("database_unreadable_fresh_host") << Faute::BaseIllisible << rien << QByteArray() << verification
                                                        << u"prog/dravin.mdb"_s << rien << barreIntacte;
        // The step named is the copy of the database, which is the first file to be written into
        // outils.
        QTest::newRow("read_only_outils_folder")
            << Faute::OutilsLectureSeule << rien << QByteArray() << u"copie de la base des codes postaux"_s
            << u"hote/outils/dravin.mdb"_s << rien << barreIntacte;
        QTest::newRow("outils_cannot_be_made")
            << Faute::OutilsImpossible << rien << QByteArray() << u"création du dossier des outils"_s
            << u"hote/outils/"_s << QStringList{u"<absent>"_s} << barreIntacte;
#endif
    }
    void failures()
    {
        QFETCH(Faute, faute);
        QFETCH(QStringList, magasin);
        QFETCH(QByteArray, installe);
        QFETCH(QString, etape);
        QFETCH(QString, chemin);
        QFETCH(QStringList, dans);
        QFETCH(QString, barre);
        // Permissions do not bind the super-user: the read-only folder is
        // made, and met, as an ordinary user.
        std::optional<CommeUtilisateur> utilisateur;
        // These are the faults made by taking permissions away, which would have no effect for the
        // super-user.
        const bool droits = faute == Faute::OutilsLectureSeule || faute == Faute::OutilsImpossible
            || faute == Faute::BaseIllisible;
        // The optional is declared before the bench and so is destroyed after it: the temporary
        // folder is made and removed while the object exists.
        if (droits && !utilisateur.emplace().ok())
            QSKIP("no ordinary user to run as");
        Banc banc;
        banc.reglerOutils(magasin);
        if (!installe.isEmpty())
            QVERIFY(ecrireTout(banc.outils() + u"/dravin"_s, installe));
        // The bench and the installed program are complete at this point, and one thing is then
        // broken. Doing it earlier would let the set-up itself fail.
        switch (faute) {
        case Faute::DestinationDossier: QVERIFY(QDir().mkpath(banc.outils() + u"/dravin"_s)); break;
        case Faute::SansBase: QVERIFY(QFile::remove(banc.chemin(u"prog/dravin.mdb"_s))); break;
        case Faute::BaseIllisible: QVERIFY(QFile::setPermissions(banc.chemin(u"prog/dravin.mdb"_s), {})); break;
        case Faute::SansProgramme: QVERIFY(QFile::remove(banc.programme())); break;
        case Faute::Refus:
            // The memory store has no file of its own, so its refusal is given a text with a path
            // in it. The checks below look for that path, as they do for the paths of the other
            // faults.
            banc.magasin.refus = talvanie::Erreur{
                u"Le réglage ne peut pas être enregistré dans \u00AB\u00A0%1\u00A0\u00BB."_s.arg(
                    QDir::toNativeSeparators(banc.chemin(u"config/TALVANIE.ini"_s)))};
            break;
        case Faute::OutilsLectureSeule:
            // Without the owner's write permission the folder can still be listed and entered, but
            // no file can be made in it.
            QVERIFY(QFile::setPermissions(banc.outils(), QFile::ReadOwner | QFile::ExeOwner));
            break;
        case Faute::OutilsImpossible:
            QVERIFY(QDir(banc.outils()).removeRecursively());
            QVERIFY(QFile::setPermissions(banc.hote(), QFile::ReadOwner | QFile::ExeOwner));
            break;
        }

        const auto i = banc.lancer();
        // Permissions are given back before the first check, because a failing QVERIFY leaves the
        // function at once and the temporary folder could then not be emptied. The results are
        // ignored: in some rows the folder is not there.
        QFile::setPermissions(banc.outils(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(banc.hote(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!i);
        const QString texte = i.erreur().message;
        // The message is checked in three parts: the step at the start, the path between its
        // quotation marks somewhere within, and the state of the tools bar as the last line.
        QVERIFY2(texte.startsWith(etapeCitee(etape)), qPrintable(texte));
        QVERIFY2(texte.contains(u"\u00AB\u00A0"_s + QDir::toNativeSeparators(banc.chemin(chemin)) + u"\u00A0\u00BB"_s),
                 qPrintable(texte));
        QVERIFY2(texte.endsWith(u'\n' + barre), qPrintable(texte));
        // Holds for the refused write too, since a refusal leaves no entry in the journal.
        QCOMPARE(banc.magasin.journal, QStringList());
        QCOMPARE(QFileInfo(banc.outils()).isDir() ? banc.contenuOutils() : QStringList{u"<absent>"_s}, dans);
        // A failed program copy leaves the old program, so that the next start copies again.
        if (!installe.isEmpty())
            QCOMPARE(lireTout(banc.outils() + u"/dravin"_s), installe);
    }

    // What is missing beside the running program, and how to put it right.
    void failure_message()
    {
        Banc banc;
        QVERIFY(QFile::remove(banc.chemin(u"prog/dravin.mdb"_s)));
        const auto i = banc.lancer();
        QVERIFY(!i);
        QCOMPARE(i.erreur().message,
                 etapeCitee(u"vérification des fichiers à recopier"_s) + u"Le fichier \u00AB\u00A0"_s
                     + QDir::toNativeSeparators(banc.chemin(u"prog/dravin.mdb"_s))
                     + u"\u00A0\u00BB est introuvable. Codes postaux s'installe depuis le dossier où il a été "
                       "livré, avec dravin.mdb à côté de lui : si vous l'avez lancé depuis l'intérieur de l'archive "
                       ".zip, extrayez d'abord l'archive entière dans un dossier, puis lancez-le depuis ce dossier.\n"_s
                     + barreIntacte);
    }

    void outils_folder_made()
    {
        // A host without "outils": the folder is made as any other folder
        // there, and the tool installed in it.
        Banc banc;
        QVERIFY(QDir(banc.outils()).removeRecursively());
        // A plain folder made beside it serves as the measure for the permissions compared at the
        // end. A folder made with narrower rights than usual would fail that comparison, whatever
        // the umask of the machine is.
        QVERIFY(QDir().mkdir(banc.chemin(u"hote/comme_un_autre"_s)));
        const auto i = banc.lancer();
        QVERIFY2(i, qPrintable(messageErreur(i)));
        QCOMPARE(i->cas, Cas::EmplacementReserve);
        QCOMPARE(banc.magasin.journal, reservation(1, 1));
        QCOMPARE(banc.contenuOutils(), (QStringList{u"dravin"_s, u"dravin.mdb"_s}));
        QCOMPARE(QFileInfo(banc.outils()).permissions(),
                 QFileInfo(banc.chemin(u"hote/comme_un_autre"_s)).permissions());
    }

    // A host folder that is not set, or not there: nothing written anywhere,
    // and the message says which.
    void unusable_host_folder_data()
    {
        QTest::addColumn<Application>("application");
        QTest::addColumn<QString>("debut"); // the second line's start, {R} the root
        QTest::newRow("absent") << Application::Absente
                                << u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la section "
                                   "BASE de Talvanie est absent."_s;
        QTest::newRow("empty") << Application::Vide
                               << u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la section "
                                  "BASE de Talvanie est vide."_s;
        QTest::newRow("out_of_reach") << Application::Ailleurs
                                      << u"Le dossier de Talvanie \u00AB\u00A0{R}/partage/talvanie/\u00A0\u00BB est "
                                         "introuvable"_s;
    }
    void unusable_host_folder()
    {
        QFETCH(Application, application);
        QFETCH(QString, debut);
        // An absent or empty setting can be read as the root folder, which would make /outils the
        // folder to write into. The check at the end that it was not made is worth something only
        // if it was not there before.
        if (QFileInfo::exists(u"/outils"_s))
            QSKIP("this machine has a /outils folder");
        Banc banc;
        // The bench's own store already holds a usable APPLICATION, so a separate one is needed to
        // leave the key out or hold it empty.
        MagasinMemoire magasin;
        const QString ailleurs = banc.chemin(u"partage/talvanie"_s);
        if (application != Application::Absente)
            QVERIFY(magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s,
                                   application == Application::Vide ? QString() : ailleurs));
        magasin.journal.clear();
        const QString master = application == Application::Ailleurs ? ailleurs + u"/master.ini"_s
                                                                    : banc.chemin(u"prog/master.ini"_s);
        const auto i = testinstall(contexte(magasin, banc.fichiers, master, banc.chemin(u"prog"_s)));
        QVERIFY(!i);
        const QString texte = i.erreur().message;
        QVERIFY2(texte.startsWith(etapeCitee(u"lecture du dossier de Talvanie"_s)
                                  + QDir::toNativeSeparators(debut.replace(u"{R}"_s, banc.racine.path()))),
                 qPrintable(texte));
        QVERIFY2(texte.endsWith(barreIntacte), qPrintable(texte));
        QCOMPARE(magasin.journal, QStringList());
        QVERIFY(!QFileInfo::exists(u"/outils"_s));
        // A missing host folder must not be created on the way to its outils folder, or a drive
        // that is out of reach would be replaced by a local folder of the same path.
        QVERIFY(!QFileInfo::exists(banc.chemin(u"partage"_s)));
    }

    // "master.ini" there and unreadable is no empty file: the host's slots
    // in it are not known, so none is taken for free.
    // The tool still starts when the store alone names its slot and the
    // program there is the running one: that writes nothing.
    void unreadable_master_ini_data()
    {
        QTest::addColumn<Master>("master");
        QTest::addColumn<QStringList>("magasin");
        QTest::addColumn<QByteArray>("installe"); // hote/outils/dravin, none when empty
        QTest::addColumn<QString>("raison");      // empty: the start goes on
        const QStringList slot1 = {u"COMMANDE1=dravin"_s, u"CHEMIN1=outils/"_s};
        QTest::newRow("a_folder") << Master::Dossier << QStringList() << QByteArray() << u"un dossier porte ce nom"_s;
        // COMMANDE1 and CHEMIN1 both come from the store and the lengths agree, so nothing is
        // needed from master.ini and the start goes on in spite of it.
        QTest::newRow("a_folder_tool_slot_in_the_store_same_program")
            << Master::Dossier << slot1 << programmeMeme << QString();
        // Here the program would have to be replaced. The start stops instead, and the older
        // program stays as it was.
        QTest::newRow("a_folder_tool_slot_in_the_store_other_length")
            << Master::Dossier << slot1 << programmeAutre << u"un dossier porte ce nom"_s;
        // The store names the tool but not its path. CHEMIN1 would have to come from master.ini,
        // so the unreadable file matters although the slot itself is known.
        QTest::newRow("a_folder_tool_slot_in_the_store_its_path_in_master.ini")
            << Master::Dossier << QStringList{u"COMMANDE1=dravin"_s} << programmeMeme << u"un dossier porte ce nom"_s;
#ifdef Q_OS_UNIX
        // Windows' own case, a file held open by another program, is tst_install_win's.
        QTest::newRow("reading_not_permitted") << Master::LectureInterdite << QStringList() << QByteArray()
                                               << u"la lecture du fichier n'est pas permise"_s;
        QTest::newRow("a_link_to_nothing")
            << Master::LienMort << QStringList() << QByteArray()
            << u"c'est un lien vers \u00AB\u00A0{R}/hote/absent.ini\u00A0\u00BB, qui n'existe pas"_s;
        QTest::newRow("a_named_pipe") << Master::Tube << QStringList() << QByteArray()
                                      << u"ce n'est pas un fichier ordinaire"_s;
#endif
    }
    void unreadable_master_ini()
    {
        QFETCH(Master, master);
        QFETCH(QStringList, magasin);
        QFETCH(QByteArray, installe);
        QFETCH(QString, raison);
        std::optional<CommeUtilisateur> utilisateur;
        if (master == Master::LectureInterdite && !utilisateur.emplace().ok())
            QSKIP("no ordinary user to run as");
        Banc banc;
        banc.reglerOutils(magasin);
        if (!installe.isEmpty())
            QVERIFY(ecrireTout(banc.outils() + u"/dravin"_s, installe));
        const QStringList avant = banc.contenuOutils();
        const QByteArray contenu = masterIni(occupes(1, 3));
        // Used by the Unix calls below and by nothing else, hence the attribute for the other
        // platforms.
        [[maybe_unused]] const QByteArray m = QFile::encodeName(banc.mmasterini());
        switch (master) {
        case Master::LectureInterdite:
            QVERIFY(ecrireTout(banc.mmasterini(), contenu));
            // Write permission alone is left, so the file exists and has a length, but opening it
            // for reading fails.
            QVERIFY(QFile::setPermissions(banc.mmasterini(), QFile::WriteOwner));
            break;
        case Master::Dossier: QVERIFY(QDir().mkdir(banc.mmasterini())); break;
#ifdef Q_OS_UNIX
        // The target of the link is relative and is resolved from the folder of the link, which is
        // why the expected message names {R}/hote/absent.ini.
        case Master::LienMort: QCOMPARE(::symlink("absent.ini", m.constData()), 0); break;
        // Opening a named pipe for reading normally waits until something opens it for writing.
        // The kind of file has to be found out before it is opened, otherwise this row hangs
        // instead of failing.
        case Master::Tube: QCOMPARE(::mkfifo(m.constData(), 0644), 0); break;
#else
        case Master::LienMort:
        case Master::Tube: break;
#endif
        }
        const auto i = banc.lancer();
        // Reading is given back so that the content can be compared at the end of the test. In the
        // other rows the call may fail, which does no harm.
        QFile::setPermissions(banc.mmasterini(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(banc.magasin.journal, QStringList());
        QCOMPARE(banc.contenuOutils(), avant);
        if (!installe.isEmpty())
            QCOMPARE(lireTout(banc.outils() + u"/dravin"_s), installe);
        // An empty raison marks the rows in which the start goes on; the checks above, nothing
        // written and nothing copied, hold for both kinds of row.
        if (raison.isEmpty()) {
            QVERIFY2(i, qPrintable(messageErreur(i)));
            QCOMPARE(i->suite, Suite::Continuer);
            return;
        }
        QVERIFY(!i);
        QCOMPARE(i.erreur().message,
                 etapeCitee(u"recherche de l'outil dans la barre d'outils"_s) + u"Le fichier \u00AB\u00A0"_s
                     + QDir::toNativeSeparators(banc.mmasterini())
                     + u"\u00A0\u00BB existe mais ne peut pas être lu : "_s
                     + QDir::toNativeSeparators(raison.replace(u"{R}"_s, banc.racine.path()))
                     + u". Fermez le programme qui le tient ouvert, ou rétablissez sa lecture, puis relancez Codes "
                       "postaux.\n"_s
                     + barreIntacte);
        if (master == Master::LectureInterdite)
            QCOMPARE(lireTout(banc.mmasterini()), contenu);
    }

    // A slot whose writing fails half-way is put back as it was, in the
    // file, byte for byte: a key the store held gets its value back, a key it
    // did not hold is removed, so that "master.ini" speaks for it again.
    void slot_write_fails_data()
    {
        QTest::addColumn<QByteArray>("tools"); // [TOOLS] of TALVANIE.ini, none when empty
        QTest::addColumn<int>("refusee");      // the write refused, from 1
        QTest::addColumn<bool>("remisesRefusees");
        QTest::addColumn<QString>("restees"); // the keys that could not be put back
        // Slot 2 is free because COMMANDE2 is missing, yet PARAM2 is already held. Putting the
        // slot back therefore takes both ways: "-x" is written again for PARAM2, while COMMANDE2,
        // CHEMIN2 and INFO-BULLE2 have to be removed.
        const QByteArray tools = "[TOOLS]\nCOMMANDE1=calc\nPARAM2=-x\nNOMBRE=1\n";
        QTest::newRow("COMMANDE_refused") << tools << 1 << false << QString();
        QTest::newRow("CHEMIN_refused") << tools << 2 << false << QString();
        QTest::newRow("PARAM_refused") << tools << 3 << false << QString();
        QTest::newRow("INFO-BULLE_refused") << tools << 4 << false << QString();
        QTest::newRow("NOMBRE_refused") << tools << 5 << false << QString();
        // The first write has to create the section TOOLS, so putting things back must take the
        // section away again for the file to match its former bytes.
        QTest::newRow("NOMBRE_refused_no_TOOLS_section") << QByteArray() << 5 << false << QString();
        // Four writes have gone through when the fifth is refused, and none can then be undone, so
        // four keys are named. NOMBRE is not among them, as its own write did not take place.
        QTest::newRow("NOMBRE_refused_and_the_putting_back")
            << tools << 5 << true << u"COMMANDE2, CHEMIN2, PARAM2, INFO-BULLE2"_s;
    }
    void slot_write_fails()
    {
        QFETCH(QByteArray, tools);
        QFETCH(int, refusee);
        QFETCH(bool, remisesRefusees);
        QFETCH(QString, restees);
        QTemporaryDir config;
        Banc banc;
        MagasinIni ini(config.path());
        const QString fichier = ini.cheminFichier(u"TALVANIE"_s);
        const QByteArray avant = "; Talvanie\n[BASE]\nAPPLICATION=" + QFile::encodeName(banc.hote()) + "\n\n" + tools
            + "[AUTRE]\nX=1\n";
        QVERIFY(ecrireTout(fichier, avant));
        // Slot 1 is the host's in master.ini when the store says nothing of it.
        const QByteArray master = "[TOOLS]\nCOMMANDE1=agenda.exe\nINFO-BULLE2=Ancienne bulle\n";
        QVERIFY(ecrireTout(banc.mmasterini(), master));
        const int n = 2; // the first slot free in both files
        // The failing store wraps the INI store for testinstall alone. The checks below read
        // through ini directly and so see what really reached the file.
        MagasinDefaillant magasin(ini, refusee, remisesRefusees);

        const auto i = testinstall(contexte(magasin, banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY(!i);
        const QString texte = i.erreur().message;
        // In the order in which the keys are written, so that cles[refusee - 1] is the key of the
        // refused write: refusee = 4 gives INFO-BULLE2.
        const QString cles[] = {u"COMMANDE2"_s, u"CHEMIN2"_s, u"PARAM2"_s, u"INFO-BULLE2"_s, u"NOMBRE"_s};
        QString attendu = etapeCitee(u"réservation d'un emplacement dans la barre d'outils"_s) + u"Le réglage "_s
            + cles[refusee - 1] + u" est refusé.\nCodes postaux a été recopié dans les outils, mais "_s;
        if (restees.isEmpty()) {
            attendu += u"la barre d'outils de Talvanie est restée telle qu'elle était : l'emplacement %1 est "
                       "toujours libre."_s.arg(n);
            QCOMPARE(texte, attendu);
            QCOMPARE(lireTout(fichier), avant);
            // The store must hold no INFO-BULLE2 at all. An empty value left there would hide the
            // one in master.ini, as a present key wins even when empty.
            QCOMPARE(valeurHote(ini, banc.mmasterini(), u"TOOLS"_s, u"INFO-BULLE2"_s)->valeur, u"Ancienne bulle"_s);
            // master.ini speaks for the key again: a later change of it shows.
            QVERIFY(ecrireTout(banc.mmasterini(), "[TOOLS]\nCOMMANDE1=agenda.exe\nINFO-BULLE2=Nouvelle bulle\n"));
            QCOMPARE(valeurHote(ini, banc.mmasterini(), u"TOOLS"_s, u"INFO-BULLE2"_s)->valeur, u"Nouvelle bulle"_s);
        } else {
            attendu += u"ces réglages de la barre d'outils de Talvanie (section TOOLS) n'ont pas pu être remis tels "
                       "qu'ils étaient : %1.\n"_s.arg(restees);
            // Compared at its start only, as further text may follow the list of keys.
            QVERIFY2(texte.startsWith(attendu), qPrintable(texte));
        }
        QCOMPARE(lireTout(banc.mmasterini()).startsWith("[TOOLS]\nCOMMANDE1=agenda.exe\n"), true);
        // The copies were finished before the slot was claimed and are not taken back when the
        // claim fails.
        QCOMPARE(banc.contenuOutils(), (QStringList{u"dravin"_s, u"dravin.mdb"_s}));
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
        // The group's run bit is set besides the owner's, to show that the copy takes over the
        // permissions of the source and not just the right to run for its owner.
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
        // All three paths become one. The content must survive, which it would not if the
        // destination were emptied before the source had been read.
        case Copie::SurElleMeme: de = destination = source; break;
        case Copie::SansSource: de = racine.filePath(u"source/absent"_s); break;
        case Copie::SourceIllisible: de = u"/proc/self/mem"_s; break; // a file whose first read fails
        // A folder cannot be made under the name of a file, so the older program is removed first.
        case Copie::DossierCible: QVERIFY(QFile::remove(destination) && QDir().mkpath(destination)); break;
        case Copie::SansDossier: destination = racine.filePath(u"absent/dravin"_s); break;
        case Copie::LectureSeule: QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner)); break;
        }
        // Taken after the fault has been set up and before the copy, so that the comparison below
        // shows the effect of copier() alone.
        const QStringList avant = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray contenuAvant = lireTout(destination);

        FichiersLocaux f;
        const auto copiee = f.copier(de, destination);
        // Done before the checks, as in failures(), so that the temporary folder can be removed
        // even when one of them fails.
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString erreur = messageErreur(copiee);
        QVERIFY2(copiee.ok() == reussit, qPrintable(erreur));
        if (reussit) {
            QCOMPARE(lireTout(destination), programmeNeuf);
#ifdef Q_OS_UNIX
            QVERIFY(QFileInfo(destination).permissions() & QFile::ExeOwner); // the run bits follow
            QVERIFY(QFileInfo(destination).permissions() & QFile::ExeGroup);
#endif
            // One name is left, so the temporary file is gone after a success. When a file is
            // copied onto itself, this is the older program, which stands in dest untouched.
            QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{u"dravin"_s});
        } else {
            // Either path will do, because the failing side differs from row to row: the source
            // when it is missing or cannot be read, the destination in the others.
            QVERIFY2(erreur.contains(QDir::toNativeSeparators(destination))
                         || erreur.contains(QDir::toNativeSeparators(de)),
                     qPrintable(erreur));
            // A copy that fails part of the way must leave the older program whole, not a
            // shortened one. The list of names compared next must not have gained a temporary file
            // either.
            QCOMPARE(lireTout(destination), contenuAvant);
            QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);
        }
    }

    // A CHEMIN that names the tools folder as the host means it: the program
    // copied there is found at the next start, which goes on.
    void chemin_forms_data()
    {
        QTest::addColumn<QString>("chemin"); // {R} is the test's root folder
        QTest::newRow("capitals") << u"OUTILS/"_s;
        QTest::newRow("capital_initial_without_separator") << u"Outils"_s;
        QTest::newRow("windows_separator") << u"outils\\"_s;
        QTest::newRow("doubled_separator") << u"outils//"_s;
        QTest::newRow("whole_path_in_capitals_windows_separator") << u"{R}/hote/OUTILS\\"_s;
    }
    void chemin_forms()
    {
        QFETCH(QString, chemin);
        Banc banc;
        banc.reglerOutils({u"COMMANDE1=dravin"_s, u"CHEMIN1="_s + chemin});
        const auto premiere = banc.lancer();
        QVERIFY2(premiere, qPrintable(messageErreur(premiere)));
        QCOMPARE(premiere->cas, Cas::ProgrammeAbsent);
        QCOMPARE(premiere->suite, Suite::Message);
        QCOMPARE(banc.contenuOutils(), (QStringList{u"dravin"_s, u"dravin.mdb"_s}));
        const auto suivante = banc.lancer();
        QVERIFY2(suivante, qPrintable(messageErreur(suivante)));
        QCOMPARE(suivante->cas, Cas::MemeProgramme);
        QCOMPARE(suivante->suite, Suite::Continuer);
        QCOMPARE(banc.magasin.journal, QStringList());
    }

    // A slot that, read back, does not start the program copied into the
    // tools folder: the files are copied, and the start says why the tool is
    // not in the tools bar instead of saying it is.
    void slot_not_naming_the_copy_data()
    {
        QTest::addColumn<QStringList>("magasin"); // TOOLS keys in the store; {R} is the test's root folder
        QTest::addColumn<Fichiers>("autres");
        QTest::addColumn<bool>("oublieux"); // the store takes writes and keeps none
        QTest::addColumn<QString>("emplacement");
        QTest::newRow("lowest_matching_slot_names_another_folder")
            << QStringList{u"COMMANDE3=dravin"_s, u"CHEMIN3=ailleurs/"_s, u"COMMANDE8=dravin"_s, u"CHEMIN8=outils/"_s}
            << Fichiers{} << false << u"L'emplacement 3 "_s;
        QTest::newRow("CHEMIN_complete_other_length")
            << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1={R}/ailleurs/"_s}
            << Fichiers{{u"ailleurs/dravin"_s, programmeAutre}} << false << u"L'emplacement 1 "_s;
        QTest::newRow("claimed_slot_not_kept_by_the_store")
            << occupes(1, 2) << Fichiers{} << true << u"L'emplacement 3 "_s;
    }
    void slot_not_naming_the_copy()
    {
        QFETCH(QStringList, magasin);
        QFETCH(Fichiers, autres);
        QFETCH(bool, oublieux);
        QFETCH(QString, emplacement);
        Banc banc;
        banc.reglerOutils(magasin);
        for (const auto &[relatif, contenu] : autres)
            QVERIFY(ecrireTout(banc.chemin(relatif), contenu));
        MagasinOublieux oublie(banc.magasin);
        const auto issue = testinstall(contexte(oublieux ? static_cast<MagasinReglages &>(oublie) : banc.magasin,
                                                banc.fichiers, banc.mmasterini(), banc.chemin(u"prog"_s)));
        QVERIFY(!issue);
        const QString erreur = messageErreur(issue);
        QVERIFY2(erreur.startsWith(etapeCitee(u"vérification de la barre d'outils"_s)), qPrintable(erreur));
        QVERIFY2(erreur.contains(emplacement), qPrintable(erreur));
        QVERIFY2(erreur.contains(u"ne le lance pas"_s), qPrintable(erreur));
        QVERIFY(!erreur.contains(u"installé"_s));
        QCOMPARE(lireTout(banc.outils() + u"/dravin"_s), programmeNeuf);
        QCOMPARE(lireTout(banc.outils() + u"/dravin.mdb"_s), baseNeuve);
    }

#ifdef Q_OS_UNIX
    // What stands in the tools folder where a copy goes. A link gives way to
    // the file, and the file it named (another user's, say) is left as it
    // was, its bytes and its permissions; a named pipe or a device is left in
    // place, and the installation stops and says why.
    void what_stands_in_outils_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Noeud>("noeud");
        QTest::addColumn<bool>("tmpfs");
        for (const bool tmpfs : {false, true}) {
            const char *disque = tmpfs ? "_on_tmpfs" : "";
            QTest::addRow("base_a_link_to_another_file%s", disque) << u"dravin.mdb"_s << Noeud::Lien << tmpfs;
            QTest::addRow("program_a_link_to_another_file%s", disque) << u"dravin"_s << Noeud::Lien << tmpfs;
            QTest::addRow("base_a_dangling_link%s", disque) << u"dravin.mdb"_s << Noeud::LienMort << tmpfs;
            QTest::addRow("base_a_named_pipe%s", disque) << u"dravin.mdb"_s << Noeud::Tube << tmpfs;
            QTest::addRow("program_a_device%s", disque) << u"dravin"_s << Noeud::Appareil << tmpfs;
        }
    }
    void what_stands_in_outils()
    {
        QFETCH(QString, nom);
        QFETCH(Noeud, noeud);
        QFETCH(bool, tmpfs);
        const QString disque = tmpfs ? dossierTmpfs() : QDir::tempPath();
        if (disque.isEmpty())
            QSKIP("no tmpfs on this system");
        Banc banc(disque);
        const QString victime = banc.chemin(u"autre/secret"_s);
        const QByteArray secret = "le fichier d'un autre";
        QVERIFY(ecrireTout(victime, secret));
        QVERIFY(QFile::setPermissions(victime, QFile::ReadOwner | QFile::WriteOwner));
        const QString place = banc.outils() + u'/' + nom;
        const QString cible = noeud == Noeud::LienMort ? banc.chemin(u"autre/absent"_s) : victime;
        if (const QString pourquoi = faireNoeud(noeud, place, cible); !pourquoi.isEmpty())
            QSKIP(qPrintable(pourquoi));

        const auto issue = banc.lancer();
        QCOMPARE(lireTout(victime), secret);
        const QFile::Permissions autres = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFileInfo(victime).permissions() & autres, QFile::Permissions()); // still its owner's alone
        QVERIFY(!QFileInfo::exists(banc.chemin(u"autre/absent"_s)));
        if (noeud == Noeud::Lien || noeud == Noeud::LienMort) {
            QVERIFY2(issue, qPrintable(messageErreur(issue)));
            QCOMPARE(issue->suite, Suite::Message);
            QVERIFY(!QFileInfo(place).isSymLink());
            QVERIFY(QFileInfo(place).isFile());
            QCOMPARE(lireTout(place), nom == u"dravin"_s ? programmeNeuf : baseNeuve);
            QCOMPARE(banc.contenuOutils(), (QStringList{u"dravin"_s, u"dravin.mdb"_s}));
        } else {
            QVERIFY(!issue);
            const QString erreur = messageErreur(issue);
            QVERIFY2(erreur.contains(u"un appareil ou un tube nommé porte ce nom"_s), qPrintable(erreur));
            QVERIFY2(erreur.contains(cheminCite(place)), qPrintable(erreur));
            QVERIFY(resteNoeud(noeud, place));
            QCOMPARE(banc.magasin.journal, QStringList());
        }
    }
#endif

    void fileexists_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("existe");
        QTest::newRow("file") << u"prog/dravin"_s << true;
        QTest::newRow("relative_to_the_current_folder") << u"./prog/dravin"_s << true;
        QTest::newRow("folder") << u"prog"_s << false;
        QTest::newRow("absent") << u"prog/absent"_s << false;
        QTest::newRow("empty") << QString() << false;
        // Cut at the NUL, as a C string would be, this path is prog/dravin, which exists. The row
        // fails if the path reaches the system shortened.
        QTest::newRow("nul_inside") << (u"prog/dravin"_s + QChar(0) + u"x"_s) << false;
        QTest::newRow("doubled_separators") << u"prog//dravin"_s << true;
    }
    void fileexists()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, existe);
        Banc banc;
        QCOMPARE(banc.fichiers.fileexists(chemin), existe);
        // longueur() must succeed exactly where fileexists() says yes, so a folder or an empty
        // path gives an error and not a length of 0 that could be compared with a program's.
        QCOMPARE(banc.fichiers.longueur(chemin).ok(), existe);
    }
};

QTEST_GUILESS_MAIN(TstInstall)
#include "tst_install.moc"
