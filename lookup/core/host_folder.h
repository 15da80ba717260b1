#pragma once

#include <QChar>
#include <QString>

#include "file_system.h"
#include "settings_store.h"

// The host folder, from the setting applicationHote / "BASE" / "APPLICATION".
namespace dravin {

// The platform's folder separator: '\' on Windows, '/' elsewhere.
#ifdef Q_OS_WIN
inline constexpr QChar separateurDossiers = u'\\';
#else
inline constexpr QChar separateurDossiers = u'/';
#endif

// The reading made at start-up.
struct DossierHote {
    QString mhote;      // the host folder, with a final separator unless empty
    QString mmasterini; // mhote and "master.ini" with exactly one separator
};

// Start-up reading: APPLICATION, or `dossierProgramme` (the running program's
// folder) when the store lacks the key; an empty setting stays empty. The
// error is the store's, when it cannot be read.
// absent -> program folder + sep; "" -> "" ("master.ini" is then sep + "master.ini");
// "/host" and "/host/" -> "/host/".
talvanie::Resultat<DossierHote> lectureDemarrage(const MagasinReglages &magasin, const QString &dossierProgramme,
                                                 QChar sep = separateurDossiers);

// Installation reading, where the tool's slot is looked for: the host
// folder, APPLICATION with a final separator; an absent or empty setting
// gives the separator alone (the root folder).
talvanie::Resultat<QString> lectureInstallation(const MagasinReglages &magasin, QChar sep = separateurDossiers);

// The host folder an installation writes into, read as lectureInstallation
// reads it, once it is known to be usable: APPLICATION set and not empty,
// naming a folder that exists. Else the error says which, and what to do.
talvanie::Resultat<QString> dossierHoteUtilisable(const MagasinReglages &magasin, const SystemeFichiers &fichiers,
                                                  QChar sep = separateurDossiers);

// `dossier` and `nom` joined, with a separator only when `dossier` does not
// already end with one.
QString joindre(const QString &dossier, const QString &nom, QChar sep = separateurDossiers);

} // namespace dravin
