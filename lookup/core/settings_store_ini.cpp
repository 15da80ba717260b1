#include "settings_store.h"

#include "quoting.h"
#include "replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

bool estBlanc(char c) { return c == ' ' || c == '\t'; }

QByteArrayView sansBlancs(QByteArrayView v)
{
    while (!v.isEmpty() && estBlanc(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && estBlanc(v.back()))
        v.chop(1);
    return v;
}

bool memeNom(QByteArrayView octets, const QString &nom)
{
    return QString::fromUtf8(octets).compare(nom, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the file, found the way `lire` finds it: the first
// section of that name, then the first key of that name in it.
// Not the "master.ini" reader (master_ini.cpp), on purpose: this file stands
// in for the registry, where the host keeps these settings on Windows, not
// for a Windows INI file. It holds any one-line text in UTF-8 and gives back
// exactly what was written (`ecrire` puts quotes where blanks or a quote
// would be lost), in the INI form usual on this platform: '#' comments as
// well as ';', only spaces and tabs as blanks, only double quotes, and a
// section line that ends with its ']'.
struct Place {
    bool section = false;
    qsizetype debutSection = -1; // the section's line
    qsizetype finSection = -1;   // the line after it
    qsizetype insertion = -1;    // after the last key line of the section
    bool cle = false;
    qsizetype debutLigne = -1; // the key's line, and the line after it
    qsizetype ligneSuivante = -1;
    qsizetype debutValeur = -1; // the value's bytes, blanks after '=' excluded
    qsizetype finValeur = -1;
    QByteArrayView valeur;
};

Place chercher(QByteArrayView contenu, const QString &section, const QString &cle)
{
    Place place;
    qsizetype p = contenu.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool dedans = false;
    while (p < contenu.size()) {
        qsizetype fin = p;
        while (fin < contenu.size() && contenu[fin] != '\n' && contenu[fin] != '\r')
            ++fin;
        qsizetype suivante = fin;
        if (suivante < contenu.size())
            suivante += (contenu[suivante] == '\r' && suivante + 1 < contenu.size() && contenu[suivante + 1] == '\n')
                ? 2
                : 1;
        const QByteArrayView brute = contenu.sliced(p, fin - p);
        const QByteArrayView ligne = sansBlancs(brute);
        const qsizetype debutLigne = p;
        p = suivante;

        if (ligne.isEmpty() || ligne.front() == ';' || ligne.front() == '#')
            continue;
        if (ligne.front() == '[' && ligne.back() == ']') {
            if (dedans)
                return place;
            if (!place.section && memeNom(sansBlancs(ligne.sliced(1, ligne.size() - 2)), section)) {
                dedans = place.section = true;
                place.debutSection = debutLigne;
                place.finSection = place.insertion = suivante;
            }
            continue;
        }
        if (!dedans)
            continue;
        place.insertion = suivante;
        const qsizetype egal = brute.indexOf('=');
        if (egal < 0 || !memeNom(sansBlancs(brute.first(egal)), cle))
            continue;
        qsizetype debut = egal + 1;
        while (debut < brute.size() && estBlanc(brute[debut]))
            ++debut;
        place.cle = true;
        place.debutLigne = debutLigne;
        place.ligneSuivante = suivante;
        place.debutValeur = debutLigne + debut;
        place.finValeur = debutLigne + brute.size();
        place.valeur = sansBlancs(brute.sliced(debut));
        return place;
    }
    return place;
}

// A value stands between double quotes when its blanks or quotes would
// otherwise be lost on reading.
QString lireValeur(QByteArrayView octets)
{
    QString v = QString::fromUtf8(octets);
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
        v = v.sliced(1, v.size() - 2);
    return v;
}

QByteArray ecrireValeur(const QString &valeur)
{
    const bool guillemets = !valeur.isEmpty()
        && (valeur.front() == u' ' || valeur.front() == u'\t' || valeur.back() == u' ' || valeur.back() == u'\t'
            || valeur.front() == u'"');
    const QByteArray octets = valeur.toUtf8();
    return guillemets ? '"' + octets + '"' : octets;
}

bool tientSurUneLigne(const QString &texte)
{
    return !texte.contains(u'\n') && !texte.contains(u'\r') && !texte.contains(QChar(0));
}

// What stands at the file's place when it is no plain file; empty when it is one.
QString autreChose(const QFileInfo &info)
{
    if (info.isSymLink() && !info.exists())
        return u"c'est un lien vers %1, qui n'existe pas"_s.arg(cheminCite(info.symLinkTarget()));
    if (info.isDir())
        return u"un dossier porte ce nom"_s;
    if (!info.isFile())
        return u"ce n'est pas un fichier ordinaire"_s;
    return {};
}

// Why the file cannot be read, in French.
QString raisonLecture(const QFileInfo &info)
{
    if (QString r = autreChose(info); !r.isEmpty())
        return r;
    if (!info.isReadable())
        return u"la lecture du fichier n'est pas permise"_s;
    return u"le support est illisible"_s;
}

// Why the file cannot be replaced by a new one in `dossier`, in French.
QString raisonEcriture(const QFileInfo &info, const QString &dossier)
{
    if (info.exists() || info.isSymLink()) {
        if (QString r = autreChose(info); !r.isEmpty())
            return r;
    }
    if (QStorageInfo(dossier).isReadOnly())
        return u"le disque est en lecture seule"_s;
    if (info.exists() && !info.isWritable())
        return u"le fichier est en lecture seule"_s;
    if (!QFileInfo(dossier).isWritable())
        return u"le dossier %1 n'accepte pas l'écriture"_s.arg(cheminCite(dossier));
    return u"aucun fichier ne peut être créé dans le dossier %1"_s.arg(cheminCite(dossier));
}

// Makes `dossier` and any missing folder above it, each open to its owner
// alone (0700: the XDG rule for the settings folder, which holds the host's
// paths).
bool creerDossier(const QString &dossier)
{
    const QString absolu = QDir(dossier).absolutePath();
    if (QFileInfo(absolu).isDir())
        return true;
    const QString parent = QFileInfo(absolu).path();
    if (parent == absolu || !creerDossier(parent))
        return false;
    return QDir().mkdir(absolu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(absolu).isDir();
}

} // namespace

MagasinIni::MagasinIni(QString dossier)
    : m_dossier(std::move(dossier))
{}

QString MagasinIni::dossierParDefaut()
{
    // The XDG rule: a relative XDG_CONFIG_HOME is ignored.
    QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + u"/.config"_s;
}

QString MagasinIni::cheminFichier(const QString &application) const
{
    return m_dossier + u'/' + application + u".ini"_s;
}

talvanie::Resultat<Reglage> MagasinIni::lire(const QString &application, const QString &section, const QString &cle,
                                             const QString &defaut) const
{
    using talvanie::Erreur;
    const QString chemin = cheminFichier(application);
    const QFileInfo info(chemin);
    if (!info.exists() && !info.isSymLink())
        return Reglage{.valeur = defaut, .tenue = false};
    QFile fichier(chemin);
    const QString illisible = u"Les réglages ne peuvent pas être lus dans %1 : %2."_s;
    if (!info.isFile() || !fichier.open(QIODevice::ReadOnly))
        return Erreur{illisible.arg(cheminCite(chemin), raisonLecture(info))};
    const QByteArray contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        return Erreur{illisible.arg(cheminCite(chemin), raisonLecture(info))};
    const Place place = chercher(contenu, section, cle);
    if (!place.cle)
        return Reglage{.valeur = defaut, .tenue = false};
    return Reglage{.valeur = lireValeur(place.valeur), .tenue = true};
}

talvanie::Resultat<talvanie::Fait> MagasinIni::ecrire(const QString &application, const QString &section,
                                                      const QString &cle, const QString &valeur)
{
    using talvanie::Erreur;
    const QString chemin = cheminFichier(application);
    const QString nom = section + u'/' + cle;
    if (application.isEmpty() || application.contains(u'/') || application.contains(QChar(0)) || section.isEmpty()
        || !tientSurUneLigne(section) || section.contains(u']') || section.trimmed() != section || cle.isEmpty()
        || !tientSurUneLigne(cle) || cle.contains(u'=') || cle.trimmed() != cle || cle.front() == u'['
        || cle.front() == u';' || cle.front() == u'#') {
        return Erreur{u"Le réglage %1 a un nom qui ne peut pas être enregistré dans %2."_s.arg(guillemets(nom),
                                                                                               cheminCite(chemin))};
    }
    if (!tientSurUneLigne(valeur)) {
        return Erreur{
            u"La valeur du réglage %1 contient un saut de ligne et ne peut pas être enregistrée dans %2."_s.arg(
                guillemets(nom), cheminCite(chemin))};
    }
    const QString echec = u"Le réglage %1 ne peut pas être enregistré dans %2 : %3."_s.arg(guillemets(nom),
                                                                                           cheminCite(chemin));

    const QFileInfo info(chemin);
    QByteArray contenu;
    if (info.exists() || info.isSymLink()) {
        QFile fichier(chemin);
        if (!info.isFile() || !fichier.open(QIODevice::ReadOnly))
            return Erreur{echec.arg(raisonLecture(info))};
        contenu = fichier.readAll();
        if (fichier.error() != QFileDevice::NoError)
            return Erreur{echec.arg(raisonLecture(info))};
    } else if (!creerDossier(m_dossier)) {
        return Erreur{echec.arg(u"le dossier %1 ne peut pas être créé"_s.arg(cheminCite(m_dossier)))};
    }

    const QByteArray finLigne = contenu.contains("\r\n") ? "\r\n" : "\n";
    const Place place = chercher(contenu, section, cle);
    QByteArray nouveau = contenu;
    if (place.cle) {
        nouveau.replace(place.debutValeur, place.finValeur - place.debutValeur, ecrireValeur(valeur));
    } else {
        QByteArray ligne = cle.toUtf8() + '=' + ecrireValeur(valeur) + finLigne;
        qsizetype ou = place.insertion;
        if (!place.section) {
            ligne = '[' + section.toUtf8() + ']' + finLigne + ligne;
            if (!contenu.isEmpty() && !contenu.endsWith('\n') && !contenu.endsWith('\r'))
                ligne.prepend(finLigne);
            ou = contenu.size();
        } else if (ou == contenu.size() && !contenu.endsWith('\n') && !contenu.endsWith('\r')) {
            ligne.prepend(finLigne); // the section's last line had no line end
        }
        nouveau.insert(ou, ligne);
    }
    if (nouveau == contenu && (info.exists() || info.isSymLink()))
        return talvanie::Fait{};
    return remplacer(chemin, nouveau, echec);
}

talvanie::Resultat<talvanie::Fait> MagasinIni::effacer(const QString &application, const QString &section,
                                                       const QString &cle)
{
    using talvanie::Erreur;
    const QString chemin = cheminFichier(application);
    const QFileInfo info(chemin);
    if (!info.exists() && !info.isSymLink())
        return talvanie::Fait{};
    const QString echec = u"Le réglage %1 ne peut pas être effacé dans %2 : %3."_s.arg(guillemets(section + u'/' + cle),
                                                                                       cheminCite(chemin));
    QFile lu(chemin);
    if (!info.isFile() || !lu.open(QIODevice::ReadOnly))
        return Erreur{echec.arg(raisonLecture(info))};
    const QByteArray contenu = lu.readAll();
    if (lu.error() != QFileDevice::NoError)
        return Erreur{echec.arg(raisonLecture(info))};
    lu.close();

    const Place place = chercher(contenu, section, cle);
    if (!place.cle)
        return talvanie::Fait{};
    QByteArray nouveau = contenu;
    nouveau.remove(place.debutLigne, place.ligneSuivante - place.debutLigne);
    // The section's own line goes when nothing else is left in the section,
    // unless a later section of that name would then be read in its place.
    if (place.debutLigne == place.finSection) {
        const QByteArrayView apres = QByteArrayView(nouveau).sliced(place.finSection);
        qsizetype fin = 0;
        while (fin < apres.size() && apres[fin] != '\n' && apres[fin] != '\r')
            ++fin;
        const QByteArrayView ligne = sansBlancs(apres.first(fin));
        const bool vide = apres.isEmpty() || (ligne.startsWith('[') && ligne.endsWith(']'));
        QByteArray sansSection = nouveau;
        sansSection.remove(place.debutSection, place.finSection - place.debutSection);
        if (vide && !chercher(sansSection, section, cle).section)
            nouveau = sansSection;
    }
    return remplacer(chemin, nouveau, echec);
}

// The file replaced whole by `nouveau`, or not at all; `echec` takes the reason.
talvanie::Resultat<talvanie::Fait> MagasinIni::remplacer(const QString &chemin, const QByteArray &nouveau,
                                                         const QString &echec) const
{
    using talvanie::Erreur;
    // A link in the file's place is replaced by the file, never written
    // through.
    FichierRemplacant fichier(chemin);
    if (!fichier.ouvrir())
        return Erreur{echec.arg(raisonEcriture(QFileInfo(chemin), m_dossier))};
    if (!fichier.ecrire(nouveau) || !fichier.vider())
        return Erreur{echec.arg(u"l'écriture a échoué (disque plein ?)"_s)};
    if (const auto place = fichier.valider(); !place)
        return Erreur{echec.arg(place.erreur().message)};
    return talvanie::Fait{};
}

} // namespace dravin
