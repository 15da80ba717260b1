/*
 * Keeps settings in a hash in memory, one entry per application, section and key joined into a
 * single string. Reads, writes and removals build that string the same way, so they meet on the
 * same entry; only the last two consult `refus` and add to the journal.
 */
#include "settings_store.h"

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// The platform's stores ignore letter case in names.
QString adresse(const QString &application, const QString &section, const QString &cle)
{
    // The line break keeps "A/B" + "C" apart from "A" + "B/C", which a slash would merge.
    return (application + u'\n' + section + u'\n' + cle).toCaseFolded();
}

} // namespace

talvanie::Resultat<Reglage> MagasinMemoire::lire(const QString &application, const QString &section, const QString &cle,
                                                 const QString &defaut) const
{
    const auto it = m_valeurs.constFind(adresse(application, section, cle));
    if (it == m_valeurs.cend())
        return Reglage{.valeur = defaut, .tenue = false};
    return Reglage{.valeur = *it, .tenue = true};
}

talvanie::Resultat<talvanie::Fait> MagasinMemoire::ecrire(const QString &application, const QString &section,
                                                          const QString &cle, const QString &valeur)
{
    // Tested first, so a refused write leaves no journal line either.
    if (refus)
        return *refus;
    m_valeurs.insert(adresse(application, section, cle), valeur);
    // Names are logged in the caller's letter case, not folded as in the hash.
    journal.append(application + u'/' + section + u'/' + cle + u'=' + valeur);
    return talvanie::Fait{};
}

talvanie::Resultat<talvanie::Fait> MagasinMemoire::effacer(const QString &application, const QString &section,
                                                           const QString &cle)
{
    if (refus)
        return *refus;
    m_valeurs.remove(adresse(application, section, cle));
    // Logged even when the key was absent and nothing was removed.
    journal.append(application + u'/' + section + u'/' + cle);
    return talvanie::Fait{};
}

} // namespace dravin
