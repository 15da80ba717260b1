// The installation in its Windows form, on real files: the program dravin.exe,
// a host folder such as C:\Talvanie given with backslashes, with or without
// its final one, or a whole drive (E:\). The host's settings are in a memory
// store here (tst_settings_store_win covers the registry).
#include "install.h"
#include "test_files.h"
#include "test_results.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TstInstallWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
