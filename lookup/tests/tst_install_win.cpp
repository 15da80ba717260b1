// The installation in its Windows form, on real files: the program dravin.exe,
// a host folder such as C:\Talvanie given with backslashes, with or without
// its final one, or a whole drive (E:\). The host's settings are in a memory
// store here (tst_settings_store_win covers the registry).
#include "install.h"
#include "settings_store.h"
#include "test_files.h"
#include "test_results.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <windows.h>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

using Suite = Installation::Suite;
using Cas = Installation::Cas;

const QByteArray programmeNeuf = "dravin.exe, programme neuf";
const QByteArray programmeMeme(programmeNeuf.size(), 'X');
const QByteArray programmeAutre = "dravin.exe, ancien programme plus long";
const QByteArray baseNeuve = "base des codes postaux";

QStringList reservation(int n, int nombre)
{
    const QString p = u"TALVANIE/TOOLS/"_s;
    const QString sn = QString::number(n);
    return {p + u"COMMANDE"_s + sn + u"=dravin.exe"_s, p + u"CHEMIN"_s + sn + u"=outils\\"_s,
            p + u"PARAM"_s + sn + u'=', p + u"INFO-BULLE"_s + sn + u"=Codes postaux"_s,
            p + u"NOMBRE="_s + QString::number(nombre)};
}

// A drive of the test's own, empty: the one named by TALVANIE_TEST_DRIVE
// (scripts/test-windows gives Wine one, as Wine does not follow the drive
// letters DefineDosDevice makes), else a letter standing for `dossier`, as
// SUBST makes one.
class Lecteur
{
public:
    explicit Lecteur(const QString &dossier)
    {
        if (const QString donne = qEnvironmentVariable("TALVANIE_TEST_DRIVE"); !donne.isEmpty()) {
            m_nom = donne;
            m_donne = true;
            return;
        }
        const DWORD pris = GetLogicalDrives();
        for (int i = 25; i >= 3 && m_nom.isEmpty(); --i) {
            if (pris & (1u << i))
                continue;
            const QString nom = QChar(u'A' + i) + u":"_s;
            const QString cible = QDir::toNativeSeparators(dossier);
            if (DefineDosDeviceW(0, reinterpret_cast<LPCWSTR>(nom.utf16()), reinterpret_cast<LPCWSTR>(cible.utf16())))
                m_nom = nom;
        }
    }
    ~Lecteur()
    {
        if (m_donne)
            QDir(m_nom + u"\\outils"_s).removeRecursively();
        else if (!m_nom.isEmpty())
            DefineDosDeviceW(DDD_REMOVE_DEFINITION, reinterpret_cast<LPCWSTR>(m_nom.utf16()), nullptr);
    }
    // "E:", empty when none could be made
    QString nom() const { return QFileInfo(m_nom + u'\\').isDir() ? m_nom : QString(); }

private:
    QString m_nom;
    bool m_donne = false;
};

const QString cleTalvanie = u"Software\\VB and VBA Program Settings\\TALVANIE"_s;

LPCWSTR large(const QString &texte) { return reinterpret_cast<LPCWSTR>(texte.utf16()); }

// A section of the host's settings as it stands in the registry, byte for
// byte: each value as "name type bytes-in-hex", in order of name; "<absent>"
// when its key is not there.
QStringList registre(const QString &section)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, large(cleTalvanie + u'\\' + section), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
        return {u"<absent>"_s};
    QStringList valeurs;
    for (DWORD i = 0;; ++i) {
        wchar_t nom[256];
        DWORD longueurNom = 256, type = 0;
        BYTE donnees[8192];
        DWORD octets = sizeof donnees;
        if (RegEnumValueW(k, i, nom, &longueurNom, nullptr, &type, donnees, &octets) != ERROR_SUCCESS)
            break;
        valeurs << QString::fromWCharArray(nom, longueurNom) + u' ' + QString::number(type) + u' '
                + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(donnees), octets).toHex());
    }
    RegCloseKey(k);
    valeurs.sort();
    return valeurs;
}

// A REG_SZ value as the host writes it.
QString valeurSz(const QString &nom, const QString &texte)
{
    const QByteArray octets(reinterpret_cast<const char *>(texte.utf16()), (texte.size() + 1) * 2);
    return nom + u' ' + QString::number(REG_SZ) + u' ' + QString::fromLatin1(octets.toHex());
}

// Makes `lien` a symbolic link to the file `cible`: as Windows makes one
// where it may, else, under Wine, whose Windows side makes none, by the
// system's own ln on the Unix paths of both. False when neither can.
bool faireLien(const QString &cible, const QString &lien)
{
    if (CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(lien.utf16()), reinterpret_cast<LPCWSTR>(cible.utf16()),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        && QFileInfo(lien).isSymLink())
        return true;
    DeleteFileW(reinterpret_cast<LPCWSTR>(lien.utf16()));
    using VersUnix = char *(__cdecl *)(LPCWSTR);
    const auto versUnix = reinterpret_cast<VersUnix>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!versUnix || !QFileInfo::exists(u"Z:/bin/ln"_s))
        return false;
    const auto unix = [versUnix](const QString &chemin) {
        char *u = versUnix(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(chemin).utf16()));
        const QString texte = u ? QString::fromLocal8Bit(u) : QString();
        HeapFree(GetProcessHeap(), 0, u);
        return texte;
    };
    const QString c = unix(cible), l = unix(lien);
    if (c.isEmpty() || l.isEmpty())
        return false;
    // Wine tells neither the end nor the status of a Unix program: the link
    // is waited for.
    if (!QProcess::startDetached(u"Z:/bin/ln"_s, {u"-s"_s, c, l}))
        return false;
    for (int essai = 0; essai < 100 && !QFileInfo::exists(lien); ++essai)
        QThread::msleep(50);
    return QFileInfo::exists(lien);
}

// A host folder with its outils folder, the program and its base in a
// folder of their own, and the host's settings in memory: the host folder
// set, nothing else.
struct HoteSimple {
    QTemporaryDir racine;
    QString hote = QDir::toNativeSeparators(racine.filePath(u"hote"_s));
    QString programme = QDir::toNativeSeparators(racine.filePath(u"Programmes\\Codes postaux"_s));
    MagasinMemoire magasin;
    FichiersLocaux fichiers;

    bool preparer()
    {
        return QDir().mkpath(hote + u"\\outils"_s) && ecrireTout(programme + u"\\dravin.exe"_s, programmeNeuf)
            && ecrireTout(programme + u"\\dravin.mdb"_s, baseNeuve)
            && magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, hote);
    }
    ContexteInstallation contexte()
    {
        return {.magasin = magasin,
                .fichiers = fichiers,
                .mmasterini = hote + u"\\master.ini"_s,
                .dossierProgramme = programme};
    }
};

// What goes wrong in `nothing_written_when_it_cannot_finish`.
enum class FauteWin {
    Aucune,             // nothing but the host folder setting
    MasterVerrouille,   // master.ini held open, not shared, by another program
    SansBase,           // dravin.exe started without dravin.mdb beside it
    SansBaseFormeQt,    // the same, its folder given with '/' as Qt gives it
    SansOutils,         // the host has no outils folder (made, then installed)
    DestinationDossier, // a folder stands where dravin.exe goes
};

} // namespace

class TstInstallWin : public QObject
{
    Q_OBJECT

    bool m_registre = false; // the test owns the host's BASE and TOOLS keys

private Q_SLOTS:
    void init()
    {
        // Never over a real host's settings: the prefix of the tests has none.
        m_registre = registre(u"BASE"_s) == QStringList{u"<absent>"_s}
            && registre(u"TOOLS"_s) == QStringList{u"<absent>"_s};
    }
    void cleanup()
    {
        if (!m_registre)
            return;
        RegDeleteTreeW(HKEY_CURRENT_USER, large(cleTalvanie + u"\\BASE"_s));
        RegDeleteTreeW(HKEY_CURRENT_USER, large(cleTalvanie + u"\\TOOLS"_s));
    }

    // With the registry as the host has it: whatever keeps the installation
    // from finishing, nothing is written into the tools bar (the registry
    // and master.ini byte for byte as they were), the message says why, with
    // every path in the Windows form.
    void nothing_written_when_it_cannot_finish_data()
    {
        QTest::addColumn<QString>("application"); // {H} the host folder, {X} a drive that is not there
        QTest::addColumn<FauteWin>("faute");
        QTest::addColumn<QString>("etape");    // empty: the installation goes through
        QTest::addColumn<QString>("detail");   // the second line's start; {H}, {X}, {P} the program folder
        QTest::addColumn<QStringList>("dans"); // outils\ after; "<absent>": no folder
        const QString dossier = u"lecture du dossier de Talvanie"_s;
        const QStringList rien;
        QTest::newRow("host_on_a_drive_that_is_not_there")
            << u"{X}\\talvanie\\"_s << FauteWin::Aucune << dossier
            << u"Le dossier de Talvanie \u00AB\u00A0{X}\\talvanie\\\u00A0\u00BB est introuvable"_s << rien;
        QTest::newRow("host_on_a_share_out_of_reach")
            << u"\\\\serveur-absent\\partage\\talvanie"_s << FauteWin::Aucune << dossier
            << u"Le dossier de Talvanie \u00AB\u00A0\\\\serveur-absent\\partage\\talvanie\\\u00A0\u00BB est introuvable"_s
            << rien;
        QTest::newRow("host_folder_absent")
            << u"<absent>"_s << FauteWin::Aucune << dossier
            << u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la section BASE de Talvanie est "
               "absent."_s
            << rien;
        QTest::newRow("host_folder_empty")
            << QString() << FauteWin::Aucune << dossier
            << u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la section BASE de Talvanie est "
               "vide."_s
            << rien;
        QTest::newRow("master.ini_held_open_without_sharing")
            << u"{H}"_s << FauteWin::MasterVerrouille << u"recherche de l'outil dans la barre d'outils"_s
            << u"Le fichier \u00AB\u00A0{H}\\master.ini\u00A0\u00BB existe mais ne peut pas être lu : un autre "
               "programme le tient peut-être ouvert sans le partager."_s
            << rien;
        QTest::newRow("started_without_dravin.mdb_beside_it")
            << u"{H}"_s << FauteWin::SansBase << u"vérification des fichiers à recopier"_s
            << u"Le fichier \u00AB\u00A0{P}\\dravin.mdb\u00A0\u00BB est introuvable."_s << rien;
        QTest::newRow("started_without_dravin.mdb_beside_it_folder_with_slashes")
            << u"{H}"_s << FauteWin::SansBaseFormeQt << u"vérification des fichiers à recopier"_s
            << u"Le fichier \u00AB\u00A0{P}\\dravin.mdb\u00A0\u00BB est introuvable."_s << rien;
        QTest::newRow("a_folder_where_dravin.exe_goes")
            << u"{H}"_s << FauteWin::DestinationDossier << u"copie du programme"_s
            << u"La copie vers \u00AB\u00A0{H}\\outils\\dravin.exe\u00A0\u00BB est impossible : un dossier porte ce nom."_s
            << QStringList{u"dravin.exe"_s, u"dravin.mdb"_s};
        QTest::newRow("no_outils_folder_made_then_installed")
            << u"{H}"_s << FauteWin::SansOutils << QString() << QString()
            << QStringList{u"dravin.exe"_s, u"dravin.mdb"_s};
    }
    void nothing_written_when_it_cannot_finish()
    {
        QFETCH(QString, application);
        QFETCH(FauteWin, faute);
        QFETCH(QString, etape);
        QFETCH(QString, detail);
        QFETCH(QStringList, dans);
        if (!m_registre)
            QSKIP("the registry holds a host's settings");

        QTemporaryDir racine;
        const auto natif = [&](const QString &relatif) { return QDir::toNativeSeparators(racine.filePath(relatif)); };
        const QString hote = natif(u"hote"_s);
        const QString outils = hote + u"\\outils"_s;
        const QString programme = natif(u"Programmes\\Codes postaux"_s);
        QString absent;
        const DWORD pris = GetLogicalDrives();
        for (int i = 3; i < 25 && absent.isEmpty(); ++i) {
            if (!(pris & (1u << i)))
                absent = QChar(u'A' + i) + u":"_s;
        }
        QVERIFY(!absent.isEmpty());
        const auto remplacer = [&](QString t) {
            return t.replace(u"{H}"_s, hote).replace(u"{X}"_s, absent).replace(u"{P}"_s, programme);
        };

        QVERIFY(QDir().mkpath(hote));
        if (faute != FauteWin::SansOutils)
            QVERIFY(QDir().mkpath(outils));
        if (faute == FauteWin::DestinationDossier)
            QVERIFY(QDir().mkpath(outils + u"\\dravin.exe"_s));
        // The host's first tool is in master.ini only; the registry holds its third.
        const QByteArray master = "[TOOLS]\r\nCOMMANDE1=agenda.exe\r\nCHEMIN1=outils\\\r\nNOMBRE=1\r\n";
        QVERIFY(ecrireTout(hote + u"\\master.ini"_s, master));
        QVERIFY(ecrireTout(programme + u"\\dravin.exe"_s, programmeNeuf));
        if (faute != FauteWin::SansBase && faute != FauteWin::SansBaseFormeQt)
            QVERIFY(ecrireTout(programme + u"\\dravin.mdb"_s, baseNeuve));

        const auto magasin = magasinDuSysteme();
        if (application != u"<absent>"_s)
            QVERIFY(magasin->ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, remplacer(application)));
        QVERIFY(magasin->ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE3"_s, u"calc.exe"_s));
        const QStringList base = registre(u"BASE"_s), tools = registre(u"TOOLS"_s);

        HANDLE ouvert = INVALID_HANDLE_VALUE;
        if (faute == FauteWin::MasterVerrouille) {
            ouvert = CreateFileW(large(hote + u"\\master.ini"_s), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(ouvert != INVALID_HANDLE_VALUE);
        }
        const QString ancien = QDir::currentPath();
        QDir::setCurrent(hote);
        FichiersLocaux fichiers;
        const auto d = lectureDemarrage(*magasin, programme);
        QVERIFY(d);
        const ContexteInstallation contexte{
            .magasin = *magasin,
            .fichiers = fichiers,
            .mmasterini = d->mmasterini,
            .dossierProgramme = faute == FauteWin::SansBaseFormeQt ? QDir::fromNativeSeparators(programme) : programme};
        const auto issue = testinstall(contexte);
        QDir::setCurrent(ancien);
        if (ouvert != INVALID_HANDLE_VALUE)
            CloseHandle(ouvert);

        QCOMPARE(lireTout(hote + u"\\master.ini"_s), master);
        QCOMPARE(registre(u"BASE"_s), base);
        QCOMPARE(QFileInfo(outils).isDir() ? QDir(outils).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                           : QStringList{u"<absent>"_s},
                 dans);
        if (etape.isEmpty()) {
            QVERIFY2(issue, qPrintable(messageErreur(issue)));
            QCOMPARE(issue->cas, Cas::EmplacementReserve);
            QCOMPARE(
                registre(u"TOOLS"_s),
                (QStringList{valeurSz(u"CHEMIN2"_s, u"outils\\"_s), valeurSz(u"COMMANDE2"_s, u"dravin.exe"_s),
                             valeurSz(u"COMMANDE3"_s, u"calc.exe"_s), valeurSz(u"INFO-BULLE2"_s, u"Codes postaux"_s),
                             valeurSz(u"NOMBRE"_s, u"3"_s), valeurSz(u"PARAM2"_s, QString())}));
            return;
        }
        QVERIFY(!issue);
        const QString texte = issue.erreur().message;
        QCOMPARE(registre(u"TOOLS"_s), tools);
        const QString debut = u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape \u00AB\u00A0"_s
            + etape + u"\u00A0\u00BB.\n"_s + remplacer(detail);
        QVERIFY2(texte.startsWith(debut), qPrintable(texte));
        QVERIFY2(texte.endsWith(u"\nRien n'a été écrit dans la barre d'outils de Talvanie."_s), qPrintable(texte));
        QVERIFY2(!texte.contains(u'/'), qPrintable(texte)); // every path in the Windows form
    }

    // The five outcomes, with the host as the host gives it.
    void cases_data()
    {
        QTest::addColumn<QString>("application"); // {H}: the host folder, C:\...\hote; {E}: a drive, as "E:"
        QTest::addColumn<QStringList>("outils");  // TOOLS keys in the store
        QTest::addColumn<QByteArray>("installe"); // outils\dravin.exe before the start, none when empty
        QTest::addColumn<Cas>("cas");
        QTest::addColumn<QStringList>("ecritures");
        const QStringList slot1 = {u"COMMANDE1=dravin.exe"_s, u"CHEMIN1=outils\\"_s};
        QStringList plein;
        for (int n = 1; n <= nombreEmplacements; ++n)
            plein << u"COMMANDE%1=outil%1.exe"_s.arg(n);

        QTest::newRow("fresh_host_slot_claimed")
            << u"{H}"_s << QStringList() << QByteArray() << Cas::EmplacementReserve << reservation(1, 1);
        QTest::newRow("fresh_host_with_final_backslash")
            << u"{H}\\"_s << QStringList{u"COMMANDE1=agenda.exe"_s, u"CHEMIN1=outils\\"_s} << QByteArray()
            << Cas::EmplacementReserve << reservation(2, 2);
        QTest::newRow("installed_same_length")
            << u"{H}"_s << slot1 << programmeMeme << Cas::MemeProgramme << QStringList();
        QTest::newRow("installed_other_length")
            << u"{H}"_s << slot1 << programmeAutre << Cas::AutreLongueur << QStringList();
        QTest::newRow("slot_found_program_absent")
            << u"{H}"_s << slot1 << QByteArray() << Cas::ProgrammeAbsent << QStringList();
        QTest::newRow("CHEMIN_without_final_backslash")
            << u"{H}"_s << QStringList{u"COMMANDE1=dravin.exe"_s, u"CHEMIN1=outils"_s} << programmeMeme
            << Cas::MemeProgramme << QStringList();
        QTest::newRow("CHEMIN_complete") << u"{H}"_s
                                         << QStringList{u"COMMANDE1=dravin.exe"_s, u"CHEMIN1={H}\\outils\\"_s}
                                         << programmeMeme << Cas::MemeProgramme << QStringList();
        QTest::newRow("posix_name_is_not_the_tool_slot")
            << u"{H}"_s << QStringList{u"COMMANDE1=dravin"_s, u"CHEMIN1=outils\\"_s} << programmeMeme
            << Cas::EmplacementReserve << reservation(2, 2);
        QTest::newRow("all_20_slots_in_use")
            << u"{H}"_s << plein << QByteArray() << Cas::AucunEmplacement << QStringList();
        QTest::newRow("host_at_a_drive_root")
            << u"{E}"_s << QStringList() << QByteArray() << Cas::EmplacementReserve << reservation(1, 1);
        QTest::newRow("host_at_a_drive_root_with_backslash")
            << u"{E}\\"_s << slot1 << programmeAutre << Cas::AutreLongueur << QStringList();
    }
    void cases()
    {
        QFETCH(QString, application);
        QFETCH(QStringList, outils);
        QFETCH(QByteArray, installe);
        QFETCH(Cas, cas);
        QFETCH(QStringList, ecritures);

        QTemporaryDir racine;
        const auto natif = [&](const QString &relatif) { return QDir::toNativeSeparators(racine.filePath(relatif)); };
        const bool lecteur = application.startsWith(u"{E}"_s);
        // The host's folder, as the files are looked at, and as it is the current folder.
        QString dossierHote = natif(u"hote"_s);
        QString hote = dossierHote;
        std::optional<Lecteur> e;
        if (lecteur) {
            e.emplace(natif(u"lecteur"_s));
            QVERIFY(QDir().mkpath(natif(u"lecteur"_s)));
            if (e->nom().isEmpty())
                QSKIP("no drive of the test's own could be had");
            dossierHote = e->nom();
            hote = e->nom() + u'\\';
        }
        QVERIFY(QDir().mkpath(dossierHote + u"\\outils"_s));
        const QString programme = natif(u"Programmes\\Codes postaux"_s);
        QVERIFY(ecrireTout(programme + u"\\dravin.exe"_s, programmeNeuf));
        QVERIFY(ecrireTout(programme + u"\\dravin.mdb"_s, baseNeuve));
        if (!installe.isEmpty())
            QVERIFY(ecrireTout(dossierHote + u"\\outils\\dravin.exe"_s, installe));

        MagasinMemoire magasin;
        const QString valeurHote =
            QString(application).replace(u"{H}"_s, dossierHote).replace(u"{E}"_s, e ? e->nom() : QString());
        QVERIFY(magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, valeurHote));
        for (const QString &c : outils) {
            const qsizetype egal = c.indexOf(u'=');
            QVERIFY(magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, c.first(egal),
                                   c.sliced(egal + 1).replace(u"{H}"_s, dossierHote)));
        }
        magasin.journal.clear();

        // The host starts its tools from its own folder.
        const QString ancien = QDir::currentPath();
        QDir::setCurrent(hote);
        FichiersLocaux fichiers;
        const auto d = lectureDemarrage(magasin, programme);
        QVERIFY(d);
        QCOMPARE(d->mmasterini, dossierHote + u"\\master.ini"_s);
        const ContexteInstallation contexte{.magasin = magasin,
                                            .fichiers = fichiers,
                                            .mmasterini = d->mmasterini,
                                            .dossierProgramme = programme};
        QCOMPARE(contexte.nomProgramme, u"dravin.exe"_s);
        const auto issue = testinstall(contexte);
        QDir::setCurrent(ancien);

        QVERIFY2(issue, qPrintable(messageErreur(issue)));
        QVERIFY2(issue->cas == cas, qPrintable(issue->texte));
        QCOMPARE(magasin.journal, ecritures);
        if (cas == Cas::AucunEmplacement) // the file and folder the user must choose, as the host writes them
            QVERIFY2(issue->texte.contains(u"le module DRAVIN.EXE dans le sous-répertoire OUTILS de Talvanie"_s),
                     qPrintable(issue->texte));
        const QString installeChemin = dossierHote + u"\\outils\\dravin.exe"_s;
        if (cas == Cas::MemeProgramme) {
            QCOMPARE(issue->suite, Suite::Continuer);
            QCOMPARE(lireTout(installeChemin), installe);
        } else {
            QCOMPARE(issue->suite, Suite::Message);
            QCOMPARE(lireTout(installeChemin), programmeNeuf);
            QCOMPARE(lireTout(dossierHote + u"\\outils\\dravin.mdb"_s), baseNeuve);
            QCOMPARE(QDir(dossierHote + u"\\outils"_s).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{u"dravin.exe"_s, u"dravin.mdb"_s}));
        }
    }

    // A CHEMIN that names the tools folder as the host writes it, or as a
    // user may: the program copied there is found at the next start.
    void chemin_forms_data()
    {
        QTest::addColumn<QString>("chemin"); // {H}: the host folder
        QTest::newRow("capitals") << u"OUTILS\\"_s;
        QTest::newRow("forward_slash") << u"outils/"_s;
        QTest::newRow("capital_initial_without_separator") << u"Outils"_s;
        QTest::newRow("whole_path_in_capitals") << u"{H}\\OUTILS"_s;
    }
    void chemin_forms()
    {
        QFETCH(QString, chemin);
        HoteSimple h;
        QVERIFY(h.preparer());
        QVERIFY(h.magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, u"dravin.exe"_s));
        QVERIFY(h.magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"CHEMIN1"_s, chemin.replace(u"{H}"_s, h.hote)));
        h.magasin.journal.clear();
        const auto premiere = testinstall(h.contexte());
        QVERIFY2(premiere, qPrintable(messageErreur(premiere)));
        QCOMPARE(premiere->cas, Cas::ProgrammeAbsent);
        QCOMPARE(premiere->suite, Suite::Message);
        QCOMPARE(lireTout(h.hote + u"\\outils\\dravin.exe"_s), programmeNeuf);
        const auto suivante = testinstall(h.contexte());
        QVERIFY2(suivante, qPrintable(messageErreur(suivante)));
        QCOMPARE(suivante->cas, Cas::MemeProgramme);
        QCOMPARE(suivante->suite, Suite::Continuer);
        QCOMPARE(h.magasin.journal, QStringList());
    }

    // A slot of the tool whose CHEMIN names another folder: the files are
    // copied into outils, and the start says that the tools bar does not
    // start them, instead of saying the tool is installed there.
    void slot_naming_another_folder()
    {
        HoteSimple h;
        QVERIFY(h.preparer());
        QVERIFY(h.magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, u"dravin.exe"_s));
        QVERIFY(h.magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"CHEMIN1"_s, u"ailleurs\\"_s));
        const auto issue = testinstall(h.contexte());
        QVERIFY(!issue);
        const QString texte = issue.erreur().message;
        QVERIFY2(texte.contains(u"vérification de la barre d'outils"_s), qPrintable(texte));
        QVERIFY2(texte.contains(u"ne le lance pas"_s) && texte.contains(u"ailleurs\\"_s), qPrintable(texte));
        QVERIFY2(!texte.contains(u"installé"_s), qPrintable(texte));
        QCOMPARE(lireTout(h.hote + u"\\outils\\dravin.exe"_s), programmeNeuf);
        QCOMPARE(lireTout(h.hote + u"\\outils\\dravin.mdb"_s), baseNeuve);
    }

    // A symbolic link where a copy goes: the link gives way to the file, and
    // the file it named (another user's, say) is left as it was.
    void link_where_a_copy_goes_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("base_a_link") << u"dravin.mdb"_s;
        QTest::newRow("program_a_link") << u"dravin.exe"_s;
    }
    void link_where_a_copy_goes()
    {
        QFETCH(QString, nom);
        HoteSimple h;
        QVERIFY(h.preparer());
        const QString victime = QDir::toNativeSeparators(h.racine.filePath(u"autre\\secret.txt"_s));
        const QByteArray secret = "le fichier d'un autre";
        QVERIFY(ecrireTout(victime, secret));
        const QString place = h.hote + u"\\outils\\"_s + nom;
        if (!faireLien(victime, place))
            QSKIP("no symbolic link can be made here");
        const auto issue = testinstall(h.contexte());
        QVERIFY2(issue, qPrintable(messageErreur(issue)));
        QCOMPARE(issue->cas, Cas::EmplacementReserve);
        QCOMPARE(lireTout(victime), secret);
        QCOMPARE(lireTout(place), nom == u"dravin.exe"_s ? programmeNeuf : baseNeuve);
    }

    // A file that some process holds open, as Windows holds a running
    // program: the copy over it fails, says so, and leaves it whole with no
    // temporary file beside it; once it is closed the copy goes through.
    void copy_over_an_open_file()
    {
        QTemporaryDir racine;
        const QString source = QDir::toNativeSeparators(racine.filePath(u"source\\dravin.exe"_s));
        const QString destination = QDir::toNativeSeparators(racine.filePath(u"outils\\dravin.exe"_s));
        QVERIFY(ecrireTout(source, programmeNeuf));
        QVERIFY(ecrireTout(destination, programmeAutre));
        HANDLE ouvert = CreateFileW(reinterpret_cast<LPCWSTR>(destination.utf16()), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(ouvert != INVALID_HANDLE_VALUE);
        FichiersLocaux f;
        const auto copiee = f.copier(source, destination);
        CloseHandle(ouvert);
        QVERIFY(!copiee);
        const QString erreur = copiee.erreur().message;
        QVERIFY2(erreur.contains(u"en cours d'utilisation"_s) && erreur.contains(destination), qPrintable(erreur));
        QCOMPARE(lireTout(destination), programmeAutre);
        QCOMPARE(QDir(racine.filePath(u"outils"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"dravin.exe"_s});

        const auto recopiee = f.copier(source, destination);
        QVERIFY2(recopiee, qPrintable(messageErreur(recopiee)));
        QCOMPARE(lireTout(destination), programmeNeuf);
        QCOMPARE(QDir(racine.filePath(u"outils"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"dravin.exe"_s});
    }
};

QTEST_GUILESS_MAIN(TstInstallWin)
#include "tst_install_win.moc"
