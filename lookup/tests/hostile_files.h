#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

// What a careless user or a hostile one leaves where a program writes: a
// link to another file, a link to nothing, a named pipe, a device node.

enum class Noeud {
    Lien,     // a symbolic link to a file
    LienMort, // a symbolic link to nothing
    Tube,     // a named pipe
    Appareil, // a character device: the system's null device (1, 3)
};

// Makes `noeud` at `chemin`; a link names `cible`. The error (empty when
// done) says why not: a device node is made by the super-user only.
inline QString faireNoeud(Noeud noeud, const QString &chemin, const QString &cible = {})
{
    const QByteArray c = QFile::encodeName(chemin);
    switch (noeud) {
#ifdef Q_OS_UNIX
    case Noeud::Lien:
    case Noeud::LienMort: return QFile::link(cible, chemin) ? QString() : QStringLiteral("the link cannot be made");
    case Noeud::Tube: return ::mkfifo(c.constData(), 0644) == 0 ? QString() : QStringLiteral("mkfifo failed");
    case Noeud::Appareil:
        if (geteuid() != 0)
            return QStringLiteral("a device node is made by the super-user only");
        return ::mknod(c.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? QString() : QStringLiteral("mknod failed");
#else
    // QFile::link makes a shortcut here, not a link.
    case Noeud::Lien:
    case Noeud::LienMort:
    case Noeud::Tube:
    case Noeud::Appareil:
        Q_UNUSED(c);
        Q_UNUSED(cible);
        break;
#endif
    }
    return QStringLiteral("no such node on this system");
}

// Whether `chemin` is still the node `noeud` (for a link: still a link to
// `cible`).
inline bool resteNoeud(Noeud noeud, const QString &chemin, const QString &cible = {})
{
    const QFileInfo info(chemin);
    switch (noeud) {
    case Noeud::Lien:
    case Noeud::LienMort: return info.isSymLink() && info.symLinkTarget() == QFileInfo(cible).absoluteFilePath();
    case Noeud::Tube:
    case Noeud::Appareil: break;
    }
#ifdef Q_OS_UNIX
    struct stat s {};
    if (::lstat(QFile::encodeName(chemin).constData(), &s) != 0)
        return false;
    return noeud == Noeud::Tube ? S_ISFIFO(s.st_mode) : S_ISCHR(s.st_mode);
#else
    return false;
#endif
}

// A tmpfs folder to make files in, when the system has one (Linux's
// /dev/shm); else empty.
inline QString dossierTmpfs()
{
#ifdef Q_OS_LINUX
    QFile montages(QStringLiteral("/proc/mounts"));
    if (montages.open(QIODevice::ReadOnly)) {
        for (const QByteArray &ligne : montages.readAll().split('\n')) {
            const QList<QByteArray> champs = ligne.split(' ');
            if (champs.size() > 2 && champs[1] == "/dev/shm" && champs[2] == "tmpfs"
                && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
                return QStringLiteral("/dev/shm");
        }
    }
#endif
    return {};
}
