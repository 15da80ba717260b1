#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "result.h"

// The per-user store in which the host keeps its settings, addressed by
// application, section and key; values are text. These tools read, write and
// remove keys one at a time; they remove only a key they wrote themselves
// and must take back. An error is a French sentence naming the store and
// what is wrong with it.
namespace dravin {

// The application under which the host keeps its settings, and its tools
// theirs: the host folder, the tools bar.
inline const QString applicationHote = QStringLiteral("TALVANIE");

// What a read gives when the store could be read: the value held, or the
// default when the key is absent.
struct Reglage {
    QString valeur;
    bool tenue = false; // the store holds the key (an empty value counts as held)
    friend bool operator==(const Reglage &, const Reglage &) = default;
};

class MagasinReglages
{
public:
    virtual ~MagasinReglages() = default;
    virtual talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                             const QString &defaut) const = 0;
    virtual talvanie::Resultat<talvanie::Fait> ecrire(const QString &application, const QString &section,
                                                      const QString &cle, const QString &valeur) = 0;
    // Removes the key: a read then gives the default again. A key that is
    // not there is no error. A section left with nothing in it goes too, so
    // that a key written and then removed leaves the store as it was.
    virtual talvanie::Resultat<talvanie::Fait> effacer(const QString &application, const QString &section,
                                                       const QString &cle) = 0;
};

// The platform's store: on Windows the registry under
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>;
// elsewhere the file <application>.ini in ${XDG_CONFIG_HOME:-$HOME/.config}
// (see MagasinIni). XDG_CONFIG_HOME is read when the store is made.
std::unique_ptr<MagasinReglages> magasinDuSysteme();

// One INI file per application in `dossier`: [SECTION] lines, KEY=value lines,
// UTF-8, ';' and '#' comment lines. Names match without regard to letter case,
// the first one wins. A value is the text after the first '=' without the
// spaces and tabs around it, then without one pair of enclosing double quotes;
// a value that would lose blanks or quotes that way is written between quotes.
// A write changes or adds one line and keeps every other byte of the file; the
// file is replaced whole or not at all. Names and values that cannot stand on
// one INI line (line breaks, a '=' in a key, a ']' in a section) are refused.
// The first write makes the folder when it is missing, open to its owner
// alone (0700, as the XDG rule asks). A removal takes out the key's line, and
// the section's line when no other line is left in the section (and no later
// section of the same name would then be read in its place). An error names
// the file and what is wrong with it: a link to nothing, a read-only file,
// disk or folder...
class MagasinIni final : public MagasinReglages
{
public:
    explicit MagasinIni(QString dossier);
    // ${XDG_CONFIG_HOME:-$HOME/.config}, read now (a relative XDG_CONFIG_HOME is ignored).
    static QString dossierParDefaut();
    QString cheminFichier(const QString &application) const;

    talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                     const QString &defaut) const override;
    talvanie::Resultat<talvanie::Fait> ecrire(const QString &application, const QString &section, const QString &cle,
                                              const QString &valeur) override;
    talvanie::Resultat<talvanie::Fait> effacer(const QString &application, const QString &section,
                                               const QString &cle) override;

private:
    talvanie::Resultat<talvanie::Fait> remplacer(const QString &chemin, const QByteArray &nouveau,
                                                 const QString &echec) const;

    QString m_dossier;
};

// A store kept in memory, for tests and trials. Names match without regard to
// letter case, as in the platform's stores. `refus`, when set, is the error
// that every write and removal answers (the key is then left as it was).
class MagasinMemoire final : public MagasinReglages
{
public:
    talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                     const QString &defaut) const override;
    talvanie::Resultat<talvanie::Fait> ecrire(const QString &application, const QString &section, const QString &cle,
                                              const QString &valeur) override;
    talvanie::Resultat<talvanie::Fait> effacer(const QString &application, const QString &section,
                                               const QString &cle) override;

    std::optional<talvanie::Erreur> refus;
    // Every write, in order, as "application/section/key=value", and every
    // removal as "application/section/key" alone.
    QStringList journal;

private:
    QHash<QString, QString> m_valeurs;
};

} // namespace dravin
