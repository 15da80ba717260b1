#include "replace_file.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The mode bits of Qt's permissions (the owner's, which Qt also names the user's).
mode_t mode(QFile::Permissions p)
{
    mode_t m = 0;
    const std::pair<QFile::Permission, mode_t> bits[] = {
        {QFile::ReadOwner, S_IRUSR}, {QFile::WriteOwner, S_IWUSR}, {QFile::ExeOwner, S_IXUSR},
        {QFile::ReadGroup, S_IRGRP}, {QFile::WriteGroup, S_IWGRP}, {QFile::ExeGroup, S_IXGRP},
        {QFile::ReadOther, S_IROTH}, {QFile::WriteOther, S_IWOTH}, {QFile::ExeOther, S_IXOTH},
    };
    for (const auto &[q, b] : bits)
        if (p.testFlag(q))
            m |= b;
    return m;
}

QString nouveauNom(const QString &dossier, const QString &nom)
{
    return dossier + u"/."_s + nom + u'.' + QString::number(QRandomGenerator::global()->generate(), 36) + u".tmp"_s;
}

QString raison(int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); }

} // namespace

talvanie::Resultat<talvanie::Fait> remplacerFichier(const QString &source, const QString &cible)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(cible.toStdU16String()), ec);
    if (ec)
        return talvanie::Erreur{QString::fromStdString(ec.message())};
    return talvanie::Fait{};
}

bool ouvrirTemporaire(Temporaire &temporaire, const QString &dossier, const QString &nom,
                      std::optional<QFile::Permissions> permissions)
{
    temporaire.nom.clear();
    int fd = ::open(QFile::encodeName(dossier).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a new name, made only if
        // nothing has it (a link there is not followed).
        for (int essai = 0; essai < 16 && fd < 0; ++essai) {
            temporaire.nom = nouveauNom(dossier, nom);
            fd = ::open(QFile::encodeName(temporaire.nom).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0) {
        temporaire.nom.clear();
        return false;
    }
    if (permissions)
        (void)::fchmod(fd, mode(*permissions));
    if (!temporaire.fichier.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        abandonnerTemporaire(temporaire);
        return false;
    }
    return true;
}

talvanie::Resultat<talvanie::Fait> nommerTemporaire(Temporaire &temporaire, const QString &cible)
{
    if (!temporaire.nom.isEmpty())
        return talvanie::Fait{};
    // The unnamed file gets a name of its own beside the target.
    const QFileInfo info(cible);
    const QByteArray lien = "/proc/self/fd/" + QByteArray::number(temporaire.fichier.handle());
    for (int essai = 0; essai < 16; ++essai) {
        const QString nom = nouveauNom(info.absolutePath(), info.fileName());
        if (::linkat(AT_FDCWD, lien.constData(), AT_FDCWD, QFile::encodeName(nom).constData(), AT_SYMLINK_FOLLOW)
            == 0) {
            temporaire.nom = nom;
            return talvanie::Fait{};
        }
        if (errno != EEXIST)
            break;
    }
    const int e = errno;
    temporaire.fichier.close();
    return talvanie::Erreur{raison(e)};
}

bool estAppareil(const QString &chemin)
{
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 && !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode);
}

bool ouvrirEnPlace(QFile &fichier, const QString &chemin)
{
    // No O_TRUNC: should a regular file have taken the device's place, it
    // is refused untouched.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat s {};
    if (::fstat(fd, &s) != 0 || S_ISREG(s.st_mode) || S_ISDIR(s.st_mode)
        || !fichier.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

void abandonnerTemporaire(Temporaire &temporaire)
{
    temporaire.fichier.close();
    if (!temporaire.nom.isEmpty())
        ::unlink(QFile::encodeName(temporaire.nom).constData());
    temporaire.nom.clear();
}

} // namespace dravin
