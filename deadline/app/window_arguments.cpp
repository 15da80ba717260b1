#include "window_arguments.h"

#include "options.h"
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
    bool donne = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.isEmpty())
            continue;
        const talvanie::Option option = talvanie::lireOption(a);
        if (option.nom != optionCalendrier)
            return refus(u"Argument inconnu : "_s + cite(a) + u" (delai ne connaît que "_s + optionCalendrier
                         + u" NOM)"_s);
        // As delai-cli: given twice, the option is refused, not overridden.
        if (donne)
            return refus(u"L'option "_s + optionCalendrier + u" est donnée deux fois"_s);
        donne = true;
        const std::optional<QString> valeur = talvanie::valeurOption(option.valeur, arguments, i);
        if (!valeur)
            return refus(talvanie::texteValeurManquante(a, arguments, i));
        const QString &nom = *valeur;
        const std::optional<Calendrier> c = lireCalendrier(nom);
        if (!c)
            return refus(u"Calendrier inconnu : "_s + cite(nom));
        calendrier = *c;
    }
    return calendrier;
}

} // namespace delai
