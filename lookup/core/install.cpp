#include "install.h"

#include "database.h"
#include "master_ini.h"
#include "talvanie_version.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

using Suite = Installation::Suite;
using Icone = Installation::Icone;
using Cas = Installation::Cas;
using talvanie::Erreur;

const QString sectionOutils = u"TOOLS"_s;

QString cleSlot(const char16_t *prefixe, int n) { return QString::fromUtf16(prefixe) + QString::number(n); }

Erreur echec(const QString &etape, const Erreur &detail)
{
    return {u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape « %1 ».\n%2"_s.arg(etape,
                                                                                                       detail.message)};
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

} // namespace

QString titreInstallation()
{
    return u"Codes postaux - Installation - Version "_s + QString::fromLatin1(TALVANIE_VERSION_TEXT);
}

talvanie::Resultat<Installation> testinstall(const ContexteInstallation &c)
{
    const QString etapeRecherche = u"recherche de l'outil dans la barre d'outils"_s;
    const QString etapeEmplacement = u"réservation d'un emplacement dans la barre d'outils"_s;

    const auto hote = lectureInstallation(c.magasin, c.sep);
    if (!hote)
        return echec(u"lecture du dossier de Talvanie"_s, hote.erreur());
    const QString &H = *hote;
    const QString programme = joindre(c.dossierProgramme, c.nomProgramme, c.sep);

    std::optional<Cas> cas; // none until the tool's slot is found
    for (int n = 1; n <= nombreEmplacements && !cas; ++n) {
        const auto commande = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", n));
        if (!commande)
            return echec(etapeRecherche, commande.erreur());
        const auto chemin = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"CHEMIN", n));
        if (!chemin)
            return echec(etapeRecherche, chemin.erreur());
        const QString &C = commande->valeur;
        const QString &P = chemin->valeur;
        if (C != c.nomProgramme)
            continue;

        // The slot of this tool: is its program there, and the same as ours?
        const QString relatif = P + (P.endsWith(c.sep) ? QString() : QString(c.sep)) + C;
        QString installe = relatif;
        if (!c.fichiers.fileexists(installe)) {
            installe = H + relatif;
            if (!c.fichiers.fileexists(installe)) {
                cas = Cas::ProgrammeAbsent;
                break;
            }
        }
        const auto longueurInstallee = c.fichiers.longueur(installe);
        const auto longueurPropre = c.fichiers.longueur(programme);
        const QString etapeComparaison = u"comparaison avec le programme installé"_s;
        if (!longueurPropre)
            return echec(etapeComparaison, longueurPropre.erreur());
        if (!longueurInstallee)
            return echec(etapeComparaison, longueurInstallee.erreur());
        if (*longueurInstallee == *longueurPropre)
            return Installation{.suite = Suite::Continuer,
                                .cas = Cas::MemeProgramme,
                                .titre = {},
                                .texte = {},
                                .icone = Icone::Information};
        cas = Cas::AutreLongueur;
    }

    if (!cas) {
        cas = Cas::AucunEmplacement;
        for (int n = 1; n <= nombreEmplacements; ++n) {
            const auto commande = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", n));
            if (!commande)
                return echec(etapeEmplacement, commande.erreur());
            if (!commande->valeur.isEmpty())
                continue;
            const std::pair<QString, QString> cles[] = {
                {cleSlot(u"COMMANDE", n), c.nomProgramme},
                {cleSlot(u"CHEMIN", n), u"outils"_s + c.sep},
                {cleSlot(u"PARAM", n), QString()},
                {cleSlot(u"INFO-BULLE", n), u"Codes postaux"_s},
            };
            for (const auto &[cle, valeur] : cles) {
                if (const auto ecrit = c.magasin.ecrire(applicationHote, sectionOutils, cle, valeur); !ecrit)
                    return echec(etapeEmplacement, ecrit.erreur());
            }
            for (int m = nombreEmplacements; m >= 1; --m) {
                const auto Cm = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", m));
                if (!Cm)
                    return echec(etapeEmplacement, Cm.erreur());
                if (Cm->valeur.isEmpty())
                    continue;
                const auto ecrit = c.magasin.ecrire(applicationHote, sectionOutils, u"NOMBRE"_s, QString::number(m));
                if (!ecrit)
                    return echec(etapeEmplacement, ecrit.erreur());
                break;
            }
            cas = Cas::EmplacementReserve;
            break;
        }
    }

    // The copies always go to the host's "outils" folder. The base goes first:
    // an installed program of the right length is what tells the next start
    // that all is in place, so it must never stand beside an old or missing
    // base. When a copy fails, the program is the old one and the next start
    // copies again.
    const QString outils = H + u"outils"_s + c.sep;
    const std::tuple<QString, QString, QString> copies[] = {
        {u"copie de la base des codes postaux"_s,
         joindre(c.dossierProgramme, QString::fromLatin1(nomFichierBase), c.sep),
         outils + QString::fromLatin1(nomFichierBase)},
        {u"copie du programme"_s, programme, outils + c.nomProgramme},
    };
    for (const auto &[etape, source, destination] : copies) {
        if (const auto copie = c.fichiers.copier(source, destination); !copie)
            return echec(etape, copie.erreur());
    }
    return message(*cas, c.nomProgramme);
}

} // namespace dravin
