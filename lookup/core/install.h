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

// The program's file name, as written into and looked for in COMMANDE n;
// and whether the messages name files and folders in capitals, as the host
// does on Windows, whose file names ignore case ("DRAVIN.EXE", "OUTILS"), or
// exactly as they are on a disk where case counts ("dravin", "outils").
#ifdef Q_OS_WIN
inline constexpr auto nomProgrammeOutil = u"dravin.exe";
inline constexpr bool nomsEnCapitales = true;
#else
inline constexpr auto nomProgrammeOutil = u"dravin";
inline constexpr bool nomsEnCapitales = false;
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

    // Where the check ended; the values are the usual numbers of the cases.
    enum class Cas : int {
        Interrompu = 0,         // a step failed before the end
        MemeProgramme = 1,      // the tool's slot found, the same program installed there
        AutreLongueur = 2,      // the tool's slot found, a program of another length there
        ProgrammeAbsent = 3,    // the tool's slot found, its program at neither location
        EmplacementReserve = 4, // no slot of the tool: a free slot claimed
        AucunEmplacement = 5,   // no slot of the tool, and none free
    };

    Suite suite = Suite::Continuer;
    Cas cas = Cas::Interrompu;
    QString titre; // "Codes postaux - Installation - Version 1.0.3"
    QString texte; // lines separated by a single '\n'
    Icone icone = Icone::Aucune;
};

IssueInstallation testinstall(const ContexteInstallation &contexte);

// The title of the installation messages.
QString titreInstallation();

} // namespace dravin
