#include "data_sources.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

QString texteSource(const Source &s)
{
    QString texte = s.donnees.isEmpty() ? s.paquet : s.donnees;
    if (!s.millesime.isEmpty())
        texte += u", millésime "_s + s.millesime;
    QString paquet = s.paquet;
    if (!s.version.isEmpty())
        paquet += u' ' + s.version;
    if (!s.licence.isEmpty())
        paquet += u", "_s + s.licence;
    return texte + u" ("_s + paquet + u')';
}

} // namespace

QString texteDonnees(const talvanie::Resultat<QList<Source>> &sources)
{
    if (!sources)
        return u"Données : sources et millésime illisibles. %1"_s.arg(sources.erreur().message);
    if (sources->isEmpty())
        return u"Données : sources et millésime inconnus, la base ne les nomme pas."_s;
    if (sources->size() == 1)
        return u"Données : "_s + texteSource(sources->front());
    QStringList lignes{u"Données :"_s};
    for (const Source &s : *sources)
        lignes << u"– "_s + texteSource(s);
    return lignes.join(u'\n');
}

} // namespace dravin
