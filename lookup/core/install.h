#pragma once

#include <QChar>
#include <QString>

#include "file_system.h"
#include "host_folder.h"
#include "settings_store.h"

// The check made at every start that this tool is installed in the host's
// tools bar: `testinstall` looks for its slot, compares the installed program
// with the running one, and when needed copies its database (nomFichierBase)
// and the program into the host's "outils" folder, then claims a free slot.
// It writes nothing before it has checked what it can (the host folder set
// and there, "master.ini" readable when there, both files to copy readable,
// "outils" there or made), and a slot whose writing fails is put back as it
// was. It shows nothing and never ends the process: it says what the caller
// must do.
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
inline constexpr int nombreEmplacements = 20;

struct ContexteInstallation {
    MagasinReglages &magasin;
    SystemeFichiers &fichiers;
    QString mmasterini;       // from lectureDemarrage
    QString dossierProgramme; // the running program's folder
    QString nomProgramme = QString::fromUtf16(nomProgrammeOutil);
    QChar sep = separateurDossiers;
};

// Where a check that did not fail ended, and what the start-up does next.
struct Installation {
    enum class Suite {
        Continuer, // installed and up to date: the start-up goes on
        Message,   // files copied: show the box (OK button), then end the process
    };
    enum class Icone { Information, Erreur };

    // The values are the usual numbers of the cases.
    enum class Cas : int {
        MemeProgramme = 1,      // the tool's slot found, the same program installed there
        AutreLongueur = 2,      // the tool's slot found, a program of another length there
        ProgrammeAbsent = 3,    // the tool's slot found, its program at neither location
        EmplacementReserve = 4, // no slot of the tool: a free slot claimed
        AucunEmplacement = 5,   // no slot of the tool, and none free
    };

    Suite suite = Suite::Continuer;
    Cas cas = Cas::MemeProgramme;
    // The box of Suite::Message.
    QString titre; // titreInstallation()
    QString texte; // lines separated by a single '\n'
    Icone icone = Icone::Information;
};

// The error names the step at which the check stopped, why, and what became
// of the tools bar (nothing written, or put back as it was, or the keys that
// could not be), in lines separated by a single '\n'; it is shown under
// titreInstallation(). Paths are in the platform's form.
talvanie::Resultat<Installation> testinstall(const ContexteInstallation &contexte);

// The title of the installation messages: "Codes postaux - Installation -
// Version 1.0.3".
QString titreInstallation();

} // namespace dravin
