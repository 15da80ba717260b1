// Windows: a running calculator is found by its window class, SciCalc, and
// raised; otherwise the first program of the list that WinExec can start is
// started, shown without being activated.
#include "calculator_launcher.h"

#include <windows.h>

using namespace Qt::StringLiterals;

namespace delai {

QStringList calculatricesConnues() { return {u"CALC.EXE"_s}; }

talvanie::Resultat<CalculatriceMontree> montrerCalculatrice(const QStringList &programmes)
{
    if (HWND fenetre = FindWindowA("SciCalc", nullptr)) {
        BringWindowToTop(fenetre);
        return CalculatriceMontree{CalculatriceMontree::Comment::AuPremierPlan, {}, 0};
    }
    for (const QString &programme : programmes) {
        // Quoted, so that a path with spaces stays one program name.
        const QByteArray commande = '"' + programme.toLocal8Bit() + '"';
        // Shown without being activated: the deadline calculator keeps the
        // focus. WinExec answers 31 or less when nothing was started.
        if (WinExec(commande.constData(), SW_SHOWNA) > 31)
            return CalculatriceMontree{CalculatriceMontree::Comment::Lancee, programme, 0};
    }
    return talvanie::Erreur{u"Aucune calculatrice n'a pu être lancée (%1)."_s.arg(programmes.join(u", "))};
}

} // namespace delai
