#pragma once

#include <QString>

#include "result.h"

// The file-system facilities of the installation check, behind an interface so
// that tests can put faults where a real disk seldom has them. The errors name
// files and folders in the platform's form (quoting.h).
namespace dravin {

class SystemeFichiers
{
public:
    virtual ~SystemeFichiers() = default;
    // Whether a file (not a folder) exists at `path`; a relative path resolves
    // against the current folder; an empty or malformed path answers false.
    virtual bool fileexists(const QString &path) const = 0;
    // The length of the file in bytes; the error names the file when it is
    // not a readable file.
    virtual talvanie::Resultat<qint64> longueur(const QString &path) const = 0;
    // Whether a folder exists at `path` (and can be reached: a folder on a
    // drive or network share that is not there answers false).
    virtual bool dossierExiste(const QString &path) const = 0;
    // That a copy from `path` can begin: a file is there and opens for
    // reading; the error names the file and says why not.
    virtual talvanie::Resultat<talvanie::Fait> verifierLecture(const QString &path) const = 0;
    // Makes the folder `path`, whose parent exists, with the usual
    // permissions; the error names it and says why not.
    virtual talvanie::Resultat<talvanie::Fait> creerDossier(const QString &path) = 0;
    // Copies `source` over `destination`; the error says why not, in French.
    // On failure the destination is left as it was.
    virtual talvanie::Resultat<talvanie::Fait> copier(const QString &source, const QString &destination) = 0;
};

// The local disk. A copy goes to a temporary file in the destination's folder,
// which is then renamed over the destination: a copy that fails half-way
// leaves the old file whole and no temporary file behind. The destination
// takes the source's permissions (a program keeps its run bit).
class FichiersLocaux final : public SystemeFichiers
{
public:
    bool fileexists(const QString &path) const override;
    talvanie::Resultat<qint64> longueur(const QString &path) const override;
    bool dossierExiste(const QString &path) const override;
    talvanie::Resultat<talvanie::Fait> verifierLecture(const QString &path) const override;
    talvanie::Resultat<talvanie::Fait> creerDossier(const QString &path) override;
    talvanie::Resultat<talvanie::Fait> copier(const QString &source, const QString &destination) override;
};

} // namespace dravin
