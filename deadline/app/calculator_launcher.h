#pragma once

#include "result.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Brings the system calculator to the front, or starts one. Never waits for it.
namespace delai {

// How the calculator was shown.
struct CalculatriceMontree {
    enum class Comment : std::uint8_t {
        AuPremierPlan, // a running calculator was raised
        Lancee,        // none was running: one was started
    };
    Comment comment = Comment::AuPremierPlan;
    QString programme; // the program started
    qint64 pid = 0;    // its process, when started and known (never on Windows)
};

// Known calculators, in order of preference. On X11 each name is both the
// program and (case aside) the WM_CLASS of its window; on Windows a running
// calculator is the window of class SciCalc whatever the list, and the names
// are the programs to start.
QStringList calculatricesConnues();

// The calculator shown, or, when none was running and none of `programmes`
// could be started, why not.
talvanie::Resultat<CalculatriceMontree> montrerCalculatrice(const QStringList &programmes = calculatricesConnues());

} // namespace delai
