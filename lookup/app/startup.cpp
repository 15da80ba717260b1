#include "startup.h"

#include <QApplication>
#include <QDir>

#include "centring.h"
#include "database.h"
#include "host_folder.h"

using namespace Qt::StringLiterals;

namespace dravin {

using talvanie::Message;

namespace {

Message::Icone iconeDe(Installation::Icone icone)
{
    switch (icone) {
    case Installation::Icone::Information: return Message::Icone::Information;
    case Installation::Icone::Erreur: break;
    }
    return Message::Icone::Erreur;
}

ResultatDemarrage echec(talvanie::Dialogues &dialogues, const QString &titre, const QString &texte, int statut)
{
    dialogues.montrer(nullptr, {Message::Icone::Erreur, titre, texte});
    return {.fenetre = nullptr, .statut = statut};
}

} // namespace

ResultatDemarrage demarrer(const EnvironnementDemarrage &env)
{
    auto fenetre = std::make_unique<CodesPostaux>(env.dialogues);
    const QString titre = fenetre->windowTitle();

    const auto hote = lectureDemarrage(env.magasin, env.dossierProgramme);
    if (!hote) // the store's sentence names the file and the fault
        return echec(env.dialogues, titre, hote.erreur().message, 1);

    const ContexteInstallation contexte{.magasin = env.magasin,
                                        .fichiers = env.fichiers,
                                        .mmasterini = hote->mmasterini,
                                        .dossierProgramme = env.dossierProgramme,
                                        .nomProgramme = env.nomProgramme};
    const auto installation = testinstall(contexte);
    if (!installation)
        return echec(env.dialogues, titreInstallation(), installation.erreur().message, 2);
    switch (installation->suite) {
    case Installation::Suite::Continuer: break;
    case Installation::Suite::Message:
        env.dialogues.montrer(nullptr, {iconeDe(installation->icone), installation->titre, installation->texte});
        return {.fenetre = nullptr, .statut = 0};
    }

    auto base = ouvrirbase(cheminBase(env.dossierProgramme));
    if (!base)
        return echec(env.dialogues, titre,
                     u"La base des codes postaux ne peut pas être ouverte.\n"_s + base.erreur().message, 3);
    fenetre->setBase(std::move(*base));
    return {.fenetre = std::move(fenetre), .statut = 0};
}

int executer(QApplication &application)
{
    auto magasin = magasinDuSysteme();
    FichiersLocaux fichiers;
    talvanie::DialoguesQt dialogues;
    // The folder in the platform's form, as the paths made from it are shown
    // ("C:\talvanie\outils", not "C:/talvanie/outils").
    ResultatDemarrage r = demarrer(
        {*magasin, fichiers, dialogues, QDir::toNativeSeparators(QApplication::applicationDirPath())});
    if (!r.fenetre)
        return r.statut;
    talvanie::centrer(*r.fenetre);
    r.fenetre->show();
    r.fenetre->focaliserCode();
    return application.exec();
}

} // namespace dravin
