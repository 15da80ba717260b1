#pragma once

#include <QString>
#include <QStringList>

// Brings the system calculator to the front, or starts one. Never waits for it.
namespace delai {

enum class IssueCalculatrice {
    AuPremierPlan, // a running calculator was raised
    Lancee,        // none was running: one was started
    Introuvable,   // none running and none installed (or its start failed)
};

struct ActionCalculatrice {
    IssueCalculatrice issue = IssueCalculatrice::Introuvable;
    QString programme; // the program started
    qint64 pid = 0;    // its process, when started and known (never on Windows)
};

// Known calculators, in order of preference. On X11 each name is both the
// program and (case aside) the WM_CLASS of its window; on Windows a running
// calculator is the window of class SciCalc whatever the list, and the names
// are the programs to start.
QStringList calculatricesConnues();

ActionCalculatrice montrerCalculatrice(const QStringList &programmes = calculatricesConnues());

} // namespace delai
