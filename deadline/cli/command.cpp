#include "command.h"

#include "checks.h"
#include "dates.h"
#include "holidays.h"
#include "talvanie_version.h"
#include "walk.h"
#include "wording.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

constexpr int dureeMax = 9999;

QString usage()
{
    return uR"(Usage :
  delai-cli [--type T] [--dernier T] [--detail] DEBUT DUREE
  delai-cli [--type T] [--dernier T] [--detail] --inverse DEBUT FIN
  delai-cli --jour DATE
  delai-cli --paques ANNEE
  delai-cli --help | --version

Calcule la date d'échéance d'un délai de DUREE jours (nombre entier de 0 à
9999) compté à partir du lendemain de DEBUT, selon les jours fériés français.
Affiche la date d'échéance, une tabulation et la date en toutes lettres.

Options :
  --type T       jours comptés : calendaires (par défaut), ouvres ou ouvrables
  --dernier T    jours admis comme dernier jour : calendaires, ouvres (par
                 défaut) ou ouvrables
  --detail       liste ensuite chaque jour parcouru : le compte (vide si le
                 jour ne compte pas), la marque du jour et la date en toutes
                 lettres, séparés par des tabulations
  --inverse      affiche le nombre de jours de DEBUT à FIN (%1 jours d'écart
                 au plus)
  --jour DATE    affiche la marque du jour (F férié ou dimanche, N samedi,
                 espace jour ouvré), le nom du jour férié et la date en toutes
                 lettres
  --paques ANNEE affiche la date du dimanche de Pâques (ANNEE de 1 à 9999)

Dates : 5/3/2003, 05-03-2003, 5.3.03, 5/3 (année en cours), 1er mars 2003.
Codes de sortie : 0 réussite, 1 calcul impossible, 2 argument invalide.
)"_s.arg(ecartMaxInverse);
}

std::optional<Regle> lireRegle(QStringView texte)
{
    if (texte == u"calendaires")
        return Regle::Calendaires;
    if (texte == u"ouvres")
        return Regle::Ouvres;
    if (texte == u"ouvrables")
        return Regle::Ouvrables;
    return std::nullopt;
}

// Digits only, from `min` to `max`; "007" is 7.
std::optional<int> lireEntier(QStringView texte, int min, int max)
{
    if (texte.isEmpty())
        return std::nullopt;
    int v = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
        if (v > max)
            return std::nullopt;
    }
    if (v < min)
        return std::nullopt;
    return v;
}

QString cite(const QString &argument) { return u"« "_s + argument + u" »"_s; }

struct Execution {
    Sortie s;
    QString sortie, erreur;

    Sortie fin(int code)
    {
        s.code = code;
        s.sortie = sortie.toUtf8();
        s.erreur = erreur.toUtf8();
        return s;
    }
    Sortie refus(const QString &message)
    {
        erreur += message + u"\nAide : delai-cli --help\n"_s;
        return fin(ArgumentInvalide);
    }
    Sortie impossible(const QString &message)
    {
        erreur += message + u'\n';
        return fin(CalculImpossible);
    }
    void lignes(const QStringList &l)
    {
        for (const QString &ligne : l)
            sortie += ligne + u'\n';
    }
};

} // namespace

Sortie executer(const QStringList &arguments, QDate aujourdhui)
{
    Execution x;

    Regle type = Regle::Calendaires;
    Regle dernier = Regle::Ouvres;
    bool detail = false, inverse = false, reglesDonnees = false;
    std::optional<QString> jour, paques;
    QStringList positions;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!a.startsWith(u"--") && a != u"-h") {
            positions.append(a);
            continue;
        }
        if (a == u"--") { // what follows is never an option
            positions.append(arguments.mid(i + 1));
            break;
        }
        if (a == u"--help" || a == u"-h") {
            x.sortie = usage();
            return x.fin(Reussi);
        }
        if (a == u"--version") {
            x.sortie = u"delai-cli " TALVANIE_VERSION_TEXT "\n"_s;
            return x.fin(Reussi);
        }
        if (a == u"--detail") {
            detail = true;
            continue;
        }
        if (a == u"--inverse") {
            inverse = true;
            continue;
        }
        // Options with a value: "--type ouvres" or "--type=ouvres".
        const qsizetype egal = a.indexOf(u'=');
        const QString nom = egal < 0 ? a : a.left(egal);
        if (nom != u"--type" && nom != u"--dernier" && nom != u"--jour" && nom != u"--paques")
            return x.refus(u"Option inconnue : "_s + cite(a));
        QString valeur;
        if (egal >= 0) {
            valeur = a.mid(egal + 1);
        } else if (i + 1 < arguments.size()) {
            valeur = arguments.at(++i);
        } else {
            return x.refus(u"Valeur manquante après "_s + cite(a));
        }
        if (nom == u"--jour") {
            jour = valeur;
        } else if (nom == u"--paques") {
            paques = valeur;
        } else {
            const std::optional<Regle> r = lireRegle(valeur);
            if (!r)
                return x.refus(u"Type de jours inconnu pour "_s + nom + u" : "_s + cite(valeur)
                               + u" (calendaires, ouvres ou ouvrables)"_s);
            (nom == u"--type" ? type : dernier) = *r;
            reglesDonnees = true;
        }
    }

    // --jour and --paques stand alone.
    if (jour || paques) {
        if ((jour && paques) || inverse || detail || reglesDonnees || !positions.isEmpty())
            return x.refus(u"Les options --jour et --paques s'emploient seules"_s);
        if (paques) {
            const std::optional<int> annee = lireEntier(*paques, anneeMin, anneeMax);
            if (!annee)
                return x.refus(u"Année invalide : "_s + cite(*paques) + u" (nombre entier de 1 à 9999)"_s);
            x.sortie = dateCourte(jourdepaque(QDate(*annee, 1, 1))) + u'\n';
            return x.fin(Reussi);
        }
        const std::optional<QDate> date = lireDate(*jour, aujourdhui);
        if (!date)
            return x.refus(u"Date illisible : "_s + cite(*jour));
        x.sortie = QString(marquejour(*date)) + u'\t' + isferie(*date) + u'\t' + convertdate(3, *date) + u'\n';
        return x.fin(Reussi);
    }

    const QString attendu = inverse ? u"FIN"_s : u"DUREE"_s;
    if (positions.isEmpty())
        return x.refus(u"Argument manquant : DEBUT"_s);
    if (positions.size() == 1)
        return x.refus(u"Argument manquant : "_s + attendu);
    if (positions.size() > 2)
        return x.refus(u"Argument en trop : "_s + cite(positions.at(2)));

    const std::optional<QDate> debut = lireDate(positions.at(0), aujourdhui);
    if (!debut)
        return x.refus(u"Date illisible : "_s + cite(positions.at(0)));

    Borne borne;
    if (inverse) {
        const std::optional<QDate> fin = lireDate(positions.at(1), aujourdhui);
        if (!fin)
            return x.refus(u"Date illisible : "_s + cite(positions.at(1)));
        if (const Verdict v = verifierEcart(*debut, *fin); !v.accepte())
            return x.impossible(v.texteCli);
        borne = *fin;
    } else {
        const std::optional<int> duree = lireEntier(positions.at(1), 0, dureeMax);
        if (!duree)
            return x.refus(u"Durée invalide : "_s + cite(positions.at(1)) + u" (nombre entier de 0 à 9999)"_s);
        borne = *duree;
    }

    const ResultatParcours r = parcoursdelai(*debut, type, dernier, borne, detail);
    if (const Verdict v = verifierParcours(r.issue); !v.accepte())
        return x.impossible(v.texteCli);
    if (inverse)
        x.sortie = QString::number(r.compte) + u'\n';
    else
        x.sortie = dateCourte(r.dernierJour) + u'\t' + convertdate(3, r.dernierJour) + u'\n';
    x.lignes(r.lignes);
    return x.fin(Reussi);
}

} // namespace delai
