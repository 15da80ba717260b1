// Faults of the machine under the lookup tool: a full or read-only disk under
// the settings store and the installation copy, a copy killed half-way,
// "master.ini" going away between two reads, the base removed or replaced
// while the window is open.
//
// A real full or read-only disk is a small tmpfs mounted in a private mount
// namespace of a child process (this program run with "--enfant"); where the
// system refuses that (no privilege), those cases are skipped and a file-size
// limit (RLIMIT_FSIZE) stands in for the full disk.
#include "base_fixture.h"
#include "damaged_base.h"
#include "file_system.h"
#include "install.h"
#include "lookup_window_fixture.h"
#include "master_ini.h"
#include "recorded_message_boxes.h"
#include "search.h"
#include "settings_store.h"
#include "test_files.h"
#include "test_results.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace dravin;
using talvanie::Message;

namespace {

constexpr int codeSansEspace = 77; // the child could not make its own disk

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Lowers the limit on the size of the files this process writes, for the
// life of the object; writes past it fail (EFBIG) as on a full disk.
class LimiteFichiers
{
public:
    explicit LimiteFichiers(rlim_t octets)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_avant);
        rlimit r = m_avant;
        r.rlim_cur = octets;
        m_ok = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteFichiers() { setrlimit(RLIMIT_FSIZE, &m_avant); }
    bool ok() const { return m_ok; }

private:
    rlimit m_avant{};
    bool m_ok = false;
};

// ---- The child's side: each case on its own small disk --------------------

namespace enfant {

int fautes = 0;

void exiger(bool ok, const QString &quoi)
{
    if (!ok) {
        ++fautes;
        std::fprintf(stderr, "%s\n", quoi.toUtf8().constData());
    }
}

QByteArray optionsTmpfs(qint64 taille) { return "size=" + QByteArray::number(taille) + ",mode=0755"; }

bool monterDisque(const QString &dossier, qint64 taille)
{
    const QByteArray d = QFile::encodeName(dossier);
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && mount("tmpfs", d.constData(), "tmpfs", MS_NOSUID | MS_NODEV, optionsTmpfs(taille).constData()) == 0;
}

bool lectureSeule(const QString &dossier, qint64 taille)
{
    return mount(nullptr, QFile::encodeName(dossier).constData(), nullptr,
                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, optionsTmpfs(taille).constData())
        == 0;
}

// Fills the disk of `dossier` with a file "remplissage" until `laisser`
// bytes are left, or to the last byte when `laisser` is 0.
void remplir(const QString &dossier, qint64 laisser)
{
    struct statvfs s {};
    statvfs(QFile::encodeName(dossier).constData(), &s);
    const qint64 libre = qint64(s.f_bavail) * qint64(s.f_frsize);
    const int fd = ::open(QFile::encodeName(dossier + u"/remplissage"_s).constData(), O_WRONLY | O_CREAT, 0644);
    const QByteArray bloc(4096, 'r');
    qint64 ecrit = 0;
    while (ecrit + bloc.size() <= libre - laisser && ::write(fd, bloc.constData(), size_t(bloc.size())) > 0)
        ecrit += bloc.size();
    if (laisser == 0) {
        while (::write(fd, "r", 1) == 1) {}
    }
    ::close(fd);
}

void verifierFichiers(const QString &dossier, const QStringList &attendus)
{
    const QStringList vus = entrees(dossier);
    exiger(vus == attendus,
           u"files left in %1: %2 (expected %3)"_s.arg(dossier, vus.join(u", "), attendus.join(u", ")));
}

int reglages(const QString &dossier, bool plein)
{
    const qint64 taille = 64 * 1024;
    if (!monterDisque(dossier, taille))
        return codeSansEspace;
    MagasinIni magasin(dossier);
    for (const auto &[section, cle, valeur] :
         {std::tuple{u"BASE"_s, u"APPLICATION"_s, u"/opt/talvanie"_s},
          std::tuple{u"TOOLS"_s, u"COMMANDE1"_s, u"dravin"_s}, std::tuple{u"TOOLS"_s, u"NOMBRE"_s, u"1"_s}})
        exiger(magasin.ecrire(u"TALVANIE"_s, section, cle, valeur).ok(), u"could not set up the store"_s);
    const QString fichier = magasin.cheminFichier(u"TALVANIE"_s);
    const QByteArray avant = lireTout(fichier);

    if (plein)
        remplir(dossier, 0);
    else
        exiger(lectureSeule(dossier, taille), u"remount read-only failed"_s);

    const struct {
        QString application, section, cle, valeur;
    } ecritures[] = {
        {u"TALVANIE"_s, u"TOOLS"_s, u"NOMBRE"_s, u"2"_s},                 // same length
        {u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE2"_s, QString(5000, u'x')}, // longer file
        {u"AUTRE"_s, u"S"_s, u"K"_s, u"v"_s},                             // a new file
    };
    for (const auto &e : ecritures) {
        const auto ecrit = magasin.ecrire(e.application, e.section, e.cle, e.valeur);
        exiger(!ecrit, u"write of %1 said it succeeded"_s.arg(e.cle));
        const QString erreur = messageErreur(ecrit);
        exiger(erreur.contains(u"ne peut pas être enregistré"_s), u"message: "_s + erreur);
        exiger(plein || erreur.endsWith(u" : le disque est en lecture seule."_s), u"reason: "_s + erreur);
    }
    exiger(lireTout(fichier) == avant, u"settings file changed"_s);
    verifierFichiers(dossier,
                     plein ? QStringList{u"TALVANIE.ini"_s, u"remplissage"_s} : QStringList{u"TALVANIE.ini"_s});
    const auto relu = magasin.lire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, {});
    exiger(relu && relu->valeur == u"dravin", u"store no longer reads: "_s + messageErreur(relu));
    return fautes == 0 ? 0 : 1;
}

// `source` and the program folder lie outside the small disk.
int copie(const QString &dossier, const QString &source, bool plein)
{
    const qint64 taille = 2 * 1024 * 1024;
    if (!monterDisque(dossier, taille))
        return codeSansEspace;
    const QString destination = dossier + u"/outils/dravin"_s;
    const QByteArray ancien(300 * 1024, 'A');
    exiger(ecrireTout(destination, ancien), u"could not set up the old file"_s);
    if (plein)
        remplir(dossier, 400 * 1024); // room for part of the new file only
    else
        exiger(lectureSeule(dossier, taille), u"remount read-only failed"_s);

    FichiersLocaux fichiers;
    const auto copiee = fichiers.copier(source, destination);
    exiger(!copiee, u"copy said it succeeded"_s);
    const QString erreur = messageErreur(copiee);
    exiger(erreur.contains(u"resté tel quel"_s) || erreur.contains(u"n'accepte pas l'écriture"_s),
           u"message: "_s + erreur);
    exiger(lireTout(destination) == ancien, u"installed file changed"_s);
    const QString neuf = dossier + u"/outils/dravin.mdb"_s;
    exiger(!fichiers.copier(source, neuf), u"copy to a new file said it succeeded"_s);
    verifierFichiers(dossier + u"/outils"_s, {u"dravin"_s});
    return fautes == 0 ? 0 : 1;
}

// The whole installation check on a host whose disk fills up during the copies.
int installation(const QString &hote, const QString &programmes)
{
    if (!monterDisque(hote, 3 * 1024 * 1024))
        return codeSansEspace;
    const QByteArray ancienProgramme(300 * 1024, 'A'), ancienneBase(300 * 1024, 'a');
    exiger(ecrireTout(hote + u"/outils/dravin"_s, ancienProgramme), u"set-up"_s);
    exiger(ecrireTout(hote + u"/outils/dravin.mdb"_s, ancienneBase), u"set-up"_s);
    remplir(hote, 1536 * 1024); // the program fits, the base then no longer does

    MagasinMemoire magasin;
    exiger(magasin.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, hote)
               && magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, u"dravin"_s)
               && magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"CHEMIN1"_s, u"outils/"_s),
           u"set-up"_s);
    FichiersLocaux fichiers;
    const auto issue = testinstall({.magasin = magasin,
                                    .fichiers = fichiers,
                                    .mmasterini = hote + u"/master.ini"_s,
                                    .dossierProgramme = programmes});
    exiger(!issue, u"installation on a full disk did not fail"_s);
    exiger(!messageErreur(issue).isEmpty(), u"no message"_s);

    // Each installed file is whole: the old one or the new one.
    const QByteArray programme = lireTout(hote + u"/outils/dravin"_s);
    const QByteArray base = lireTout(hote + u"/outils/dravin.mdb"_s);
    exiger(programme == ancienProgramme || programme == lireTout(programmes + u"/dravin"_s), u"program half-copied"_s);
    exiger(base == ancienneBase || base == lireTout(programmes + u"/dravin.mdb"_s), u"base half-copied"_s);
    // A new program never stands beside the old base: the next start would
    // find the program in place and never copy the base again.
    exiger(programme == ancienProgramme || base == lireTout(programmes + u"/dravin.mdb"_s),
           u"new program beside the old base"_s);
    verifierFichiers(hote + u"/outils"_s, {u"dravin"_s, u"dravin.mdb"_s});
    return fautes == 0 ? 0 : 1;
}

// A fresh host whose disk is full: the copies fail before any slot is
// claimed, so the settings file stays byte for byte as it was.
int installationNeuve(const QString &hote, const QString &programmes)
{
    if (!monterDisque(hote, 3 * 1024 * 1024))
        return codeSansEspace;
    exiger(QDir().mkpath(hote + u"/outils"_s), u"set-up"_s);
    remplir(hote, 512 * 1024); // less room than the base takes

    MagasinIni magasin(programmes + u"/config"_s);
    const QString ini = magasin.cheminFichier(u"TALVANIE"_s);
    const QByteArray avant = "[BASE]\nAPPLICATION=" + QFile::encodeName(hote) + "\n\n[TOOLS]\nCOMMANDE1=calc\n";
    exiger(ecrireTout(ini, avant), u"set-up"_s);
    FichiersLocaux fichiers;
    const auto issue = testinstall({.magasin = magasin,
                                    .fichiers = fichiers,
                                    .mmasterini = hote + u"/master.ini"_s,
                                    .dossierProgramme = programmes});
    exiger(!issue, u"installation on a full disk did not fail"_s);
    exiger(messageErreur(issue).endsWith(u"\nRien n'a été écrit dans la barre d'outils de Talvanie."_s),
           u"message: "_s + messageErreur(issue));
    exiger(lireTout(ini) == avant, u"settings file changed"_s);
    verifierFichiers(hote + u"/outils"_s, {});
    return fautes == 0 ? 0 : 1;
}

int copieSimple(const QString &source, const QString &destination)
{
    FichiersLocaux fichiers;
    const auto copiee = fichiers.copier(source, destination);
    std::fprintf(stderr, "%s\n", messageErreur(copiee).toUtf8().constData());
    return copiee ? 0 : 1;
}

int principal(const QStringList &a)
{
    const QString &cas = a.value(0);
    if (cas == u"reglages-plein")
        return reglages(a.value(1), true);
    if (cas == u"reglages-lecture-seule")
        return reglages(a.value(1), false);
    if (cas == u"copie-plein")
        return copie(a.value(1), a.value(2), true);
    if (cas == u"copie-lecture-seule")
        return copie(a.value(1), a.value(2), false);
    if (cas == u"installation-plein")
        return installation(a.value(1), a.value(2));
    if (cas == u"installation-neuve-plein")
        return installationNeuve(a.value(1), a.value(2));
    if (cas == u"copie")
        return copieSimple(a.value(1), a.value(2));
    std::fprintf(stderr, "unknown case\n");
    return 2;
}

} // namespace enfant

struct IssueEnfant {
    int code = -1;
    QByteArray erreurs;
};

IssueEnfant lancerEnfant(const QStringList &arguments)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments(QStringList{u"--enfant"_s} + arguments);
    p.start();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "child did not finish"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

// What becomes of "master.ini" between two reads.
enum class FauteMaster {
    Supprime, // removed
    Vide,     // emptied
    Dossier,  // a folder in its place
    Tube,     // a named pipe in its place
    Zero,     // a link to /dev/zero
    LienMort, // a dangling link
    Binaire,  // binary bytes
};

// What becomes of the base under the open window.
enum class FauteBase {
    Supprimee, // removed
    Videe,     // truncated to nothing
    Coupee,    // cut after its first page
    Zeros,     // overwritten with zeros in place
    Renommee,  // another base renamed over it
    Recopiee,  // another base copied over it in place
    Dossier,   // a folder in its place
};

// The base as the window meets it: another valid base for the replacements.
talvanie::Resultat<talvanie::Fait> ecrireAutreBase(const QString &chemin)
{
    return ecrireBase(chemin,
                      {{u"59000"_s, u"LILLE"_s, u"59"_s, {}}, {u"75001"_s, u"PARIS 1ER ARRONDISSEMENT"_s, u"75"_s, {}}},
                      {{u"59"_s, u"NORD"_s, u"LILLE"_s}, {u"75"_s, u"PARIS"_s, u"PARIS"_s}});
}

} // namespace

class TstDiskFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void on_small_disk_data();
    void on_small_disk();
    void settings_under_file_size_limit();
    void copy_under_file_size_limit_data();
    void copy_under_file_size_limit();
    void copy_killed();
    void master_ini_goes_away_data();
    void master_ini_goes_away();
    void base_changes_while_window_open_data();
    void base_changes_while_window_open();
    void damaged_base_mended_while_window_open_data();
    void damaged_base_mended_while_window_open();
    void department_panel_on_damaged_base_data();
    void department_panel_on_damaged_base();
};

void TstDiskFaults::on_small_disk_data()
{
    QTest::addColumn<QString>("enfant"); // the child's case, its first argument
    QTest::addColumn<bool>("fichier");   // the child gets the new program's file, else the folder of both
    QTest::newRow("settings_store_disk_full") << u"reglages-plein"_s << false;
    QTest::newRow("settings_store_read_only_disk") << u"reglages-lecture-seule"_s << false;
    QTest::newRow("copy_disk_full_half_way") << u"copie-plein"_s << true;
    QTest::newRow("copy_read_only_disk") << u"copie-lecture-seule"_s << true;
    QTest::newRow("installation_disk_full_between_the_two_copies") << u"installation-plein"_s << false;
    QTest::newRow("installation_fresh_host_disk_full_nothing_written") << u"installation-neuve-plein"_s << false;
}

void TstDiskFaults::on_small_disk()
{
    QFETCH(QString, enfant);
    QFETCH(bool, fichier);
    QTemporaryDir racine;
    const QString disque = racine.filePath(u"disque"_s);
    QVERIFY(QDir().mkpath(disque));
    // The new files, outside the small disk.
    const QString programmes = racine.filePath(u"prog"_s);
    QVERIFY(ecrireTout(programmes + u"/dravin"_s, QByteArray(1024 * 1024, 'B')));
    QVERIFY(ecrireTout(programmes + u"/dravin.mdb"_s, QByteArray(1024 * 1024, 'b')));
    const QString extra = fichier ? programmes + u"/dravin"_s : programmes;

    const IssueEnfant issue = lancerEnfant({enfant, disque, extra});
    if (issue.code == codeSansEspace)
        QSKIP("no private mount namespace here (needs root)");
    QVERIFY2(issue.code == 0, issue.erreurs.constData());
    QVERIFY(entrees(disque).isEmpty()); // the small disk went with the child
}

void TstDiskFaults::settings_under_file_size_limit()
{
    QTemporaryDir dossier;
    MagasinIni magasin(dossier.path());
    QVERIFY(magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE1"_s, u"dravin"_s));
    const QString fichier = magasin.cheminFichier(u"TALVANIE"_s);
    const QByteArray avant = lireTout(fichier);
    QString erreur;
    {
        LimiteFichiers limite(512);
        QVERIFY(limite.ok());
        const auto ecrit = magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"INFO-BULLE1"_s, QString(2000, u'é'));
        QVERIFY(!ecrit);
        erreur = ecrit.erreur().message;
    }
    QVERIFY2(erreur.contains(u"ne peut pas être enregistré"_s), qPrintable(erreur));
    QCOMPARE(lireTout(fichier), avant);
    QCOMPARE(entrees(dossier.path()), QStringList{u"TALVANIE.ini"_s});
}

void TstDiskFaults::copy_under_file_size_limit_data()
{
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<qint64>("plafond");
    QTest::newRow("disk_full_within_the_first_blocks") << qint64(1024 * 1024) << qint64(300 * 1024);
    // The last bytes wait in a buffer until the file is closed.
    QTest::newRow("disk_full_on_the_buffered_tail") << qint64(65536 + 100) << qint64(65536 + 50);
}

void TstDiskFaults::copy_under_file_size_limit()
{
    QFETCH(qint64, taille);
    QFETCH(qint64, plafond);
    QTemporaryDir dossier;
    const QString source = dossier.filePath(u"prog/dravin"_s), destination = dossier.filePath(u"outils/dravin"_s);
    QVERIFY(ecrireTout(source, QByteArray(taille, 'B')));
    const QByteArray ancien(100, 'A');
    QVERIFY(ecrireTout(destination, ancien));
    FichiersLocaux fichiers;
    QString erreur;
    {
        LimiteFichiers limite{rlim_t(plafond)};
        QVERIFY(limite.ok());
        erreur = messageErreur(fichiers.copier(source, destination));
    }
    QVERIFY2(erreur.contains(u"resté tel quel"_s), qPrintable(erreur));
    QCOMPARE(lireTout(destination), ancien);
    QCOMPARE(entrees(dossier.filePath(u"outils"_s)), QStringList{u"dravin"_s});
}

namespace {

// Bytes the process has written so far (Linux: /proc/<pid>/io).
qint64 octetsEcrits(qint64 pid)
{
    QFile io(u"/proc/%1/io"_s.arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : io.readAll().split('\n')) {
        if (ligne.startsWith("wchar: "))
            return ligne.mid(7).toLongLong();
    }
    return -1;
}

} // namespace

void TstDiskFaults::copy_killed()
{
    // A copy killed while it writes leaves the installed file as it was, and
    // the next start copies again.
    QTemporaryDir dossier;
    const QString outils = dossier.filePath(u"outils"_s);
    const QString destination = outils + u"/dravin"_s;
    const QString source = dossier.filePath(u"prog/dravin"_s);
    const QByteArray ancien(4096, 'A');
    QVERIFY(ecrireTout(destination, ancien));
    QVERIFY(ecrireTout(source, {}));
    QVERIFY(QFile::resize(source, 512LL << 20)); // sparse: quick to read, slow enough to write

    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({u"--enfant"_s, u"copie"_s, source, destination});
    p.start();
    QVERIFY(p.waitForStarted());
    bool tue = false;
    while (!p.waitForFinished(0) && p.state() == QProcess::Running) {
        if (octetsEcrits(p.processId()) > (8 << 20)) {
            ::kill(pid_t(p.processId()), SIGKILL);
            tue = true;
            break;
        }
        QThread::usleep(100);
    }
    p.waitForFinished();
    if (!tue)
        QSKIP("the copy ended before it could be killed");
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(lireTout(destination), ancien);
    QCOMPARE(entrees(outils), QStringList{u"dravin"_s});

    FichiersLocaux fichiers;
    QVERIFY(ecrireTout(source, "nouveau programme"));
    const auto copiee = fichiers.copier(source, destination);
    QVERIFY2(copiee, qPrintable(messageErreur(copiee)));
    QCOMPARE(lireTout(destination), QByteArray("nouveau programme"));
}

void TstDiskFaults::master_ini_goes_away_data()
{
    QTest::addColumn<FauteMaster>("faute");
    QTest::newRow("removed") << FauteMaster::Supprime;
    QTest::newRow("emptied") << FauteMaster::Vide;
    QTest::newRow("a_folder_in_its_place") << FauteMaster::Dossier;
    QTest::newRow("a_named_pipe_in_its_place") << FauteMaster::Tube;
    QTest::newRow("a_link_to_an_endless_device") << FauteMaster::Zero;
    QTest::newRow("a_dangling_link") << FauteMaster::LienMort;
    QTest::newRow("binary_bytes") << FauteMaster::Binaire;
}

void TstDiskFaults::master_ini_goes_away()
{
    QFETCH(FauteMaster, faute);
    QTemporaryDir dossier;
    const QString master = dossier.filePath(u"master.ini"_s);
    QVERIFY(ecrireTout(master, "[TOOLS]\nCOMMANDE1=dravin\nCOMMANDE2=calc.exe\n"));
    MagasinMemoire magasin;
    QVERIFY(magasin.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE2"_s, u"autre"_s));
    const auto lire = [&](const QString &cle) { return valeurHote(magasin, master, u"TOOLS"_s, cle); };
    QCOMPARE(lire(u"COMMANDE1"_s)->valeur, u"dravin"_s);

    const QByteArray m = QFile::encodeName(master);
    QVERIFY(QFile::remove(master));
    switch (faute) {
    case FauteMaster::Supprime: break;
    case FauteMaster::Vide: QVERIFY(ecrireTout(master, {})); break;
    case FauteMaster::Dossier: QVERIFY(QDir().mkdir(master)); break;
    case FauteMaster::Tube: QCOMPARE(::mkfifo(m.constData(), 0644), 0); break;
    case FauteMaster::Zero: QCOMPARE(::symlink("/dev/zero", m.constData()), 0); break;
    case FauteMaster::LienMort: QCOMPARE(::symlink("absent.ini", m.constData()), 0); break;
    case FauteMaster::Binaire:
        QVERIFY(ecrireTout(master, QByteArray("\0\xff[TOOLS\0]\r\nCOMMANDE1\0=dravin\n", 30)));
        break;
    }

    // The second read answers at once: from the store or with nothing when
    // the file is gone or readable; with an error naming it when something
    // stands in its place that cannot be read, which is no empty file.
    const auto un = lire(u"COMMANDE1"_s);
    const auto deux = lire(u"COMMANDE2"_s);
    const bool lisible = faute == FauteMaster::Supprime || faute == FauteMaster::Vide || faute == FauteMaster::Binaire;
    if (lisible) {
        QVERIFY2(un, qPrintable(messageErreur(un)));
        QCOMPARE(un->valeur, QString());
        QVERIFY2(deux, qPrintable(messageErreur(deux)));
        QCOMPARE(deux->valeur, u"autre"_s);
    } else {
        QVERIFY(!un && !deux);
        QVERIFY2(un.erreur().message.startsWith(u"Le fichier \u00AB\u00A0"_s + master
                                                + u"\u00A0\u00BB existe mais ne peut pas être lu"_s),
                 qPrintable(un.erreur().message));
    }
    QCOMPARE(liremaster(u"TOOLS"_s, u"NOMBRE"_s, 7, master), 7);
}

void TstDiskFaults::base_changes_while_window_open_data()
{
    QTest::addColumn<FauteBase>("faute");
    QTest::newRow("removed") << FauteBase::Supprimee;
    QTest::newRow("truncated_to_nothing") << FauteBase::Videe;
    QTest::newRow("cut_after_its_first_page") << FauteBase::Coupee;
    QTest::newRow("overwritten_with_zeros_in_place") << FauteBase::Zeros;
    QTest::newRow("another_base_renamed_over_it") << FauteBase::Renommee;
    QTest::newRow("another_base_copied_over_it_in_place") << FauteBase::Recopiee;
    QTest::newRow("a_folder_in_its_place") << FauteBase::Dossier;
}

namespace {

// A lookup window shown on the base at `chemin`, with its controls.
struct FenetreOuverte {
    explicit FenetreOuverte(const QString &chemin)
        : f(dialogues)
    {
        auto o = ouvrirbase(chemin);
        if (!o)
            qFatal("%s", qPrintable(o.erreur().message));
        f.setBase(std::move(*o));
        f.setQuitter([] {});
        f.show();
        exposee = QTest::qWaitForWindowExposed(&f);
    }

    void chercher(const QString &code, const QString &commune)
    {
        ctl.dravinal->setText(code);
        ctl.ville->setText(commune);
        QTest::mouseClick(ctl.rechercher, Qt::LeftButton);
    }

    DialoguesVus dialogues;
    CodesPostaux f;
    bool exposee = false;
    const ControlesCodesPostaux ctl{f};
};

} // namespace

void TstDiskFaults::base_changes_while_window_open()
{
    // The window keeps working: every search answers, with lines or with a
    // French message, and the file is left as the fault left it.
    QFETCH(FauteBase, faute);
    QTemporaryDir dossier;
    const QString chemin = ecrireFixture(dossier);
    FenetreOuverte fenetre(chemin);
    QVERIFY(fenetre.exposee);
    const ControlesCodesPostaux &ctl = fenetre.ctl;
    const DialoguesVus &dialogues = fenetre.dialogues;
    const auto chercher = [&](const QString &code, const QString &commune) { fenetre.chercher(code, commune); };
    chercher(u"0"_s, {});
    QCOMPARE(ctl.liste->count(), 5);

    const QString autre = dossier.filePath(u"autre.mdb"_s);
    QVERIFY(ecrireAutreBase(autre));
    switch (faute) {
    case FauteBase::Supprimee: QVERIFY(QFile::remove(chemin)); break;
    case FauteBase::Videe: QVERIFY(QFile::resize(chemin, 0)); break;
    case FauteBase::Coupee: QVERIFY(QFile::resize(chemin, 4096)); break;
    case FauteBase::Zeros: {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(fichier.write(QByteArray(fichier.size(), '\0')) > 0);
        break;
    }
    case FauteBase::Renommee:
        QVERIFY(::rename(QFile::encodeName(autre).constData(), QFile::encodeName(chemin).constData()) == 0);
        break;
    case FauteBase::Recopiee: QVERIFY(ecrireTout(chemin, lireTout(autre))); break;
    case FauteBase::Dossier:
        QVERIFY(QFile::remove(chemin));
        QVERIFY(QDir().mkdir(chemin));
        break;
    }
    const QByteArray apresFaute = lireTout(chemin);

    const std::pair<QString, QString> recherches[] = {
        {u"75"_s, {}}, {u"2"_s, {}}, {u"97"_s, {}}, {{}, u"É"_s}, {{}, u"SAINT"_s}, {u"0"_s, {}}, {{}, u"L"_s},
    };
    for (bool triee : {false, true}) {
        ctl.Check1->setChecked(triee);
        for (const auto &[code, commune] : recherches) {
            const qsizetype messages = dialogues.vus.size();
            chercher(code, commune);
            QListWidget *visible = triee ? ctl.liste2 : ctl.liste;
            const QString quoi = u"%1/%2 sorted %3"_s.arg(code, commune).arg(triee);
            QVERIFY2(visible->isVisible() && !(triee ? ctl.liste : ctl.liste2)->isVisible(), qPrintable(quoi));
            QVERIFY2(ctl.copier->isEnabled() == (visible->count() > 0), qPrintable(quoi));
            // Damage found on the way lists nothing and counts nothing: a part
            // of the list would pass for all of it.
            const bool abimee = dialogues.vus.size() > messages;
            QVERIFY2(ctl.compteur->text() == (abimee ? QString() : texteCompteur(visible->count())), qPrintable(quoi));
            QVERIFY2(!abimee || visible->count() == 0, qPrintable(quoi));
            for (qsizetype i = messages; i < dialogues.vus.size(); ++i) {
                const Message &m = dialogues.vus.at(i);
                QVERIFY2(m.texte.startsWith(u"La base"_s), qPrintable(m.texte));
                QCOMPARE(m.icone, Message::Icone::Erreur);
            }
            if (visible->count() > 0) {
                QListWidgetItem *item = visible->item(0);
                QTest::mouseClick(visible->viewport(), Qt::LeftButton, {}, visible->visualItemRect(item).center());
            }
        }
    }
    QCOMPARE(lireTout(chemin), apresFaute);
}

void TstDiskFaults::damaged_base_mended_while_window_open_data()
{
    QTest::addColumn<bool>("renommee"); // the good file moved over the damaged one, else copied into it
    QTest::newRow("good_base_renamed_over_it") << true;
    QTest::newRow("good_base_copied_over_it_in_place") << false;
}

void TstDiskFaults::damaged_base_mended_while_window_open()
{
    // The base damaged under the open window, then replaced by a good file:
    // the next search reads the good file, with no message.
    QFETCH(bool, renommee);
    QTemporaryDir dossier;
    const QString chemin = ecrireFixture(dossier);
    const QByteArray bonne = lireTout(chemin);
    FenetreOuverte fenetre(chemin);
    QVERIFY(fenetre.exposee);
    fenetre.chercher(u"0"_s, {});
    QCOMPARE(fenetre.ctl.liste->count(), 5);

    QVERIFY(QFile::resize(chemin, 4096)); // its first page alone
    fenetre.chercher({}, u"É"_s);
    QCOMPARE(fenetre.dialogues.vus.size(), 1);
    QVERIFY(fenetre.dialogues.vus.front().texte.contains(u"endommag"_s));

    const QString neuve = dossier.filePath(u"neuve.mdb"_s);
    QVERIFY(ecrireTout(renommee ? neuve : chemin, bonne));
    if (renommee)
        QVERIFY(::rename(QFile::encodeName(neuve).constData(), QFile::encodeName(chemin).constData()) == 0);
    fenetre.chercher(u"0"_s, {});
    QCOMPARE(fenetre.ctl.liste->count(), 5);
    fenetre.chercher({}, u"É"_s);
    QCOMPARE(fenetre.ctl.liste->count(), 6);
    QCOMPARE(fenetre.dialogues.vus.size(), 1); // the damage told once, before the file was mended
}

void TstDiskFaults::department_panel_on_damaged_base_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("commune");
    QTest::addColumn<bool>("lue"); // the panel reads table départements
    QTest::newRow("line_found_by_its_code") << u"751"_s << QString() << true;
    QTest::newRow("line_found_by_its_name") << QString() << u"BOURG"_s << true;
    // Corsica's panel is a fixed text: nothing damaged is read.
    QTest::newRow("line_of_corsica") << u"20000"_s << QString() << false;
}

void TstDiskFaults::department_panel_on_damaged_base()
{
    // The department rows spoilt under the open window: the search still
    // finds its lines, and a clicked line tells the damage in the very box a
    // search tells it in, with no panel, rather than hiding it.
    QFETCH(QString, code);
    QFETCH(QString, commune);
    QFETCH(bool, lue);
    QTemporaryDir dossier;
    const QString chemin = ecrireFixture(dossier);
    FenetreOuverte fenetre(chemin);
    QVERIFY(fenetre.exposee);
    const auto abimee = abimerDepartements(chemin);
    QVERIFY2(abimee, qPrintable(messageErreur(abimee)));
    const ControlesCodesPostaux &ctl = fenetre.ctl;
    const DialoguesVus &dialogues = fenetre.dialogues;
    QListWidget *liste = ctl.liste;

    fenetre.chercher(code, commune);
    QVERIFY(liste->count() > 0);
    QCOMPARE(dialogues.vus.size(), 0);
    // The first line chosen, as the arrow keys or a click choose it.
    liste->setCurrentRow(0);

    QCOMPARE(ctl.panneau->isVisible(), !lue);
    if (!lue) {
        QCOMPARE(dialogues.vus.size(), 0);
        return;
    }
    QTRY_COMPARE(dialogues.vus.size(), 1);
    const Message &m = dialogues.vus.first();
    QCOMPARE(m.icone, Message::Icone::Erreur);
    QCOMPARE(m.titre, fenetre.f.windowTitle());
    QCOMPARE(m.texte, u"La base «\u00A0%1\u00A0» ne peut pas être lue : le fichier est endommagé."_s.arg(chemin));
    // Nothing read from the damaged file stays on show.
    QCOMPARE(liste->count(), 0);
    QCOMPARE(ctl.compteur->text(), QString());
    QVERIFY(!ctl.copier->isEnabled());

    // A click on a line, which both selects and clicks it, tells it once.
    QTest::mouseClick(ctl.rechercher, Qt::LeftButton);
    QVERIFY(liste->count() > 0);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    QTRY_COMPARE(dialogues.vus.size(), 2);
    QTest::qWait(50);
    QCOMPARE(dialogues.vus.size(), 2);
    QCOMPARE(liste->count(), 0);
}

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--enfant") == 0) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return enfant::principal(arguments);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstDiskFaults tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_disk_faults.moc"
