#include "install.h"

#include "database.h"
#include "master_ini.h"
#include "quoting.h"
#include "talvanie_version.h"

#include <array>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

using Suite = Installation::Suite;
using Icone = Installation::Icone;
using Cas = Installation::Cas;
using talvanie::Erreur;

const QString sectionOutils = u"TOOLS"_s;

QString cleSlot(const char16_t *prefixe, int n) { return QString::fromUtf16(prefixe) + QString::number(n); }

const QString barreIntacte = u"Rien n'a été écrit dans la barre d'outils de Talvanie."_s;

// The step, why it stopped, and what became of the tools bar.
Erreur echec(const QString &etape, const Erreur &detail, const QString &barre = barreIntacte)
{
    return {u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape %1.\n%2\n%3"_s.arg(
        guillemets(etape), detail.message, barre)};
}

Installation message(Cas cas, const QString &nomProgramme)
{
    const QString debut = u"Cette application est un utilitaire indissociable de Talvanie.\n"_s;
    if (cas == Cas::AucunEmplacement) {
        return {.suite = Suite::Message,
                .cas = cas,
                .titre = titreInstallation(),
                .texte = debut
                    + u"Il a été recopié dans les outils, mais aucun emplacement n'est disponible dans la barre "
                      "d'outils de Talvanie.\n\nSi vous souhaitez l'installer, en remplacement d'un outil existant, "
                      "sélectionnez comme commande le module %1 dans le sous-répertoire %2 de Talvanie"_s.arg(
                          nomsEnCapitales ? nomProgramme.toUpper() : nomProgramme,
                          nomsEnCapitales ? u"OUTILS"_s : u"outils"_s),
                .icone = Icone::Erreur};
    }
    return {.suite = Suite::Message,
            .cas = cas,
            .titre = titreInstallation(),
            .texte = debut + u"Il a été recopié dans les outils, puis installé dans la barre d'outils de Talvanie."_s,
            .icone = Icone::Information};
}

// What the search for the tool's slot found: its case and number, none when
// the tool has no slot; and COMMANDE n as far as it was read (all of them
// then).
struct Recherche {
    std::optional<Cas> cas;
    int numero = 0;
    std::array<QString, nombreEmplacements> commandes{};
};

const QString dossierOutils = u"outils"_s;

// A folder as the host compares it on Windows: letter case aside, "\" or
// "/" between folders, and without its last separator.
QString dossierCompare(QString dossier)
{
    dossier.replace(u'\\', u'/');
    while (dossier.size() > 1 && dossier.endsWith(u'/'))
        dossier.chop(1);
    return dossier.toCaseFolded();
}

// Whether the CHEMIN `P` of a slot names the host's tools folder, relative
// to the host folder `H` or whole.
bool nommeOutils(const QString &P, const QString &H)
{
    const QString p = dossierCompare(P);
    return p == dossierOutils || p == dossierCompare(H + dossierOutils);
}

// The search for the tool's slot, each TOOLS key read by `lire`. The error is
// the whole message of the step that failed.
template <typename Lire>
talvanie::Resultat<Recherche> chercher(const ContexteInstallation &c, const QString &H, const QString &programme,
                                       const Lire &lire)
{
    const QString etapeRecherche = u"recherche de l'outil dans la barre d'outils"_s;
    Recherche r;
    for (int n = 1; n <= nombreEmplacements; ++n) {
        const talvanie::Resultat<Reglage> commande = lire(cleSlot(u"COMMANDE", n));
        if (!commande)
            return echec(etapeRecherche, commande.erreur());
        const talvanie::Resultat<Reglage> chemin = lire(cleSlot(u"CHEMIN", n));
        if (!chemin)
            return echec(etapeRecherche, chemin.erreur());
        const QString &C = commande->valeur;
        const QString &P = chemin->valeur;
        r.commandes[size_t(n - 1)] = C;
        if (C != c.nomProgramme)
            continue;

        // The slot of this tool: is its program there, and the same as ours?
        // A CHEMIN that names the tools folder in another form ("OUTILS",
        // "outils\\" where "/" separates folders) names the program copied there.
        r.numero = n;
        const QString relatif = P + (P.endsWith(c.sep) ? QString() : QString(c.sep)) + C;
        QString installe = relatif;
        if (!c.fichiers.fileexists(installe)) {
            installe = H + relatif;
            if (!c.fichiers.fileexists(installe) && nommeOutils(P, H))
                installe = H + dossierOutils + c.sep + C;
            if (!c.fichiers.fileexists(installe)) {
                r.cas = Cas::ProgrammeAbsent;
                return r;
            }
        }
        const auto longueurInstallee = c.fichiers.longueur(installe);
        const auto longueurPropre = c.fichiers.longueur(programme);
        const QString etapeComparaison = u"comparaison avec le programme installé"_s;
        if (!longueurPropre)
            return echec(etapeComparaison, longueurPropre.erreur());
        if (!longueurInstallee)
            return echec(etapeComparaison, longueurInstallee.erreur());
        r.cas = *longueurInstallee == *longueurPropre ? Cas::MemeProgramme : Cas::AutreLongueur;
        return r;
    }
    return r;
}

Installation continuer()
{
    return {.suite = Suite::Continuer,
            .cas = Cas::MemeProgramme,
            .titre = {},
            .texte = {},
            .icone = Icone::Information};
}

// Writes the keys of slot n and NOMBRE. When a write fails, the keys
// already written are put back as they were in the store: a key the store
// held gets its value back, a key it did not hold is removed, so that
// "master.ini" speaks for it again as before (writing back the value read
// from "master.ini" would hide its later changes). The error then says
// whether the slot is free again.
talvanie::Resultat<talvanie::Fait> reserver(const ContexteInstallation &c, int n, int nombre, const QString &etape)
{
    struct Ecriture {
        QString cle, valeur;
        Reglage avant; // in the store alone, "master.ini" aside
    };
    std::vector<Ecriture> ecritures = {
        {cleSlot(u"COMMANDE", n), c.nomProgramme, {}}, {cleSlot(u"CHEMIN", n), dossierOutils + c.sep, {}},
        {cleSlot(u"PARAM", n), QString(), {}},         {cleSlot(u"INFO-BULLE", n), u"Codes postaux"_s, {}},
        {u"NOMBRE"_s, QString::number(nombre), {}},
    };
    for (Ecriture &e : ecritures) {
        const auto lu = c.magasin.lire(applicationHote, sectionOutils, e.cle, QString());
        if (!lu)
            return echec(etape, lu.erreur());
        e.avant = *lu;
    }
    for (size_t i = 0; i < ecritures.size(); ++i) {
        const auto ecrit = c.magasin.ecrire(applicationHote, sectionOutils, ecritures[i].cle, ecritures[i].valeur);
        if (ecrit)
            continue;
        QStringList restees;
        std::optional<Erreur> premiere;
        for (size_t j = i; j-- > 0;) {
            const Ecriture &e = ecritures[j];
            const auto remis = e.avant.tenue ? c.magasin.ecrire(applicationHote, sectionOutils, e.cle, e.avant.valeur)
                                             : c.magasin.effacer(applicationHote, sectionOutils, e.cle);
            if (!remis) {
                restees.prepend(e.cle);
                if (!premiere)
                    premiere = remis.erreur();
            }
        }
        const QString copie = u"Codes postaux a été recopié dans les outils, mais "_s;
        if (restees.isEmpty()) {
            return echec(etape, ecrit.erreur(),
                         copie
                             + u"la barre d'outils de Talvanie est restée telle qu'elle était : l'emplacement %1 "
                               "est toujours libre."_s.arg(n));
        }
        return echec(etape, ecrit.erreur(),
                     copie
                         + u"ces réglages de la barre d'outils de Talvanie (section TOOLS) n'ont pas pu être remis "
                           "tels qu'ils étaient : %1.\n%2"_s.arg(restees.join(u", "_s), premiere->message));
    }
    return talvanie::Fait{};
}

// That slot n, read back by `lire`, names the program in the tools folder
// `outils` of the host folder `H`. The error is the whole message: the
// files are copied, the tools bar does not start them.
template <typename Lire>
talvanie::Resultat<talvanie::Fait> relire(const ContexteInstallation &c, int n, const QString &H, const QString &outils,
                                          const Lire &lire)
{
    const QString etape = u"vérification de la barre d'outils"_s;
    const auto commande = lire(cleSlot(u"COMMANDE", n));
    if (!commande)
        return echec(etape, commande.erreur());
    const auto chemin = lire(cleSlot(u"CHEMIN", n));
    if (!chemin)
        return echec(etape, chemin.erreur());
    if (commande->valeur == c.nomProgramme && nommeOutils(chemin->valeur, H))
        return talvanie::Fait{};
    const QString nom = nomsEnCapitales ? c.nomProgramme.toUpper() : c.nomProgramme;
    return echec(etape,
                 Erreur{u"L'emplacement %1 de la barre d'outils de Talvanie lance %2 depuis le dossier %3, et non le "
                        "programme recopié dans %4."_s.arg(QString::number(n), guillemets(commande->valeur),
                                                           guillemets(chemin->valeur), cheminCite(outils))},
                 u"Codes postaux a été recopié dans les outils, mais la barre d'outils ne le lance pas : donnez à "
                 "l'emplacement %1 le dossier %2 et la commande %3."_s.arg(
                     QString::number(n), guillemets(dossierOutils + c.sep), guillemets(nom)));
}

} // namespace

QString titreInstallation()
{
    return u"Codes postaux - Installation - Version "_s + QString::fromLatin1(TALVANIE_VERSION_TEXT);
}

talvanie::Resultat<Installation> testinstall(const ContexteInstallation &c)
{
    const QString etapeDossier = u"lecture du dossier de Talvanie"_s;
    const QString etapeEmplacement = u"réservation d'un emplacement dans la barre d'outils"_s;

    const auto hote = lectureInstallation(c.magasin, c.sep);
    if (!hote)
        return echec(etapeDossier, hote.erreur());
    const QString &H = *hote;
    const QString programme = joindre(c.dossierProgramme, c.nomProgramme, c.sep);
    const QString base = joindre(c.dossierProgramme, QString::fromLatin1(nomFichierBase), c.sep);

    const auto lireHote = [&](const QString &cle) { return valeurHote(c.magasin, c.mmasterini, sectionOutils, cle); };
    const auto recherche = chercher(c, H, programme, lireHote);
    if (!recherche) {
        // "master.ini" there and unreadable: the host's slots in it are not
        // known, so nothing may be written. The tool still goes on when the
        // store alone names its slot and the running program is the one
        // there, which writes nothing.
        if (!verifierMaster(c.mmasterini)) {
            const auto lireMagasin = [&](const QString &cle) {
                return c.magasin.lire(applicationHote, sectionOutils, cle, QString());
            };
            if (const auto seul = chercher(c, H, programme, lireMagasin); seul && seul->cas == Cas::MemeProgramme)
                return continuer();
        }
        return recherche.erreur();
    }
    if (recherche->cas == Cas::MemeProgramme)
        return continuer();
    std::optional<Cas> cas = recherche->cas;
    const auto &commandes = recherche->commandes;

    // No slot of the tool: every COMMANDE n was read. The first empty one is
    // claimed, and NOMBRE becomes the highest slot in use, that one counted.
    int libre = 0, nombre = 0;
    if (!cas) {
        for (int n = 1; n <= nombreEmplacements; ++n) {
            if (commandes[size_t(n - 1)].isEmpty() && libre == 0)
                libre = n;
            if (!commandes[size_t(n - 1)].isEmpty() || n == libre)
                nombre = n;
        }
        cas = libre == 0 ? Cas::AucunEmplacement : Cas::EmplacementReserve;
    }

    // Nothing is written, into the tools bar or the host's folder, before
    // all that can be checked is: the host folder set and there, both files
    // to copy there and readable, the "outils" folder there or made.
    const auto dossier = dossierHoteUtilisable(c.magasin, c.fichiers, c.sep);
    if (!dossier)
        return echec(etapeDossier, dossier.erreur());
    for (const QString &source : {base, programme}) {
        if (const auto lisible = c.fichiers.verifierLecture(source); !lisible) {
            return echec(u"vérification des fichiers à recopier"_s,
                         Erreur{lisible.erreur().message
                                + u" Codes postaux s'installe depuis le dossier où il a été livré, avec %1 à côté de "
                                  "lui : si vous l'avez lancé depuis l'intérieur de l'archive .zip, extrayez d'abord "
                                  "l'archive entière dans un dossier, puis lancez-le depuis ce dossier."_s.arg(
                                      QString::fromLatin1(nomFichierBase))});
        }
    }
    const QString outils = *dossier + u"outils"_s + c.sep;
    if (!c.fichiers.dossierExiste(outils)) {
        if (const auto cree = c.fichiers.creerDossier(outils); !cree)
            return echec(u"création du dossier des outils"_s, cree.erreur());
    }

    // The copies go before the slot is claimed: a copy that fails then leaves
    // the tools bar as it was, and a slot written last never names a program
    // that is not there. A slot whose writing fails is put back as it was
    // (reserver), which leaves only the copies: the next start finds no slot
    // and does it all again. The base goes before the program: an installed
    // program of the right length is what tells the next start that all is
    // in place, so it must never stand beside an old or missing base. When a
    // copy fails, the program is the old one and the next start copies again.
    const std::tuple<QString, QString, QString> copies[] = {
        {u"copie de la base des codes postaux"_s, base, outils + QString::fromLatin1(nomFichierBase)},
        {u"copie du programme"_s, programme, outils + c.nomProgramme},
    };
    for (const auto &[etape, source, destination] : copies) {
        if (const auto copie = c.fichiers.copier(source, destination); !copie)
            return echec(etape, copie.erreur());
    }
    if (*cas == Cas::EmplacementReserve) {
        if (const auto reserve = reserver(c, libre, nombre, etapeEmplacement); !reserve)
            return reserve.erreur();
    }
    // The message says the tool is in the tools bar only when its slot, read
    // back as the host reads it, names the program where it was copied.
    if (*cas != Cas::AucunEmplacement) {
        const int n = *cas == Cas::EmplacementReserve ? libre : recherche->numero;
        if (const auto relu = relire(c, n, *dossier, outils, lireHote); !relu)
            return relu.erreur();
    }
    return message(*cas, c.nomProgramme);
}

} // namespace dravin
