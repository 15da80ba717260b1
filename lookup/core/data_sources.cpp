#include "data_sources.h"

#include <QStringList>

#include <iterator>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// "a", "a et b", "a, b et c".
QString enListe(const QStringList &termes)
{
    if (termes.size() <= 1)
        return termes.value(0);
    return termes.first(termes.size() - 1).join(u", "_s) + u" et "_s + termes.last();
}

// One line for sources of one package that differ only by their version
// and vintage (the vintages of earlier years, one after the other).
QString texteSources(QList<Source>::const_iterator premiere, QList<Source>::const_iterator fin)
{
    QStringList millesimes, versions;
    for (auto s = premiere; s != fin; ++s) {
        if (!s->millesime.isEmpty())
            millesimes << s->millesime;
        if (!s->version.isEmpty())
            versions << s->version;
    }
    QString texte = premiere->donnees.isEmpty() ? premiere->paquet : premiere->donnees;
    if (!millesimes.isEmpty())
        texte += (millesimes.size() > 1 ? u", millésimes "_s : u", millésime "_s) + enListe(millesimes);
    QString paquet = premiere->paquet;
    if (!versions.isEmpty())
        paquet += u' ' + enListe(versions);
    if (!premiere->licence.isEmpty())
        paquet += u", "_s + premiere->licence;
    return texte + u" ("_s + paquet + u')';
}

bool memeSource(const Source &a, const Source &b)
{
    return a.paquet == b.paquet && a.donnees == b.donnees && a.licence == b.licence && !a.millesime.isEmpty()
        && !b.millesime.isEmpty();
}

// A base made from a database under the ODbL is a derived database, which
// that licence (its share-alike clause) publishes under the same terms.
bool partageALIdentique(const Source &s) { return s.licence.startsWith(u"ODbL"_s); }

} // namespace

QString texteDonnees(const talvanie::Resultat<QList<Source>> &sources)
{
    if (!sources)
        return u"Données : sources et millésime illisibles. %1"_s.arg(sources.erreur().message);
    if (sources->isEmpty())
        return u"Données : sources et millésime inconnus, la base ne les nomme pas."_s;
    // The current vintage stands alone, first; the earlier ones, which follow
    // the other packages, make one line.
    QStringList lignes;
    for (auto s = sources->cbegin(); s != sources->cend();) {
        auto fin = std::next(s);
        if (s != sources->cbegin()) {
            while (fin != sources->cend() && memeSource(*s, *fin))
                ++fin;
        }
        lignes << texteSources(s, fin);
        s = fin;
    }
    QStringList derivee;
    for (const Source &s : *sources) {
        if (partageALIdentique(s))
            derivee << u"Base de données dérivée de « %1 », publiée sous la même licence."_s.arg(
                s.donnees.isEmpty() ? s.paquet : s.donnees);
    }
    derivee.removeDuplicates();
    const QString texte = lignes.size() == 1 ? u"Données : "_s + lignes.first()
                                             : u"Données :\n– "_s + lignes.join(u"\n– "_s);
    return derivee.isEmpty() ? texte : texte + u'\n' + derivee.join(u'\n');
}

} // namespace dravin
