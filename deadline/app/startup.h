#pragma once

#include "deadline_window.h"
#include "message_boxes.h"

#include <QStringList>

#include <memory>

namespace delai {

// The exit status of delai after arguments it refuses, as delai-cli's for the
// same; 0 once the window is closed.
inline constexpr int statutArgumentsRefuses = 2;

// A window ready to be shown, or none and the status the process ends with.
struct ResultatDemarrage {
    std::unique_ptr<CalculDelai> fenetre;
    int statut = 0;
};

// The start-up, before the window is shown: the window, not shown yet, on the
// calendar that `arguments` (those after the program's name, see
// lireArgumentsFenetre) name; for arguments it refuses, a box that says why
// and names the known calendars, and no window.
ResultatDemarrage demarrer(const QStringList &arguments, talvanie::Dialogues &dialogues);

} // namespace delai
