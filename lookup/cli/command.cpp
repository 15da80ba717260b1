#include "command.h"

#include "data_sources.h"
#include "database.h"
#include "departments.h"
#include "options.h"
#include "search.h"
#include "suggestions.h"
#include "talvanie_version.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

const char aide[] = "Usage : dravin-cli [--base FICHIER] [--triee] --code PREFIXE\n"
                    "        dravin-cli [--base FICHIER] [--triee] --commune PREFIXE\n"
                    "        dravin-cli [--base FICHIER] --proches NOM\n"
                    "        dravin-cli [--base FICHIER] --departement LIGNE\n"
                    "        dravin-cli [--base FICHIER] --version\n"
                    "        dravin-cli [--base FICHIER] --verifier [FICHIER] [--sortie FICHIER]\n"
                    "                   [--separateur S] [--encodage E] [--colonnes N,M|N [--sans-entete]]\n"
                    "\n"
                    "Cherche dans la base des codes postaux les communes dont le code postal,\n"
                    "ou le nom, commence par PREFIXE : une ligne « CODE COMMUNE » par commune,\n"
                    "puis le nombre de communes trouvées.\n"
                    "\n"
                    "Avec --proches, les noms de commune les plus proches de NOM, à une ou deux\n"
                    "lettres près (lettre oubliée, en trop, doublée, remplacée, deux lettres\n"
                    "inversées), mots séparés autrement ou article du début omis : les plus\n"
                    "proches d'abord, 20 noms au plus, chacun avec ses lignes « CODE COMMUNE »,\n"
                    "puis le nombre de noms proches (NOM lui-même en tête s'il existe).\n"
                    "\n"
                    "Options :\n"
                    "  --code PREFIXE        début du code postal\n"
                    "  --commune PREFIXE     début du nom de la commune : petites lettres, accents,\n"
                    "                        espaces, tirets et apostrophes indifférents ; ils\n"
                    "                        peuvent manquer (lisle, saintmalo), mais l'un d'eux\n"
                    "                        tapé sépare deux mots du nom (l'isle : pas LISLE) ;\n"
                    "                        ST, STE, STS, STES, avec ou sans point, pour SAINT,\n"
                    "                        SAINTE, SAINTS, SAINTES ; l'article à la fin entre\n"
                    "                        parenthèses (BAUX-DE-PROVENCE (LES)) ; un tiret ou\n"
                    "                        une apostrophe en dernier termine le mot ; CEDEX\n"
                    "                        après le nom ignoré ; PARIS, LYON, MARSEILLE : les\n"
                    "                        arrondissements d'abord, et « Paris 7ème arrdt »,\n"
                    "                        « PARIS 07 », « Lyon 3e » pour l'arrondissement ;\n"
                    "                        les noms entiers tapés d'abord (laval : LAVAL)\n"
                    "  --proches NOM         noms de commune proches de NOM\n"
                    "  --triee               lignes dans l'ordre alphabétique (les nombres lus\n"
                    "                        comme tels : 2E avant 10E) plutôt que dans l'ordre\n"
                    "                        de la recherche (pas avec --proches)\n"
                    "  --departement LIGNE   numéro, nom et préfecture du département d'une ligne\n"
                    "                        de résultat (ou d'un code postal)\n"
                    "  --base FICHIER        base à lire (par défaut dravin.mdb à côté du programme)\n"
                    "  --version             version du programme, puis sources et millésime des\n"
                    "                        données de la base\n"
                    "  -h, --help            cette aide\n"
                    "\n"
                    "Avec --verifier, vérifie un fichier CSV d'adresses (l'entrée standard sans\n"
                    "FICHIER ou avec « - ») et l'écrit sur la sortie standard, chaque ligne telle\n"
                    "qu'elle était, suivie de deux colonnes, « statut » et « proposition » :\n"
                    "  correct               le code postal dessert cette commune\n"
                    "  code sans zéro        de même, le code de quatre chiffres lu avec le zéro\n"
                    "                        qu'un tableur lui a ôté (1000 pour 01000) ;\n"
                    "                        proposition : la ligne et son code de cinq chiffres\n"
                    "  cedex                 la commune est juste ; le code, qui n'est celui d'aucune\n"
                    "                        commune mais de son département, est un code CEDEX,\n"
                    "                        qu'aucune donnée ouverte ne liste\n"
                    "  ancienne commune      commune ancienne ou nom de La Poste sous ce code ;\n"
                    "                        proposition : la ligne de la commune actuelle\n"
                    "  commune hors code     le code existe mais ne dessert pas cette commune ;\n"
                    "                        proposition : le nom le plus proche sous ce code,\n"
                    "                        sinon les codes de ce nom, sinon un nom de ce code\n"
                    "                        qui commence ainsi, sinon les noms les plus proches\n"
                    "  code inconnu          aucune commune n'a ce code ; proposition : les lignes\n"
                    "                        du nom, ou des noms les plus proches\n"
                    "  introuvable           code inconnu et aucun nom proche\n"
                    "  ligne illisible       guillemets mal fermés ou colonne absente (un champ\n"
                    "                        entre guillemets jamais fermé : sa ligne seule)\n"
                    "Les noms se comparent comme avec --commune, mais en entier ; PARIS, LYON ou\n"
                    "MARSEILLE seul vaut n'importe lequel de ses arrondissements, et « PARIS 08 »,\n"
                    "« Lyon 3e », « Marseille 2ème arrdt » l'arrondissement nommé ; « CEDEX » ou\n"
                    "« CEDEX 08 » après le nom est lu comme La Poste l'écrit. Le fichier : CSV\n"
                    "séparé par « ; », « , » ou tabulation (trouvé sur la première ligne), champs\n"
                    "entre guillemets ou non (un champ entre guillemets peut tenir sur plusieurs\n"
                    "lignes), fins de ligne CR LF ou LF, UTF-8 (avec ou sans BOM) ou Windows-1252\n"
                    "(reconnu d'après les octets). La première ligne nomme les colonnes (« code\n"
                    "postal », « CP », « code_postal » ; « commune », « ville », « localité »,\n"
                    "casse et accents indifférents), ou celle qui tient les deux (« CP Ville »,\n"
                    "« Ligne 6 », « Code postal et commune », ou la seule colonne de la commune\n"
                    "quand ses valeurs commencent par le code). Un résumé va sur l'erreur standard.\n"
                    "  --sortie FICHIER      écrit le résultat dans FICHIER, en entier ou pas du tout\n"
                    "  --separateur S        « ; », « , » ou « tab »\n"
                    "  --encodage E          utf-8 ou windows-1252\n"
                    "  --colonnes N,M        numéros (à partir de 1) des colonnes du code postal et\n"
                    "                        de la commune\n"
                    "  --colonnes N          numéro de la colonne qui tient les deux (« 75001 PARIS »)\n"
                    "  --sans-entete         la première ligne est une adresse (avec --colonnes)\n"
                    "Codes de sortie de --verifier : 0 pour un fichier lu jusqu'au bout, quels que\n"
                    "soient les statuts de ses lignes ; 1 pour un fichier illisible, sans ligne\n"
                    "d'en-tête ou dont l'en-tête ne nomme pas les colonnes, une base illisible ou\n"
                    "un résultat impossible à écrire (le fichier de --sortie reste alors tel\n"
                    "qu'il était) ; 2 pour un mauvais usage.\n"
                    "\n"
                    "Codes de sortie : 0 réussite (même sans commune ni nom proche trouvé),\n"
                    "1 base illisible, département inconnu ou résultats impossibles à écrire,\n"
                    "2 mauvais usage.\n";

// One line of text onto `flux`.
void ecrire(QByteArray &flux, const QString &texte)
{
    flux += texte.toUtf8();
    flux += '\n';
}

Sortie usage(const QString &message)
{
    Sortie s;
    s.code = talvanie::Usage;
    s.erreur += talvanie::texteRefus(nomProgramme, message).toUtf8();
    return s;
}

} // namespace

Sortie executer(const QStringList &arguments, const QString &dossierProgramme)
{
    Sortie s;
    std::optional<QString> base, code, commune, proches, departement;
    bool triee = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        auto [nom, valeur] = talvanie::lireOption(arguments[i]);
        if (nom == "-h"_L1 || nom == "--help"_L1) {
            s.sortie = QByteArray(aide);
            return s;
        }
        if (nom == "--version"_L1) {
            if (valeur)
                return usage(u"l'option --version ne prend pas de valeur"_s);
            version = true;
            continue;
        }
        if (nom == "--triee"_L1) {
            if (valeur)
                return usage(u"l'option --triee ne prend pas de valeur"_s);
            triee = true;
            continue;
        }
        std::optional<QString> *cible = nom == "--base"_L1 ? &base
            : nom == "--code"_L1                           ? &code
            : nom == "--commune"_L1                        ? &commune
            : nom == "--proches"_L1                        ? &proches
            : nom == "--departement"_L1                    ? &departement
                                                           : nullptr;
        if (!cible)
            return usage(u"argument inconnu « %1 »"_s.arg(arguments[i]));
        valeur = talvanie::valeurOption(valeur, arguments, i);
        if (!valeur)
            return usage(u"l'option %1 attend une valeur"_s.arg(nom));
        if (*cible)
            return usage(u"l'option %1 est donnée deux fois"_s.arg(nom));
        *cible = *valeur;
    }
    // The program's version, then what the base says of its data: the base
    // beside the program may have been replaced.
    // A failure writes nothing on standard output, as any other.
    if (version) {
        auto ouverte = ouvrirbase(base.value_or(cheminBase(dossierProgramme)));
        if (!ouverte) {
            s.code = talvanie::Echec;
            s.erreur += talvanie::texteEchec(nomProgramme, ouverte.erreur().message).toUtf8();
            return s;
        }
        const auto sources = ouverte->sources();
        if (!sources) {
            s.code = talvanie::Echec;
            s.erreur += talvanie::texteEchec(nomProgramme, sources.erreur().message).toUtf8();
            return s;
        }
        ecrire(s.sortie, nomProgramme.toString() + u' ' + QString::fromLatin1(TALVANIE_VERSION_TEXT));
        ecrire(s.sortie, texteDonnees(sources));
        return s;
    }
    const int demandes = int(code.has_value()) + int(commune.has_value()) + int(proches.has_value())
        + int(departement.has_value());
    if (demandes != 1)
        return usage(u"donnez une et une seule des options --code, --commune, --proches et --departement"_s);
    if (triee && departement)
        return usage(u"l'option --triee ne va pas avec --departement"_s);
    // The nearest names come nearest first, an order of their own.
    if (triee && proches)
        return usage(u"l'option --triee ne va pas avec --proches"_s);

    auto ouverture = ouvrirbase(base.value_or(cheminBase(dossierProgramme)));
    if (!ouverture) {
        s.code = talvanie::Echec;
        s.erreur += talvanie::texteEchec(nomProgramme, ouverture.erreur().message).toUtf8();
        return s;
    }
    if (departement) {
        const auto lu = panneauDepartement(*ouverture, *departement);
        if (!lu || !*lu) {
            s.code = talvanie::Echec;
            s.erreur += talvanie::texteEchec(nomProgramme,
                                             lu ? u"département inconnu pour « %1 »."_s.arg(*departement)
                                                : lu.erreur().message)
                            .toUtf8();
            return s;
        }
        const Panneau &panneau = **lu;
        ecrire(s.sortie, panneau.numero);
        ecrire(s.sortie, panneau.nom);
        ecrire(s.sortie, panneau.prefecture);
        return s;
    }
    if (proches) {
        if (proches->isEmpty())
            return s; // as an empty prefix
        const auto noms = NomsProches::lire(*ouverture);
        if (!noms) {
            s.code = talvanie::Echec;
            s.erreur += talvanie::texteEchec(nomProgramme, noms.erreur().message).toUtf8();
            return s;
        }
        const QList<NomProche> trouves = noms->proches(*proches);
        for (const LigneTrouvee &ligne : lignesProches(trouves))
            ecrire(s.sortie, ligne.texte);
        ecrire(s.sortie, texteCompteurProches(trouves.size()));
        return s;
    }
    // Each line's bytes as stored.
    talvanie::Resultat<LignesEcrites> r = rechercherOctets(*ouverture, code.value_or(QString()),
                                                           commune.value_or(QString()), triee);
    if (!r) {
        s.code = talvanie::Echec;
        s.erreur += talvanie::texteEchec(nomProgramme, r.erreur().message).toUtf8();
        return s;
    }
    if (r->balayage == Balayage::Aucun)
        return s; // an empty prefix searches nothing, as with two empty boxes
    s.sortie = std::move(r->octets);
    ecrire(s.sortie, texteCompteur(r->nombre));
    return s;
}

} // namespace dravin
