// Linux: a running calculator is found by the WM_CLASS of its top-level
// window on the X server (X11, or XWayland); otherwise the first calculator
// on PATH is started, detached, without a shell.
#include "calculator_launcher.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Qt::StringLiterals;

namespace delai {
namespace {

// A window can vanish between two requests; its BadWindow must not end us.
int ignorerErreur(Display *, XErrorEvent *) { return 0; }

// Only a window on screen counts: toolkits keep hidden leader windows with the
// program's class, and raising one of those would map it instead of showing
// the calculator.
bool estVisible(Display *affichage, Window fenetre)
{
    XWindowAttributes attributs{};
    return XGetWindowAttributes(affichage, fenetre, &attributs) && attributs.map_state == IsViewable;
}

bool estCalculatrice(Display *affichage, Window fenetre, const QStringList &programmes)
{
    XClassHint classe{};
    if (!XGetClassHint(affichage, fenetre, &classe))
        return false;
    const QString nom = QString::fromLocal8Bit(classe.res_name ? classe.res_name : "");
    const QString genre = QString::fromLocal8Bit(classe.res_class ? classe.res_class : "");
    if (classe.res_name)
        XFree(classe.res_name);
    if (classe.res_class)
        XFree(classe.res_class);
    for (const QString &programme : programmes) {
        if (nom.compare(programme, Qt::CaseInsensitive) == 0 || genre.compare(programme, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Top-level windows sit right under the root, or one or two levels down when a
// window manager frames them. The top of the stacking order is looked at first;
// nothing under a window that is not viewable is.
Window chercher(Display *affichage, Window parent, const QStringList &programmes, int profondeur)
{
    Window racine = 0;
    Window pere = 0;
    Window *enfants = nullptr;
    unsigned int nombre = 0;
    if (!XQueryTree(affichage, parent, &racine, &pere, &enfants, &nombre))
        return 0;
    std::vector<Window> visibles;
    for (unsigned int i = nombre; i-- > 0;) {
        if (estVisible(affichage, enfants[i]))
            visibles.push_back(enfants[i]);
    }
    if (enfants)
        XFree(enfants);
    Window trouvee = 0;
    for (auto i = visibles.begin(); i != visibles.end() && !trouvee; ++i) {
        if (estCalculatrice(affichage, *i, programmes))
            trouvee = *i;
    }
    for (auto i = visibles.begin(); i != visibles.end() && !trouvee && profondeur < 2; ++i)
        trouvee = chercher(affichage, *i, programmes, profondeur + 1);
    return trouvee;
}

bool amenerAuPremierPlan(const QStringList &programmes)
{
    Display *affichage = XOpenDisplay(nullptr);
    if (!affichage)
        return false;
    auto ancien = XSetErrorHandler(ignorerErreur);
    const Window racine = DefaultRootWindow(affichage);
    const Window fenetre = chercher(affichage, racine, programmes, 0);
    if (fenetre) {
        // A window manager raises and activates on _NET_ACTIVE_WINDOW; without
        // one, the raise itself does it.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = fenetre;
        e.xclient.message_type = XInternAtom(affichage, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2; // asked for by the user, through another program
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(affichage, racine, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XMapRaised(affichage, fenetre);
        XSync(affichage, False);
    }
    XSetErrorHandler(ancien);
    XCloseDisplay(affichage);
    return fenetre != 0;
}

} // namespace

QStringList calculatricesConnues()
{
    return {u"gnome-calculator"_s, u"kcalc"_s,     u"galculator"_s,  u"qalculate-gtk"_s,
            u"qalculate-qt"_s,     u"mate-calc"_s, u"speedcrunch"_s, u"xcalc"_s};
}

talvanie::Resultat<CalculatriceMontree> montrerCalculatrice(const QStringList &programmes)
{
    if (amenerAuPremierPlan(programmes))
        return CalculatriceMontree{CalculatriceMontree::Comment::AuPremierPlan, {}, 0};
    for (const QString &programme : programmes) {
        const QString chemin = QStandardPaths::findExecutable(programme);
        if (chemin.isEmpty())
            continue;
        // The first calculator installed is the one: when it does not start,
        // the next is not tried.
        qint64 pid = 0;
        if (!QProcess::startDetached(chemin, {}, QString(), &pid))
            return talvanie::Erreur{u"La calculatrice %1 n'a pas pu être lancée."_s.arg(chemin)};
        return CalculatriceMontree{CalculatriceMontree::Comment::Lancee, chemin, pid};
    }
    return talvanie::Erreur{u"Aucune calculatrice n'est installée (%1)."_s.arg(programmes.join(u", "))};
}

} // namespace delai
