#include "address_command.h"

#include "address_check.h"
#include "command.h"
#include "database.h"
#include "options.h"
#include "quoting.h"
#include "replacing_file.h"
#include "standard_streams.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// A progress bar is drawn for an input of this size at least.
constexpr qint64 tailleProgression = qint64(16) << 20;

struct Demande {
    std::optional<QString> base, entree, sortie, separateur, encodage, colonnes;
    bool sansEntete = false;
};

QString nombre(qint64 n) { return QLocale(QLocale::French, QLocale::France).toString(n); }

QString nomEncodage(Encodage e) { return e == Encodage::Utf8 ? u"UTF-8"_s : u"Windows-1252"_s; }

// What tells that a file changed: its length and its times.
struct Empreinte {
    explicit Empreinte(const QFileInfo &info)
        : taille(info.size())
        , modification(info.lastModified())
        , changement(info.metadataChangeTime())
    {}
    qint64 taille;
    QDateTime modification, changement;
    friend bool operator==(const Empreinte &, const Empreinte &) = default;
};

std::optional<char> lireSeparateur(const QString &texte)
{
    const QString t = texte.toLower();
    if (t == ";"_L1 || t == "point-virgule"_L1)
        return ';';
    if (t == ","_L1 || t == "virgule"_L1)
        return ',';
    if (t == "\t"_L1 || t == "tab"_L1 || t == "tabulation"_L1 || t == "\\t"_L1)
        return '\t';
    return std::nullopt;
}

std::optional<Encodage> lireEncodage(const QString &texte)
{
    const QString t = texte.toLower().remove(u'-').remove(u'_');
    if (t == "utf8"_L1)
        return Encodage::Utf8;
    if (t == "windows1252"_L1 || t == "cp1252"_L1 || t == "ansi"_L1)
        return Encodage::Windows1252;
    return std::nullopt;
}

// "N,M", the columns of the code and the commune, or "N", one column that
// holds both ("75001 PARIS"), numbered from 1.
std::optional<std::pair<qsizetype, qsizetype>> lireColonnes(const QString &texte)
{
    const QStringList parties = texte.split(u',');
    if (parties.size() > 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int code = parties.front().trimmed().toInt(&ok1), commune = parties.back().trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || code < 1 || commune < 1 || code > 100000 || commune > 100000)
        return std::nullopt;
    return std::pair{qsizetype(code - 1), qsizetype(commune - 1)};
}

class Execution
{
public:
    explicit Execution(const FluxVerification &flux)
        : m_flux(flux)
    {}

    int usage(const QString &message) const
    {
        (void)m_flux.ecrireErreur(talvanie::texteRefus(nomProgramme, message).toUtf8());
        return talvanie::Usage;
    }
    int echec(const QString &message) const
    {
        (void)m_flux.ecrireErreur(talvanie::texteEchec(nomProgramme, message).toUtf8());
        return talvanie::Echec;
    }

    int executer(const QStringList &arguments, const QString &dossierProgramme);

private:
    void progression(qint64 lus, qint64 taille) const;

    const FluxVerification &m_flux;
};

void Execution::progression(qint64 lus, qint64 taille) const
{
    constexpr int largeur = 40;
    const qint64 pour = taille > 0 ? std::min<qint64>(100, lus * 100 / taille) : 100;
    const auto pleins = qsizetype(pour * largeur / 100);
    const QString barre = u"\r["_s + QString(pleins, u'#') + QString(largeur - pleins, u'.') + u"] "_s
        + QString::number(pour).rightJustified(3) + u" %"_s;
    (void)m_flux.ecrireErreur(barre.toUtf8());
}

int Execution::executer(const QStringList &arguments, const QString &dossierProgramme)
{
    Demande d;
    bool verifier = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        auto [nom, valeur] = talvanie::lireOption(arguments[i]);
        if (nom == "--verifier"_L1) {
            if (verifier)
                return usage(u"l'option --verifier est donnée deux fois"_s);
            verifier = true;
            // The file is optional: what follows is an option unless it is "-".
            if (!valeur && i + 1 < arguments.size()
                && (!arguments[i + 1].startsWith(u'-') || arguments[i + 1] == "-"_L1))
                valeur = arguments[++i];
            if (valeur)
                d.entree = *valeur;
            continue;
        }
        if (nom == "--sans-entete"_L1) {
            if (valeur)
                return usage(u"l'option --sans-entete ne prend pas de valeur"_s);
            d.sansEntete = true;
            continue;
        }
        std::optional<QString> *cible = nom == "--base"_L1 ? &d.base
            : nom == "--sortie"_L1                         ? &d.sortie
            : nom == "--separateur"_L1                     ? &d.separateur
            : nom == "--encodage"_L1                       ? &d.encodage
            : nom == "--colonnes"_L1                       ? &d.colonnes
                                                           : nullptr;
        if (!cible)
            return usage(u"argument inconnu « %1 » (avec --verifier)"_s.arg(arguments[i]));
        valeur = talvanie::valeurOption(valeur, arguments, i);
        if (!valeur)
            return usage(u"l'option %1 attend une valeur"_s.arg(nom));
        if (*cible)
            return usage(u"l'option %1 est donnée deux fois"_s.arg(nom));
        *cible = *valeur;
    }

    OptionsVerification options;
    if (d.separateur && !(options.separateur = lireSeparateur(*d.separateur)))
        return usage(u"séparateur inconnu « %1 » (point-virgule, virgule ou tabulation : « ; », « , », « tab »)"_s.arg(
            *d.separateur));
    if (d.encodage && !(options.encodage = lireEncodage(*d.encodage)))
        return usage(u"encodage inconnu « %1 » (utf-8 ou windows-1252)"_s.arg(*d.encodage));
    if (d.colonnes && !(options.colonnes = lireColonnes(*d.colonnes)))
        return usage(u"colonnes invalides « %1 » (numéros à partir de 1 : celui du code postal puis celui de la "
                     u"commune, « 3,4 », ou celui d'une colonne qui tient les deux, « 3 »)"_s.arg(*d.colonnes));
    if (d.sansEntete && !d.colonnes)
        return usage(u"l'option --sans-entete demande --colonnes"_s);
    options.entete = !d.sansEntete;
    const bool entreeStandard = !d.entree || *d.entree == "-"_L1;
    const bool sortieStandard = !d.sortie || *d.sortie == "-"_L1;
    if (d.entree && d.entree->isEmpty())
        return usage(u"l'option --verifier attend un nom de fichier non vide"_s);
    if (d.sortie && d.sortie->isEmpty())
        return usage(u"l'option --sortie attend un nom de fichier non vide"_s);
    if (!entreeStandard && !sortieStandard) {
        const QFileInfo lu(*d.entree), ecrit(*d.sortie);
        if (lu.exists() && ecrit.exists() && lu.canonicalFilePath() == ecrit.canonicalFilePath())
            return usage(u"le fichier de sortie est celui à vérifier : le fichier lu n'est jamais modifié"_s);
    }

    auto base = ouvrirbase(d.base.value_or(cheminBase(dossierProgramme)));
    if (!base)
        return echec(base.erreur().message);
    auto verificateur = Verificateur::lire(*base);
    if (!verificateur)
        return echec(verificateur.erreur().message);

    QFile fichier;
    qint64 taille = 0;
    bool change = false;
    LecteurCsv::Source source = m_flux.lireEntree;
    if (!entreeStandard) {
        const QFileInfo info(*d.entree);
        if (info.isDir())
            return echec(u"%1 est un dossier, pas un fichier."_s.arg(cheminCite(*d.entree)));
        fichier.setFileName(*d.entree);
        if (!fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) // read straight into the reader's buffer
            return echec(info.exists()
                             ? u"le fichier %1 ne peut pas être lu (droits d'accès ?)."_s.arg(cheminCite(*d.entree))
                             : u"le fichier %1 est introuvable."_s.arg(cheminCite(*d.entree)));
        taille = info.size();
        // At its end, the file must still be the one whose reading began,
        // with as many bytes as were read: a file cut, grown or replaced
        // meanwhile was not read whole.
        // (A pipe or a device has no length to compare.)
        source = [&fichier, &change, avant = Empreinte(info), lus = qint64(0),
                  ordinaire = info.isFile()](char *tampon, qint64 n) mutable {
            const qint64 r = fichier.read(tampon, n);
            lus += std::max<qint64>(r, 0);
            if (r == 0 && ordinaire && (lus != avant.taille || Empreinte(QFileInfo(fichier.fileName())) != avant)) {
                change = true;
                return qint64(-1);
            }
            return r;
        };
    }

    // A regular file is replaced whole once written; a device or a named
    // pipe is written into as it is, never replaced; a link is followed
    // only to such a device.
    FichierRemplacant remplacant(d.sortie.value_or(QString()));
    QFile enPlace;
    std::function<bool(QByteArrayView)> ecrire = m_flux.ecrireSortie;
    if (!sortieStandard) {
        const QString cite = cheminCite(*d.sortie);
        const QFileInfo info(*d.sortie);
        SorteDestination sorte = sorteDestination(*d.sortie);
        if (sorte == SorteDestination::Lien) {
            if (!info.exists())
                return echec(u"%1 est un lien vers %2, qui n'existe pas : le résultat n'est pas écrit à travers un "
                             u"lien."_s.arg(cite, cheminCite(info.symLinkTarget())));
            if (info.isFile() || info.isDir())
                return echec(u"%1 est un lien vers %2 : le résultat n'est pas écrit à travers un lien ; donnez le "
                             u"fichier lui-même ou un autre nom."_s.arg(cite, cheminCite(info.symLinkTarget())));
            sorte = SorteDestination::Appareil;
        }
        switch (sorte) {
        case SorteDestination::Dossier: return echec(u"%1 est un dossier, pas un fichier."_s.arg(cite));
        case SorteDestination::Appareil:
            if (!ouvrirEnPlace(enPlace, *d.sortie))
                return echec(u"%1 ne peut pas être écrit : ce n'est pas un fichier, et il n'accepte pas "
                             u"l'écriture."_s.arg(cite));
            ecrire = [&enPlace](QByteArrayView octets) {
                return enPlace.write(octets.data(), octets.size()) == octets.size();
            };
            break;
        case SorteDestination::Absente:
        case SorteDestination::Fichier:
        case SorteDestination::Lien:
            if (const auto ouvert = remplacant.ouvrir(); !ouvert)
                return echec(u"le fichier %1 ne peut pas être écrit : %2."_s.arg(cite, ouvert.erreur().message));
            ecrire = [&remplacant](QByteArrayView octets) { return remplacant.ecrire(octets); };
            break;
        }
    }

    const bool barre = m_flux.erreurSurTerminal && taille >= tailleProgression;
    std::function<void(qint64)> progres;
    if (barre)
        progres = [&](qint64 lus) { progression(lus, taille); };
    const auto bilan = verifierFichier(*verificateur, source, ecrire, options, progres);
    if (barre)
        (void)m_flux.ecrireErreur("\r" + QByteArray(60, ' ') + "\r");
    if (!bilan) {
        const QString raison = change ? u"le fichier %1 a changé pendant sa lecture (raccourci, allongé ou remplacé) : "
                                        u"il n'a pas été vérifié en entier."_s.arg(cheminCite(*d.entree))
                                      : bilan.erreur().message;
        return echec(sortieStandard || enPlace.isOpen()
                         ? raison
                         : raison + u" Le fichier %1 n'a pas été écrit."_s.arg(cheminCite(*d.sortie)));
    }
    if (enPlace.isOpen() && !enPlace.flush())
        return echec(u"le résultat n'a pas pu être écrit en entier dans %1."_s.arg(cheminCite(*d.sortie)));
    if (!sortieStandard && !enPlace.isOpen()) {
        if (!remplacant.vider())
            return echec(u"le fichier %1 n'a pas pu être écrit en entier (support plein ou en erreur)."_s.arg(
                cheminCite(*d.sortie)));
        if (const auto place = remplacant.valider(); !place)
            return echec(
                u"le fichier %1 n'a pas pu être écrit : %2."_s.arg(cheminCite(*d.sortie), place.erreur().message));
    }

    QString resume = u"Lignes lues : %1\n"_s.arg(nombre(bilan->lignes));
    for (int s = 0; s < nombreStatuts; ++s)
        resume += u"  %1 : %2\n"_s.arg(texteStatut(Statut(s)), nombre(bilan->parStatut[size_t(s)]));
    if (bilan->autreEncodage > 0)
        resume += u"Lignes lues en %1 dans un fichier en %2 : %3\n"_s.arg(
            nomEncodage(bilan->encodage == Encodage::Utf8 ? Encodage::Windows1252 : Encodage::Utf8),
            nomEncodage(bilan->encodage), nombre(bilan->autreEncodage));
    if (!m_flux.ecrireErreur(resume.toUtf8()))
        return talvanie::Echec;
    return talvanie::Reussi;
}

} // namespace

bool demandeVerification(const QStringList &arguments)
{
    bool verifier = false;
    for (const QString &a : arguments) {
        // The help and the version are the program's, whatever else is given.
        if (a == "-h"_L1 || a == "--help"_L1 || a == "--version"_L1)
            return false;
        verifier = verifier || a == "--verifier"_L1 || a.startsWith("--verifier="_L1);
    }
    return verifier;
}

int executerVerification(const QStringList &arguments, const QString &dossierProgramme, const FluxVerification &flux)
{
    return Execution(flux).executer(arguments, dossierProgramme);
}

int executerVerification(const QStringList &arguments, const QString &dossierProgramme)
{
    FluxVerification flux;
    flux.lireEntree = talvanie::lireEntree;
    flux.ecrireSortie = [](QByteArrayView octets) {
        return talvanie::ecrireSortie(QByteArray::fromRawData(octets.data(), octets.size()));
    };
    flux.ecrireErreur = [](QByteArrayView octets) {
        return talvanie::ecrireErreur(QByteArray::fromRawData(octets.data(), octets.size()));
    };
    flux.erreurSurTerminal = talvanie::erreurSurTerminal() && !talvanie::sortieSurTerminalErreur();
    return executerVerification(arguments, dossierProgramme, flux);
}

} // namespace dravin
