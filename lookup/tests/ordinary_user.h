#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#endif

// Permissions do not bind the super-user: run as root, a test takes the ids
// of the user "nobody" for as long as this object lives (root's id stays the
// saved one, to come back), so that a read-only file or folder refuses it as
// it refuses any user. `dossier`, when given and made by root beforehand, is
// handed to that user. Run as anyone else, and on Windows, nothing changes.
class CommeUtilisateur
{
public:
    explicit CommeUtilisateur(const QString &dossier = {})
    {
#ifdef Q_OS_UNIX
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        constexpr uid_t personne = 65534;
        m_groupes.resize(size_t(std::max(getgroups(0, nullptr), 0)));
        if (getgroups(int(m_groupes.size()), m_groupes.data()) < 0)
            m_groupes.clear();
        m_change = true;
        m_ok = (dossier.isEmpty() || chown(QFile::encodeName(dossier).constData(), personne, personne) == 0)
            && setgroups(0, nullptr) == 0 && setresgid(personne, personne, 0) == 0
            && setresuid(personne, personne, 0) == 0 && (dossier.isEmpty() || QFileInfo(dossier).isWritable());
#else
        Q_UNUSED(dossier);
        m_ok = true;
#endif
    }
    ~CommeUtilisateur()
    {
#ifdef Q_OS_UNIX
        if (m_change
            && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0
                || setgroups(m_groupes.size(), m_groupes.data()) != 0))
            qFatal("cannot take back the super-user's ids");
#endif
    }
    CommeUtilisateur(const CommeUtilisateur &) = delete;
    CommeUtilisateur &operator=(const CommeUtilisateur &) = delete;
    // Whether the test now runs as an ordinary user.
    bool ok() const { return m_ok; }

private:
#ifdef Q_OS_UNIX
    std::vector<gid_t> m_groupes;
    bool m_change = false;
#endif
    bool m_ok = false;
};
