#include "window_arguments.h"

#include "wording.h"

using namespace Qt::StringLiterals;

namespace delai {

namespace {

const QString optionCalendrier = u"--calendrier"_s;

talvanie::Erreur refus(const QString &debut)
{
    return {debut + u". Calendriers connus : "_s + listeDesNoms(nomsCalendrier) + u'.'};
}

} // namespace

talvanie::Resultat<Calendrier> lireArgumentsFenetre(const QStringList &arguments)
{
    Calendrier calendrier = Calendrier::National;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.isEmpty())
            continue;
        QString nom;
        if (a == optionCalendrier) {
            if (i + 1 == arguments.size())
                return refus(u"Valeur manquante après "_s + cite(a));
            nom = arguments.at(++i);
        } else if (a.startsWith(optionCalendrier + u'=')) {
            nom = a.mid(optionCalendrier.size() + 1);
        } else {
            return refus(u"Argument inconnu : "_s + cite(a) + u" (delai ne connaît que "_s + optionCalendrier
                         + u" NOM)"_s);
        }
        const std::optional<Calendrier> c = lireCalendrier(nom);
        if (!c)
            return refus(u"Calendrier inconnu : "_s + cite(nom));
        calendrier = *c;
    }
    return calendrier;
}

} // namespace delai
