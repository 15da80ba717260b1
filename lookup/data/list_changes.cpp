#include "list_changes.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// A line whole, its fields apart.
QString identite(const Commune &c)
{
    return QStringList{c.dravinal, c.ville, c.commune, c.nodepartement}.join(QChar(0x1F));
}

// The lines of `de` that `sans` does not hold, as many times as `de` holds
// them more.
QList<Commune> difference(const QList<Commune> &de, const QList<Commune> &sans)
{
    QHash<QString, qsizetype> restantes;
    for (const Commune &c : sans)
        ++restantes[identite(c)];
    QList<Commune> seules;
    for (const Commune &c : de) {
        auto trouvee = restantes.find(identite(c));
        if (trouvee != restantes.end() && *trouvee > 0)
            --*trouvee;
        else
            seules.append(c);
    }
    return seules;
}

// Where a renamed line keeps its place: code, department, and whether it is
// a current commune's line.
QString place(const Commune &c)
{
    return QStringList{c.dravinal, c.nodepartement, c.commune.isEmpty() ? u"actuelle"_s : u"ancienne"_s}.join(
        QChar(0x1F));
}

QString texteLigne(const Commune &c) { return c.dravinal + u' ' + nomAffiche(c) + u", dép. "_s + c.nodepartement; }

// Code and department stay: the names alone.
QString texteRenommee(const std::pair<Commune, Commune> &r)
{
    return r.first.dravinal + u' ' + nomAffiche(r.first) + u" → "_s + nomAffiche(r.second) + u", dép. "_s
        + r.first.nodepartement;
}

QString nombre(qsizetype n) { return QLocale(QLocale::French, QLocale::France).toString(qint64(n)); }

// "0 ligne ajoutée", "2 lignes ajoutées": French keeps 0 and 1 singular.
QString compte(qsizetype n, const QString &participe)
{
    return n > 1 ? u"%1 lignes %2s"_s.arg(nombre(n), participe) : u"%1 ligne %2"_s.arg(nombre(n), participe);
}

} // namespace

Changements comparerListes(const QList<Commune> &anciennes, const QList<Commune> &nouvelles)
{
    Changements c;
    c.avant = anciennes.size();
    c.apres = nouvelles.size();
    const QList<Commune> retirees = difference(anciennes, nouvelles);
    const QList<Commune> ajoutees = difference(nouvelles, anciennes);
    QHash<QString, qsizetype> nombreRetirees, nombreAjoutees;
    for (const Commune &r : retirees)
        ++nombreRetirees[place(r)];
    QHash<QString, Commune> ajouteeSeule;
    for (const Commune &a : ajoutees) {
        ++nombreAjoutees[place(a)];
        ajouteeSeule.insert(place(a), a);
    }
    const auto seule = [&](const QString &p) { return nombreRetirees.value(p) == 1 && nombreAjoutees.value(p) == 1; };
    QHash<QString, bool> renommee;
    for (const Commune &r : retirees) {
        if (seule(place(r))) {
            c.renommees.append({r, ajouteeSeule.value(place(r))});
            renommee.insert(place(r), true);
        } else {
            c.retirees.append(r);
        }
    }
    for (const Commune &a : ajoutees)
        if (!renommee.contains(place(a)))
            c.ajoutees.append(a);
    return c;
}

QString texteChangements(const Changements &changements, qsizetype premieres)
{
    QStringList lignes;
    lignes << u"Lignes : %1 avant, %2 après."_s.arg(nombre(changements.avant), nombre(changements.apres));
    const auto partie = [&](qsizetype n, const QString &participe, const auto &texte) {
        lignes << compte(n, participe) + (n > 0 ? u" :"_s : u"."_s);
        for (qsizetype i = 0; i < n && i < premieres; ++i)
            lignes << u"  "_s + texte(i);
        if (n > premieres)
            lignes << u"  … et %1 de plus"_s.arg(nombre(n - premieres));
    };
    partie(changements.ajoutees.size(), u"ajoutée"_s, [&](qsizetype i) { return texteLigne(changements.ajoutees[i]); });
    partie(changements.retirees.size(), u"retirée"_s, [&](qsizetype i) { return texteLigne(changements.retirees[i]); });
    partie(changements.renommees.size(), u"renommée"_s,
           [&](qsizetype i) { return texteRenommee(changements.renommees[i]); });
    return lignes.join(u'\n') + u'\n';
}

} // namespace dravin
