#include "install.h"

#include "master_ini.h"
#include "talvanie_version.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

using Suite = IssueInstallation::Suite;
using Icone = IssueInstallation::Icone;
using Cas = IssueInstallation::Cas;

const QString sectionOutils = u"TOOLS"_s;

QString cleSlot(const char16_t *prefixe, int n) { return QString::fromUtf16(prefixe) + QString::number(n); }

IssueInstallation echec(const QString &etape, const QString &detail)
{
    return {Suite::Echec, Cas::Interrompu, titreInstallation(),
            u"L'installation de Codes postaux dans Talvanie s'est arrêtée à l'étape « %1 ».\n%2"_s.arg(etape, detail),
            Icone::Erreur};
}

IssueInstallation message(Cas cas, const QString &nomProgramme)
{
    const QString debut = u"Cette application est un utilitaire indissociable de Talvanie.\n"_s;
    if (cas == Cas::AucunEmplacement) {
        return {Suite::Message, cas, titreInstallation(),
                debut
                    + u"Il a été recopié dans les outils, mais aucun emplacement n'est disponible dans la barre "
                      "d'outils de Talvanie.\n\nSi vous souhaitez l'installer, en remplacement d'un outil existant, "
                      "sélectionnez comme commande le module %1 dans le sous-répertoire %2 de Talvanie"_s.arg(
                          nomsEnCapitales ? nomProgramme.toUpper() : nomProgramme,
                          nomsEnCapitales ? u"OUTILS"_s : u"outils"_s),
                Icone::Erreur};
    }
    return {Suite::Message, cas, titreInstallation(),
            debut + u"Il a été recopié dans les outils, puis installé dans la barre d'outils de Talvanie."_s,
            Icone::Information};
}

} // namespace

QString titreInstallation()
{
    return u"Codes postaux - Installation - Version "_s + QString::fromLatin1(TALVANIE_VERSION_TEXT);
}

IssueInstallation testinstall(const ContexteInstallation &c)
{
    const QString etapeRecherche = u"recherche de l'outil dans la barre d'outils"_s;
    const QString etapeEmplacement = u"réservation d'un emplacement dans la barre d'outils"_s;

    const LectureHote hote = lectureInstallation(c.magasin, c.sep);
    if (!hote.ok())
        return echec(u"lecture du dossier de Talvanie"_s, hote.erreur);
    const QString &H = hote.dossier;
    const QString programme = joindre(c.dossierProgramme, c.nomProgramme, c.sep);

    std::optional<Cas> cas; // none until the tool's slot is found
    for (int n = 1; n <= nombreEmplacements && !cas; ++n) {
        const LectureReglage C = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", n));
        if (!C.ok())
            return echec(etapeRecherche, C.erreur);
        const LectureReglage P = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"CHEMIN", n));
        if (!P.ok())
            return echec(etapeRecherche, P.erreur);
        if (C.valeur != c.nomProgramme)
            continue;

        // The slot of this tool: is its program there, and the same as ours?
        const QString relatif = P.valeur + (P.valeur.endsWith(c.sep) ? QString() : QString(c.sep)) + C.valeur;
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
            return echec(etapeComparaison, u"La longueur du fichier « %1 » ne peut pas être lue."_s.arg(programme));
        if (!longueurInstallee)
            return echec(etapeComparaison, u"La longueur du fichier « %1 » ne peut pas être lue."_s.arg(installe));
        if (*longueurInstallee == *longueurPropre)
            return {Suite::Continuer, Cas::MemeProgramme, {}, {}, Icone::Aucune};
        cas = Cas::AutreLongueur;
    }

    if (!cas) {
        cas = Cas::AucunEmplacement;
        for (int n = 1; n <= nombreEmplacements; ++n) {
            const LectureReglage C = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", n));
            if (!C.ok())
                return echec(etapeEmplacement, C.erreur);
            if (!C.valeur.isEmpty())
                continue;
            const std::pair<QString, QString> cles[] = {
                {cleSlot(u"COMMANDE", n), c.nomProgramme},
                {cleSlot(u"CHEMIN", n), u"outils"_s + c.sep},
                {cleSlot(u"PARAM", n), QString()},
                {cleSlot(u"INFO-BULLE", n), u"Codes postaux"_s},
            };
            for (const auto &[cle, valeur] : cles) {
                const QString erreur = c.magasin.ecrire(u"TALVANIE"_s, sectionOutils, cle, valeur);
                if (!erreur.isEmpty())
                    return echec(etapeEmplacement, erreur);
            }
            for (int m = nombreEmplacements; m >= 1; --m) {
                const LectureReglage Cm = valeurHote(c.magasin, c.mmasterini, sectionOutils, cleSlot(u"COMMANDE", m));
                if (!Cm.ok())
                    return echec(etapeEmplacement, Cm.erreur);
                if (Cm.valeur.isEmpty())
                    continue;
                const QString erreur = c.magasin.ecrire(u"TALVANIE"_s, sectionOutils, u"NOMBRE"_s, QString::number(m));
                if (!erreur.isEmpty())
                    return echec(etapeEmplacement, erreur);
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
        {u"copie de la base des codes postaux"_s, joindre(c.dossierProgramme, QString::fromUtf16(nomBaseOutil), c.sep),
         outils + QString::fromUtf16(nomBaseOutil)},
        {u"copie du programme"_s, programme, outils + c.nomProgramme},
    };
    for (const auto &[etape, source, destination] : copies) {
        const QString erreur = c.fichiers.copier(source, destination);
        if (!erreur.isEmpty())
            return echec(etape, erreur);
    }
    return message(*cas, c.nomProgramme);
}

} // namespace dravin
