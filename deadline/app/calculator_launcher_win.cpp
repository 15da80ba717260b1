// Windows: a running calculator is found by its window class, SciCalc, and
// raised; otherwise the first program of the list that WinExec can start is
// started, shown without being activated.
#include "calculator_launcher.h"

#include <windows.h>

using namespace Qt::StringLiterals;

namespace delai {

QStringList calculatricesConnues() { return {u"CALC.EXE"_s}; }

ActionCalculatrice montrerCalculatrice(const QStringList &programmes)
{
    ActionCalculatrice action;
    if (HWND fenetre = FindWindowA("SciCalc", nullptr)) {
        BringWindowToTop(fenetre);
        action.issue = IssueCalculatrice::AuPremierPlan;
        return action;
    }
    for (const QString &programme : programmes) {
        // Quoted, so that a path with spaces stays one program name.
        const QByteArray commande = '"' + programme.toLocal8Bit() + '"';
        // Shown without being activated: the deadline calculator keeps the
        // focus. WinExec answers 31 or less when nothing was started.
        if (WinExec(commande.constData(), SW_SHOWNA) > 31) {
            action.issue = IssueCalculatrice::Lancee;
            action.programme = programme;
            return action;
        }
    }
    return action;
}

} // namespace delai
