#pragma once

#include <QString>

#include <memory>

#include "file_system.h"
#include "install.h"
#include "lookup_window.h"
#include "message_boxes.h"
#include "settings_store.h"

class QApplication;

namespace dravin {

// What the start-up works with; the program gives the real ones, tests their own.
struct EnvironnementDemarrage {
    MagasinReglages &magasin;
    SystemeFichiers &fichiers;
    talvanie::Dialogues &dialogues;
    QString dossierProgramme; // the running program's folder
    QString nomProgramme = QString::fromUtf16(nomProgrammeOutil);
};

// A window ready to be shown, or none and the status the process ends with.
struct ResultatDemarrage {
    std::unique_ptr<CodesPostaux> fenetre;
    int statut = 0;
};

// The start-up, before the window is ever shown: the window built hidden with
// its background and version label, the host folder, the installation check,
// the base. When the check has installed the tool, its box alone is
// shown and the status is 0; a failed step is told in a box and gives a
// non-zero status.
ResultatDemarrage demarrer(const EnvironnementDemarrage &environnement);

// The program: start-up with the platform's store, the local disk and real
// message boxes, then the window centred with the focus in the postal-code box.
int executer(QApplication &application);

} // namespace dravin
