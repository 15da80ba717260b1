// Windows: the system calculator, by its window class and its program name.
#include "calculator_launcher.h"

#include <windows.h>

using namespace Qt::StringLiterals;

namespace delai {

QStringList calculatricesConnues() { return {u"CALC.EXE"_s}; }

ActionCalculatrice montrerCalculatrice(const QStringList &)
{
    ActionCalculatrice action;
    if (HWND fenetre = FindWindowA("SciCalc", nullptr)) {
        BringWindowToTop(fenetre);
        action.issue = IssueCalculatrice::AuPremierPlan;
        return action;
    }
    // Shown without being activated: the deadline calculator keeps the focus.
    WinExec("CALC.EXE", SW_SHOWNA);
    action.issue = IssueCalculatrice::Lancee;
    action.programme = u"CALC.EXE"_s;
    return action;
}

} // namespace delai
