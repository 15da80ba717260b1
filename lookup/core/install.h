#pragma once

#include <QChar>
#include <QString>

#include "file_system.h"
#include "host_folder.h"
#include "settings_store.h"

// The check made at every start that this tool is installed in the host's
// tools bar: `testinstall` looks for its slot, compares the installed program
// with the running one, and when needed copies the program and its database
// into the host's "outils" folder and claims a free slot. It shows nothing and
// never ends the process: it says what the caller must do.
namespace dravin {

// The program's file name, as written into and looked for in COMMANDE n.
#ifdef Q_OS_WIN
inline constexpr auto nomProgrammeOutil = u"dravin.exe";
#else
inline constexpr auto nomProgrammeOutil = u"dravin";
#endif
inline constexpr auto nomBaseOutil = u"dravin.mdb";
inline constexpr int nombreEmplacements = 20;

struct ContexteInstallation {
    MagasinReglages &magasin;
    SystemeFichiers &fichiers;
    QString mmasterini;       // from lectureDemarrage
    QString dossierProgramme; // the running program's folder
    QString nomProgramme = QString::fromUtf16(nomProgrammeOutil);
    QChar sep = separateurDossiers;
};

struct IssueInstallation {
    enum class Suite {
        Continuer, // installed and up to date: the start-up goes on
        Message,   // files copied: show the box (OK button), then end the process
        Echec,     // a step failed: show `texte`, then end with a non-zero status
    };
    enum class Icone { Aucune, Information, Erreur };

    Suite suite = Suite::Continuer;
    // 1 same program found; 2 other length; 3 program at neither location;
    // 4 slot claimed; 5 no free slot. 0 when a step failed before the end.
    int cas = 0;
    QString titre; // "Codes postaux - Installation - Version 1.0.3"
    QString texte; // lines separated by a single '\n'
    Icone icone = Icone::Aucune;
};

IssueInstallation testinstall(const ContexteInstallation &contexte);

// The title of the installation messages.
QString titreInstallation();

} // namespace dravin
