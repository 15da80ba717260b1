// The installation check over a very large "master.ini": a tools bar with no
// free slot reads the file some sixty times (every COMMANDE n and CHEMIN n,
// then every COMMANDE n again), and it is read anew each time. Reports the
// time until the check has its answer and the peak memory of the process
// during it, for the TOOLS section at the end of the file and at its start.
//   bench_master_ini [megabytes]     (94 by default)
#include "database.h"
#include "file_system.h"
#include "install.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The peak resident memory of this process, in kB, from /proc (Linux).
qint64 pointeMemoire()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Lowers the peak to the current resident memory (Linux 4.0 and later).
void remettrePointe()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QByteArray sectionOutils()
{
    QByteArray s = "[TOOLS]\r\nNOMBRE=20\r\n";
    for (int n = 1; n <= dravin::nombreEmplacements; ++n) {
        s += "COMMANDE" + QByteArray::number(n) + "=outil" + QByteArray::number(n) + ".exe\r\n";
        s += "CHEMIN" + QByteArray::number(n) + "=outils\\\r\n";
        s += "PARAM" + QByteArray::number(n) + "=\r\n";
        s += "INFO-BULLE" + QByteArray::number(n) + "=Outil " + QByteArray::number(n) + "\r\n";
    }
    return s;
}

// A host's file of `octets` bytes: many sections of ordinary settings in
// Windows-1252 with CR LF, and the TOOLS section first or last. Written in
// pieces, so that making it does not raise the peak measured afterwards.
bool ecrireMaster(const QString &chemin, qint64 octets, bool outilsEnTete)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (outilsEnTete && f.write(sectionOutils()) < 0)
        return false;
    qint64 ecrits = f.size();
    const qint64 reste = octets - sectionOutils().size();
    QByteArray bloc;
    for (int s = 0; ecrits < reste; ++s) {
        bloc = "[DOSSIER" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 40; ++k) {
            bloc += "CLE" + QByteArray::number(k) + "=valeur du r\xe9glage " + QByteArray::number(s) + "-"
                + QByteArray::number(k)
                + ", c:\\talvanie\\donn\xe9"
                  "es\\fichier"
                + QByteArray::number(k) + ".dat\r\n";
        }
        bloc += "\r\n";
        if (f.write(bloc) != bloc.size())
            return false;
        ecrits += bloc.size();
    }
    if (!outilsEnTete && f.write(sectionOutils()) < 0)
        return false;
    return f.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const qint64 megaoctets = argc > 1 ? QByteArray(argv[1]).toLongLong() : 94;
    QTemporaryDir racine;
    const QDir r(racine.path());
    if (!racine.isValid() || !r.mkpath(u"hote/outils"_s) || !r.mkpath(u"programme"_s))
        return 1;
    for (const char *nom : {"dravin", dravin::nomFichierBase}) {
        QFile f(r.filePath(u"programme/"_s + QLatin1StringView(nom)));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(4096, 'x')) != 4096)
            return 1;
    }
    const QString master = r.filePath(u"hote/master.ini"_s);

    for (const bool enTete : {false, true}) {
        if (!ecrireMaster(master, megaoctets * 1024 * 1024, enTete))
            return 1;
        dravin::MagasinMemoire magasin;
        if (!magasin.ecrire(dravin::applicationHote, u"BASE"_s, u"APPLICATION"_s, r.filePath(u"hote"_s)))
            return 1;
        dravin::FichiersLocaux fichiers;
        // One read first, so that both cases start with the file in the page cache.
        QFile f(master);
        QByteArray bloc(1 << 20, Qt::Uninitialized);
        if (f.open(QIODevice::ReadOnly)) {
            while (f.read(bloc.data(), bloc.size()) > 0) {}
        }
        bloc = {};
        remettrePointe();
        const qint64 avant = pointeMemoire();
        QElapsedTimer chrono;
        chrono.start();
        const auto issue = dravin::testinstall({.magasin = magasin,
                                                .fichiers = fichiers,
                                                .mmasterini = master,
                                                .dossierProgramme = r.filePath(u"programme"_s)});
        const qint64 ms = chrono.elapsed();
        const qint64 pointe = pointeMemoire();
        std::printf("master.ini of %lld MB, TOOLS %s: case %d in %lld ms, peak memory %lld MB (%lld MB before)\n",
                    static_cast<long long>(QFileInfo(master).size() / (1024 * 1024)), enTete ? "first" : "last ",
                    issue ? static_cast<int>(issue->cas) : 0, static_cast<long long>(ms),
                    static_cast<long long>(pointe / 1024), static_cast<long long>(avant / 1024));
    }
    return 0;
}
