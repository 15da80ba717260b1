#include "command.h"

#include "checks.h"
#include "dates.h"
#include "deadline.h"
#include "enum_names.h"
#include "export_ics.h"
#include "export_json.h"
#include "holidays.h"
#include "options.h"
#include "regional_calendars.h"
#include "talvanie_version.h"
#include "walk.h"
#include "wording.h"

#include <array>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

// The words of `texte` after `tete`, in lines of at most 78 characters, the
// lines after the first indented to the column of the options' texts.
QString enLignes(const QString &tete, const QString &texte)
{
    constexpr qsizetype largeur = 78;
    const QString retrait(17, u' ');
    QString lignes, ligne = tete;
    for (const QString &mot : texte.split(u' ', Qt::SkipEmptyParts)) {
        if (ligne.size() + 1 + mot.size() > largeur) {
            lignes += ligne + u'\n';
            ligne = retrait + mot;
        } else {
            ligne += u' ' + mot;
        }
    }
    return lignes + ligne;
}

// The help of --calendrier, its names taken from the table of calendars.
QString aideCalendrier()
{
    QString noms = listeDesNoms(nomsCalendrier);
    const QString national = nomCalendrier(Calendrier::National);
    if (noms.startsWith(national))
        noms.insert(national.size(), u" (par défaut)"_s);
    return enLignes(u"  --calendrier C"_s,
                    u"jours fériés régionaux en plus des nationaux : "_s + noms
                        + u" ; ces jours sont marqués F et comptent comme fériés ; un jour douteux, sur lequel les "
                          u"textes ne s'accordent pas (--calendriers les nomme), est compté comme un jour "
                          u"ordinaire, n'allonge aucun délai et est signalé par une ligne « Jour douteux » ; à rebours "
                          u"(--avant), il est "
                          u"compté comme un jour férié, qui ne peut qu'avancer l'échéance"_s);
}

QString usage()
{
    return uR"(Usage :
  delai-cli [--type T] [--dernier T] [--detail] DEBUT DUREE
            [--calendrier C] [--distance D] [--format F]
            [--avant | --franc] [--objet TEXTE] [--rappel N]
  delai-cli [--type T] [--dernier T] [--detail] --inverse DEBUT FIN
            [--calendrier C] [--format F]
  delai-cli --jour DATE [--calendrier C] [--format F]
  delai-cli --paques ANNEE [--format F]
  delai-cli --calendriers [--format F]
  delai-cli --help | --version

Calcule la date d'échéance d'un délai de DUREE compté à partir du lendemain de
DEBUT, selon les jours fériés français. Affiche la date d'échéance, une
tabulation et la date en toutes lettres.

DUREE : un nombre de jours de 0 à %2 (« 7 »), ou de mois ou d'années de 0 à
%3 (« 1 mois », « 1m », « 1 an », « 2 ans », « 2a »), ou des années, des mois
et des jours ensemble, les plus grandes unités d'abord, chacune une fois
(« 1 mois et 15 jours », « 1 mois 15 jours », « 1m15j », « 1 an et 2 mois »,
« 1 an, 2 mois et 3 jours »), en un ou plusieurs arguments. Les unités sont
jours, mois et ans ou années (j, m, a). Le nombre s'écrit à la française ; un
nombre de jours s'arrondit à l'entier le plus proche, une demie allant au
nombre pair (« 1,5 » donne 2, « 2,5 » donne 2) ; les mois et les années sont
entiers (« 1,5 mois » est refusé).
Un délai en mois ou en années expire le jour de même quantième du mois
atteint, ou le dernier jour de ce mois s'il n'a pas ce quantième (31/01/2023
et 1 mois : 28/02/2023 ; 29/02/2024 et 1 an : 28/02/2025), puis la règle du
dernier jour s'applique comme pour un délai en jours (code de procédure
civile, art. 641 et 642). Un délai en mois et en jours compte d'abord les
mois, puis les jours à partir du jour que les mois atteignent (art. 641),
puis la règle du dernier jour ; des années et des mois ensemble font autant
de mois comptés de DEBUT (« 1 an et 2 mois » : 14 mois).

Options :
  --type T       jours comptés : calendaires (par défaut), ouvres ou
                 ouvrables ; pour un délai en mois et en jours, les jours
                 seuls ; refusé pour un délai en mois ou en années sans jours,
                 qui ne compte pas de jours
  --dernier T    jours admis comme dernier jour : calendaires, ouvres (par
                 défaut) ou ouvrables
                 (T s'écrit avec ou sans accents, en minuscules ou en
                 majuscules : ouvrés, OUVRES)
%6
  --calendriers  liste les calendriers et les jours fériés qu'ils ajoutent
  --distance D   délai augmenté pour une partie qui demeure loin : aucune (par
                 défaut), outre-mer (un mois de plus) ou etranger (deux mois)
                 (code de procédure civile, art. 643 et 644) ; les mois sont
                 comptés d'abord, puis les jours, puis la règle du dernier jour
  --detail       liste ensuite chaque jour parcouru : le compte (vide si le
                 jour ne compte pas), la marque du jour et la date en toutes
                 lettres, séparés par des tabulations ; pour un délai en mois
                 ou en années, le jour atteint et ceux que la règle du dernier
                 jour parcourt, le compte vide
  --format F     texte (par défaut), json (un objet JSON pour les programmes)
                 ou ics (un fichier iCalendar où l'échéance est un événement
                 d'une journée, pour un agenda ; pour DEBUT DUREE seulement)
  --avant        compte DUREE à rebours depuis DEBUT, le jour d'un événement
                 (« au moins huit jours avant l'audience ») ; un tel délai est
                 franc : ni le jour de l'événement ni le jour atteint ne
                 comptent (Cass. 2e civ., 20 octobre 2005, n° 04-10.138) ;
                 l'échéance est la veille du jour atteint ou, si --dernier ne
                 l'admet pas, le jour admis qui la précède, jamais un jour
                 après : l'art. 642 ne s'y applique pas (Cass. 2e civ.,
                 4 février 1998, n° 96-13.391). Les mois se retirent d'abord
                 (même quantième, ou dernier jour du mois qui ne l'a pas :
                 31/03/2025 moins 1 mois donne 28/02/2025), puis les jours ;
                 --type dit quels jours comptent en remontant (avec ouvres,
                 DUREE jours ouvrés entiers séparent l'acte de l'événement),
                 --dernier quels jours peuvent être l'échéance ; --distance
                 ajoute ses mois (délais de comparution, art. 643). La sortie
                 texte le rappelle en deuxième ligne
  --franc        délai franc : l'acte se fait encore le lendemain du dernier
                 jour du délai, puis la règle du dernier jour s'applique
                 (art. 642) ; la sortie texte le rappelle en deuxième ligne.
                 Les délais de la procédure civile ne sont plus francs depuis
                 le décret du 28 août 1972 ; le délai de recours de deux mois
                 devant le juge administratif l'est (code de justice
                 administrative, art. R. 421-1 ; Conseil d'État, 29 décembre
                 2006, n° 289818). --avant et --franc ne vont pas ensemble,
                 ni avec --inverse
  --objet TEXTE  nomme l'échéance : « Appel » donne l'objet du JSON et, dans
                 le fichier iCalendar, « Appel : échéance lundi ... » et la
                 description ; la sortie texte ne change pas. TEXTE a de 1 à
                 %7 caractères, sans les blancs de ses bouts ; tabulations et
                 retours à la ligne sont admis, les autres caractères de
                 contrôle refusés
  --rappel N     une alarme du fichier iCalendar N jours avant l'échéance
                 (N entier de 1 à %8) ; le JSON la donne (rappel), la sortie
                 texte ne change pas
  --inverse      affiche le nombre de jours comptés du lendemain de DEBUT
                 jusqu'au premier jour admis comme dernier jour (--dernier)
                 le jour FIN ou après : le compte va au-delà de FIN quand FIN
                 n'est pas admis (%1 jours d'écart au plus entre DEBUT et FIN)
  --jour DATE    affiche la marque du jour (F férié ou dimanche, N samedi,
                 espace jour ouvré), le nom du jour férié et la date en toutes
                 lettres
  --paques ANNEE affiche la date du dimanche de Pâques (ANNEE de %4 à %5)

Dates : 5/3/2003, 05-03-2003, 5.3.03, 5/3 (année en cours), 1er mars 2003.
Une année de deux chiffres est de 2000 à 2029 pour 00 à 29, de 1930 à 1999
pour 30 à 99 : 5/3/03 est en 2003, 5/3/45 en 1945.
Chaque option se donne une fois au plus. Une valeur qui commence par -- se
donne après un signe égal : --objet=--urgent.
Une sortie qu'on ne peut pas écrire (disque plein) finit par un message et le
code 1.
Codes de sortie : 0 réussite, 1 calcul impossible, 2 argument invalide.
)"_s.arg(ecartMaxInverse)
        .arg(joursMax)
        .arg(moisOuAnsMax)
        .arg(anneeMin)
        .arg(anneeMax)
        .arg(aideCalendrier())
        .arg(objetMax)
        .arg(rappelMax);
}

enum class Format : std::uint8_t { Texte, Json, Ics };

constexpr std::array<NomEnum<Format>, 3> nomsFormat{{
    {Format::Texte, u"texte"},
    {Format::Json, u"json"},
    {Format::Ics, u"ics"},
}};
static_assert(nomsLisibles(nomsFormat));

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

// An option begins with a dash; a dash before a digit or a comma, spaces
// between or not ("-1", "- 1"), begins a negative number, and a dash alone is
// an argument.
bool estOption(const QString &a)
{
    if (a.size() < 2 || a.at(0) != u'-')
        return false;
    qsizetype i = 1;
    while (i < a.size() && a.at(i) == u' ')
        ++i;
    if (i == a.size())
        return true;
    const QChar c = a.at(i);
    return !(c >= u'0' && c <= u'9') && c != u',';
}

// Why DUREE is refused, in the parentheses after "Durée invalide : « … »".
QString raisonDuree(const talvanie::Resultat<Duree, DureeRefusee> &lue)
{
    const auto bornes = [] {
        return u"nombre de jours de 0 à %1, de mois ou d'années de 0 à %2"_s.arg(joursMax).arg(moisOuAnsMax);
    };
    if (lue) {
        if (!moisOuAnsAdmis(*lue))
            return u"nombre de 0 à %1 pour un délai en mois ou en années"_s.arg(moisOuAnsMax);
        return bornes();
    }
    switch (lue.erreur().defaut) {
    case DefautDuree::Illisible: return bornes();
    case DefautDuree::UniteInconnue:
        return u"unité inconnue : "_s + cite(lue.erreur().mot) + u" ; "_s + listeDesNoms(nomsUnite);
    case DefautDuree::Fraction: return u"les mois et les années se comptent en nombres entiers"_s;
    case DefautDuree::Ordre: return u"les années d'abord, puis les mois, puis les jours, chacun une fois"_s;
    }
    return bornes();
}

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
    Sortie octets(const QByteArray &contenu)
    {
        s.code = talvanie::Reussi;
        s.sortie = contenu;
        return s;
    }
    Sortie refus(const QString &message)
    {
        erreur += talvanie::texteRefus(nomProgramme, message);
        return fin(talvanie::Usage);
    }
    Sortie impossible(const QString &message)
    {
        erreur += talvanie::texteEchec(nomProgramme, message);
        return fin(talvanie::Echec);
    }
    // A line for each doubtful day walked.
    void douteux(const QList<QDate> &jours, Calendrier calendrier, LectureDouteux lecture = LectureDouteux::Ordinaire)
    {
        for (QDate d : jours)
            sortie += ligneDouteux(d, calendrier, lecture) + u'\n';
    }
    void detail(const QList<JourParcouru> &jours)
    {
        for (const JourParcouru &j : jours)
            sortie += ligneDetail(j) + u'\n';
    }
};

} // namespace

Sortie executer(const QStringList &arguments, QDate aujourdhui)
{
    return executer(arguments, aujourdhui, QDateTime::currentDateTimeUtc());
}

Sortie executer(const QStringList &arguments, QDate aujourdhui, const QDateTime &maintenant)
{
    Execution x;

    Regle type = Regle::Calendaires;
    Regle dernier = Regle::Ouvres;
    Calendrier calendrier = Calendrier::National;
    Distance distance = Distance::Aucune;
    Format format = Format::Texte;
    bool detail = false, inverse = false, calendriers = false, avant = false, franc = false;
    std::optional<QString> objet;
    std::optional<int> rappel;
    bool typeDonne = false, dernierDonne = false, calendrierDonne = false, distanceDonnee = false;
    std::optional<QString> jour, paques;
    QStringList positions;
    QStringList donnees; // the options met, each refused the second time
    const auto deuxFois = [&donnees](const QString &nom) {
        if (donnees.contains(nom))
            return true;
        donnees.append(nom);
        return false;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!estOption(a)) {
            positions.append(a);
            continue;
        }
        if (a == u"--") { // what follows is never an option
            positions.append(arguments.mid(i + 1));
            break;
        }
        if (a == u"--help" || a == u"-h" || a == u"--version") {
            // They answer at once, whatever else is given, but once: -h is
            // --help by another name.
            const QString nom = a == u"--version" ? a : u"--help"_s;
            for (qsizetype k = i + 1; k < arguments.size() && arguments.at(k) != u"--"; ++k) {
                const QString &b = arguments.at(k);
                if (b == nom || (nom == u"--help" && b == u"-h"))
                    return x.refus(u"L'option "_s + nom + u" est donnée deux fois"_s);
            }
            x.sortie = nom == u"--help" ? usage() : nomProgramme.toString() + u" " TALVANIE_VERSION_TEXT "\n"_s;
            return x.fin(talvanie::Reussi);
        }
        if (a == u"--detail" || a == u"--inverse" || a == u"--calendriers" || a == u"--avant" || a == u"--franc") {
            if (deuxFois(a))
                return x.refus(u"L'option "_s + a + u" est donnée deux fois"_s);
            (a == u"--detail"        ? detail
                 : a == u"--inverse" ? inverse
                 : a == u"--avant"   ? avant
                 : a == u"--franc"   ? franc
                                     : calendriers) = true;
            continue;
        }
        // Options with a value: "--type ouvres" or "--type=ouvres".
        const talvanie::Option option = talvanie::lireOption(a);
        const QString &nom = option.nom;
        static const QStringList avecValeur = {u"--type"_s,   u"--dernier"_s,    u"--jour"_s,
                                               u"--paques"_s, u"--calendrier"_s, u"--distance"_s,
                                               u"--format"_s, u"--objet"_s,      u"--rappel"_s};
        if (!avecValeur.contains(nom))
            return x.refus(u"Option inconnue : "_s + cite(a));
        if (deuxFois(nom))
            return x.refus(u"L'option "_s + nom + u" est donnée deux fois"_s);
        const std::optional<QString> lue = talvanie::valeurOption(option.valeur, arguments, i);
        if (!lue)
            return x.refus(talvanie::texteValeurManquante(a, arguments, i));
        const QString &valeur = *lue;
        if (const std::optional<QString> illisible = talvanie::refusValeurIllisible(nom, valeur))
            return x.refus(*illisible);
        if (nom == u"--jour") {
            jour = valeur;
        } else if (nom == u"--objet") {
            talvanie::Resultat<QString> o = lireObjet(valeur);
            if (!o)
                return x.refus(o.erreur().message);
            objet = std::move(*o);
        } else if (nom == u"--rappel") {
            rappel = lireEntier(valeur.trimmed(), 1, rappelMax);
            if (!rappel)
                return x.refus(u"Rappel invalide : "_s + cite(valeur)
                               + u" (nombre entier de jours de 1 à %1 avant l'échéance)"_s.arg(rappelMax));
        } else if (nom == u"--paques") {
            paques = valeur;
        } else if (nom == u"--calendrier") {
            const std::optional<Calendrier> c = lireCalendrier(valeur);
            if (!c)
                return x.refus(u"Calendrier inconnu : "_s + cite(valeur) + u" (voir delai-cli --calendriers)"_s);
            calendrier = *c;
            calendrierDonne = true;
        } else if (nom == u"--distance") {
            const std::optional<Distance> d = lireDistance(valeur);
            if (!d)
                return x.refus(u"Distance inconnue : "_s + cite(valeur) + u" ("_s + listeDesNoms(nomsDistance) + u')');
            distance = *d;
            distanceDonnee = true;
        } else if (nom == u"--format") {
            const std::optional<Format> f = lireNom(nomsFormat, valeur, sansLongueurMax);
            if (!f)
                return x.refus(u"Format inconnu : "_s + cite(valeur) + u" ("_s + listeDesNoms(nomsFormat) + u')');
            format = *f;
        } else {
            const std::optional<Regle> r = lireRegle(valeur);
            if (!r)
                return x.refus(u"Type de jours inconnu pour "_s + nom + u" : "_s + cite(valeur) + u" ("_s
                               + listeDesNoms(nomsRegle) + u')');
            (nom == u"--type" ? type : dernier) = *r;
            (nom == u"--type" ? typeDonne : dernierDonne) = true;
        }
    }

    if (format == Format::Ics && (calendriers || jour || paques || inverse))
        return x.refus(u"Le format ics ne s'emploie que pour une échéance : DEBUT DUREE"_s);

    // What names a deadline, or counts it otherwise, goes with DEBUT DUREE only.
    const bool pourEcheance = avant || franc || objet || rappel;

    // --calendriers stands alone.
    if (calendriers) {
        if (jour || paques || inverse || detail || typeDonne || dernierDonne || calendrierDonne || distanceDonnee
            || pourEcheance || !positions.isEmpty())
            return x.refus(u"L'option --calendriers s'emploie seule"_s);
        if (format == Format::Json)
            return x.octets(jsonCalendriers());
        for (Calendrier c : tousLesCalendriers)
            x.sortie += nomCalendrier(c) + u'\t' + (c == Calendrier::National ? joursNationaux() : joursEnPlus(c))
                + u'\n';
        return x.fin(talvanie::Reussi);
    }

    // --jour and --paques stand alone; --jour takes a calendar.
    if (jour || paques) {
        if ((jour && paques) || inverse || detail || typeDonne || dernierDonne || distanceDonnee || pourEcheance
            || (paques && calendrierDonne) || !positions.isEmpty())
            return x.refus(u"Les options --jour et --paques s'emploient seules"_s);
        if (paques) {
            const std::optional<int> annee = lireEntier(*paques, anneeMin, anneeMax);
            if (!annee)
                return x.refus(u"Année invalide : "_s + cite(*paques)
                               + u" (nombre entier de %1 à %2)"_s.arg(anneeMin).arg(anneeMax));
            if (format == Format::Json)
                return x.octets(jsonPaques(*annee));
            x.sortie = dateCourte(jourdepaque(QDate(*annee, 1, 1))) + u'\n';
            return x.fin(talvanie::Reussi);
        }
        const std::optional<QDate> date = lireDate(*jour, aujourdhui);
        if (!date)
            return x.refus(u"Date illisible : "_s + cite(*jour));
        if (format == Format::Json)
            return x.octets(jsonJour(*date, calendrier));
        x.sortie = QString(marquejour(*date, calendrier)) + u'\t' + nomDuJour(*date, calendrier) + u'\t'
            + convertdate(FormeDate::Complete, *date) + u'\n';
        if (estJourDouteux(*date, calendrier))
            x.douteux({*date}, calendrier);
        return x.fin(talvanie::Reussi);
    }

    if (inverse && distanceDonnee)
        return x.refus(u"L'option --distance ne s'emploie pas avec --inverse"_s);
    if (avant && franc)
        return x.refus(u"Les options --avant et --franc ne s'emploient pas ensemble : un délai compté avant un "
                       "événement est déjà franc"_s);
    if (inverse && pourEcheance) {
        const QString option = avant ? u"--avant"_s : franc ? u"--franc"_s : objet ? u"--objet"_s : u"--rappel"_s;
        return x.refus(u"L'option "_s + option
                       + u" ne s'emploie pas avec --inverse, qui compte les jours entre deux dates"_s);
    }

    const QString attendu = inverse ? u"FIN"_s : u"DUREE"_s;
    if (positions.isEmpty())
        return x.refus(u"Argument manquant : DEBUT"_s);
    if (positions.size() == 1)
        return x.refus(u"Argument manquant : "_s + attendu);
    if (inverse && positions.size() > 2)
        return x.refus(u"Argument en trop : "_s + cite(positions.at(2)));

    // DUREE may come in several arguments ("1", "mois", "et", "15", "jours").
    // When they do not read together for want of a number where one is due,
    // and the first argument past a run that reads reads alone ("7", "8"),
    // that argument is one too many.
    const QString texteDuree = positions.mid(1).join(u' ');
    const talvanie::Resultat<Duree, DureeRefusee> lue = lireDuree(texteDuree);
    // "15 jours ouvrés": the kind of days written into the period, which only --type says.
    if (!inverse && !lue) {
        const qsizetype blanc = texteDuree.trimmed().lastIndexOf(u' ');
        const std::optional<Regle> regle = blanc > 0 ? lireRegle(texteDuree.trimmed().mid(blanc + 1)) : std::nullopt;
        if (regle && lireDuree(texteDuree.trimmed().left(blanc)))
            return x.refus(u"Durée invalide : "_s + cite(texteDuree) + u" (les jours comptés se donnent par --type : "_s
                           + u"--type "_s + nomRegle(*regle) + u')');
    }
    if (!inverse && !lue && lue.erreur().defaut == DefautDuree::Illisible) {
        for (qsizetype k = positions.size() - 1; k > 1; --k) {
            if (lireDuree(positions.mid(1, k - 1).join(u' ')) && lireDuree(positions.at(k)))
                return x.refus(u"Argument en trop : "_s + cite(positions.at(k)));
        }
    }

    const std::optional<QDate> debut = lireDate(positions.at(0), aujourdhui);
    if (!debut)
        return x.refus(u"Date illisible : "_s + cite(positions.at(0)));

    if (inverse) {
        const std::optional<QDate> fin = lireDate(positions.at(1), aujourdhui);
        if (!fin)
            return x.refus(u"Date illisible : "_s + cite(positions.at(1)));
        if (const auto ecart = verifierEcart(*debut, *fin); !ecart)
            return x.impossible(texteCli(ecart.erreur()));
        const ResultatParcours r = parcoursdelai(*debut, type, dernier, *fin, detail, calendrier);
        if (!r)
            return x.impossible(texteCli(r.erreur()));
        if (format == Format::Json)
            return x.octets(jsonInverse(*debut, *fin, type, dernier, calendrier, *r, detail));
        x.sortie = QString::number(r->compte) + u'\n';
        x.douteux(r->douteux, calendrier);
        x.detail(r->jours);
        return x.fin(talvanie::Reussi);
    }

    if (!lue || !dureeAdmise(*lue))
        return x.refus(u"Durée invalide : "_s + cite(texteDuree) + u" ("_s + raisonDuree(lue) + u')');
    const Duree *duree = &*lue;
    if (typeDonne && duree->unite != Unite::Jours)
        return x.refus(u"L'option --type ne s'emploie pas avec un délai en mois ou en années"_s);

    Demande demande;
    demande.debut = *debut;
    demande.duree = *duree;
    demande.type = type;
    demande.dernier = dernier;
    demande.calendrier = calendrier;
    demande.distance = distance;
    demande.decompte = avant ? Decompte::Avant : franc ? Decompte::Franc : Decompte::Ordinaire;
    demande.objet = objet.value_or(QString());
    demande.rappel = rappel.value_or(0);
    const talvanie::Resultat<Echeance, Refus> e = calculerEcheance(demande, detail);
    if (!e)
        return x.impossible(texteCli(e.erreur()));
    if (format == Format::Json)
        return x.octets(jsonEcheance(*e));
    if (format == Format::Ics)
        return x.octets(icsEcheance(*e, maintenant));
    x.sortie = dateCourte(e->fin) + u'\t' + convertdate(FormeDate::Complete, e->fin) + u'\n';
    if (demande.decompte != Decompte::Ordinaire)
        x.sortie += explicationDecompte(*e) + u".\n"_s;
    x.douteux(e->douteux, calendrier, lectureDouteux(demande.decompte));
    x.detail(e->jours);
    return x.fin(talvanie::Reussi);
}

} // namespace delai
