#include "startup.h"

#include <QApplication>
#include <QLineEdit>

#include "centring.h"
#include "database.h"
#include "host_folder.h"
#include "talvanie_version.h"

using namespace Qt::StringLiterals;

namespace dravin {

using talvanie::Message;

namespace {

Message::Icone iconeDe(IssueInstallation::Icone icone)
{
    switch (icone) {
    case IssueInstallation::Icone::Information: return Message::Icone::Information;
    case IssueInstallation::Icone::Erreur:
    case IssueInstallation::Icone::Aucune: break;
    }
    return Message::Icone::Erreur;
}

ResultatDemarrage echec(talvanie::Dialogues &dialogues, const QString &titre, const QString &texte, int statut)
{
    dialogues.montrer(nullptr, {Message::Icone::Erreur, titre, texte});
    return {nullptr, statut};
}

} // namespace

ResultatDemarrage demarrer(const EnvironnementDemarrage &env)
{
    auto fenetre = std::make_unique<CodesPostaux>(env.dialogues);
    const QString titre = fenetre->windowTitle();

    const DossierHote hote = lectureDemarrage(env.magasin, env.dossierProgramme);
    if (!hote.ok())
        return echec(env.dialogues, titre, hote.erreur, 1); // the store's sentence names the file and the fault

    const ContexteInstallation contexte{env.magasin, env.fichiers, hote.mmasterini, env.dossierProgramme,
                                        env.nomProgramme};
    const IssueInstallation issue = testinstall(contexte);
    switch (issue.suite) {
    case IssueInstallation::Suite::Continuer: break;
    case IssueInstallation::Suite::Message:
        env.dialogues.montrer(nullptr, {iconeDe(issue.icone), issue.titre, issue.texte});
        return {nullptr, 0};
    case IssueInstallation::Suite::Echec:
        return echec(env.dialogues, issue.titre.isEmpty() ? titreInstallation() : issue.titre, issue.texte, 2);
    }

    OuvertureBase ouverture = ouvrirbase(cheminBase(env.dossierProgramme));
    if (!ouverture.base)
        return echec(env.dialogues, titre,
                     u"La base des codes postaux ne peut pas être ouverte.\n"_s + ouverture.erreur, 3);
    fenetre->setBase(std::move(*ouverture.base));

    fenetre->setVersion(u"v. "_s + QStringLiteral(TALVANIE_VERSION_TEXT));
    return {std::move(fenetre), 0};
}

int executer(QApplication &application)
{
    auto magasin = magasinDuSysteme();
    FichiersLocaux fichiers;
    talvanie::DialoguesQt dialogues;
    ResultatDemarrage r = demarrer({*magasin, fichiers, dialogues, QApplication::applicationDirPath()});
    if (!r.fenetre)
        return r.statut;
    talvanie::centrer(*r.fenetre);
    r.fenetre->show();
    r.fenetre->dravinal->setFocus(Qt::OtherFocusReason);
    return application.exec();
}

} // namespace dravin
