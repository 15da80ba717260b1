#include "master_ini.h"

#include "french_number.h"
#include "quoting.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// Bytes 0x80-0x9F of Windows-1252; the rest of the upper half is Latin-1.
constexpr char16_t table1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The blanks the profile functions drop around names and values (0x1A is the
// old end-of-file mark).
bool estBlanc(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

QString decoder(QByteArrayView v, bool utf8) { return utf8 ? QString::fromUtf8(v) : depuis1252(v); }

constexpr char16_t minuscule(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool memeNom(QByteArrayView octets, bool utf8, QStringView nom)
{
    if (!utf8) {
        // One byte, one character, and case folding keeps the length: most
        // names are told apart without decoding anything.
        if (octets.size() != nom.size())
            return false;
        bool ascii = true;
        for (qsizetype i = 0; i < octets.size() && ascii; ++i) {
            const char16_t c = nom[i].unicode();
            const auto b = static_cast<unsigned char>(octets[i]);
            ascii = b < 0x80 && c < 0x80;
            if (ascii && minuscule(b) != minuscule(c))
                return false;
        }
        if (ascii)
            return true;
    } else if (octets.size() > 4 * nom.size() + 4) {
        return false; // spares decoding a huge line for nothing
    }
    return decoder(octets, utf8).compare(nom, Qt::CaseInsensitive) == 0;
}

// A name or a value of one line, given in pieces: its bytes up to the first
// NUL, without the blanks on both sides (as the profile functions cut them),
// of which the first `capacite` are kept.
class Tranche
{
public:
    void recommencer(qsizetype capacite)
    {
        m_capacite = capacite;
        m_octets.truncate(0);
        m_vus = m_longueur = 0;
        m_derniere = 0;
        m_commencee = m_coupee = false;
    }

    void ajouter(QByteArrayView v)
    {
        if (m_coupee)
            return;
        if (const void *nul = std::memchr(v.data(), 0, size_t(v.size()))) {
            v = v.first(static_cast<const char *>(nul) - v.data());
            m_coupee = true;
        }
        if (!m_commencee) {
            qsizetype debut = 0;
            while (debut < v.size() && estBlanc(v[debut]))
                ++debut;
            v = v.sliced(debut);
            if (v.isEmpty())
                return;
            m_commencee = true;
        }
        qsizetype fin = v.size();
        while (fin > 0 && estBlanc(v[fin - 1]))
            --fin;
        if (fin > 0) {
            m_longueur = m_vus + fin;
            m_derniere = v[fin - 1];
        }
        const qsizetype place = m_capacite - m_octets.size();
        if (place > 0)
            m_octets.append(v.first(std::min(place, v.size())));
        m_vus += v.size();
    }

    // The length in bytes, blanks around left out; it only grows.
    qsizetype longueur() const { return m_longueur; }
    // The first `n` bytes, when kept.
    std::optional<QByteArrayView> debut(qsizetype n) const
    {
        if (n > m_octets.size())
            return std::nullopt;
        return QByteArrayView(m_octets).first(n);
    }
    // The bytes kept, blanks around left out.
    QByteArrayView gardes() const { return QByteArrayView(m_octets).first(std::min(m_longueur, m_octets.size())); }
    bool entiere() const { return m_longueur <= m_octets.size(); }
    char derniere() const { return m_derniere; }

private:
    qsizetype m_capacite = 0;
    QByteArray m_octets; // from the first byte that is no blank
    qsizetype m_vus = 0; // bytes since that first one
    qsizetype m_longueur = 0;
    char m_derniere = 0; // the last byte that is no blank
    bool m_commencee = false;
    bool m_coupee = false; // a NUL was met
};

// The most bytes a name can take and still equal `nom` (see memeNom).
qsizetype capaciteNom(QStringView nom) { return 4 * nom.size() + 4; }

// The first 999 characters of a value need at most this many of its bytes,
// whatever the file's form (3 bytes a character in UTF-8).
constexpr qsizetype octetsValeurLue = 4096;
// The file is read this many bytes at a time: a piece that stays in the
// processor's cache while it is searched reads a large file fastest.
constexpr qsizetype tailleBloc = 64 * 1024;

talvanie::Erreur illisible(const QString &filename, const QString &raison)
{
    return {u"Le fichier %1 existe mais ne peut pas être lu : %2. Fermez le programme qui le tient ouvert, ou "
            "rétablissez sa lecture, puis relancez Codes postaux."_s.arg(cheminCite(filename), raison)};
}

// The value, the empty text when the file, section or key is absent; an
// error when something stands at the file's place and cannot be read: that
// is no empty file, and what it holds is not known.
talvanie::Resultat<QString> lireMaster(const QString &filename, QStringView section, QStringView cle)
{
    const QFileInfo info(filename);
    if (filename.isEmpty() || (!info.exists() && !info.isSymLink()))
        return QString();
    // Only plain files: a folder, a pipe or a device named "master.ini" is no
    // INI file, and a pipe or a device could be read without end.
    if (info.isSymLink() && !info.exists())
        return illisible(filename, u"c'est un lien vers %1, qui n'existe pas"_s.arg(cheminCite(info.symLinkTarget())));
    if (info.isDir())
        return illisible(filename, u"un dossier porte ce nom"_s);
    if (!info.isFile())
        return illisible(filename, u"ce n'est pas un fichier ordinaire"_s);
    QFile fichier(filename);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return illisible(filename,
                         info.isReadable() ? u"un autre programme le tient peut-être ouvert sans le partager"_s
                                           : u"la lecture du fichier n'est pas permise"_s);
    }
    LectureIni lecture(section, cle, octetsValeurLue);
    QByteArray bloc(tailleBloc, Qt::Uninitialized);
    while (!lecture.fini()) {
        const qint64 lus = fichier.read(bloc.data(), bloc.size());
        if (lus < 0)
            return illisible(filename, u"le support est illisible"_s);
        if (lus == 0)
            break;
        lecture.ajouter(QByteArrayView(bloc.constData(), lus));
    }
    lecture.terminer();
    return lecture.valeur().value_or(QString());
}

// The value cut as GetPrivateProfileStringA cuts it.
talvanie::Resultat<QString> lireChaine(const QString &AppName, const QString &KeyName, const QString &filename)
{
    auto lu = lireMaster(filename, AppName, KeyName);
    if (!lu)
        return lu;
    QString valeur = std::move(*lu);
    constexpr qsizetype maximum = 999; // a buffer of 1000 with its final NUL
    if (valeur.size() > maximum) {
        qsizetype n = maximum;
        if (valeur.at(n - 1).isHighSurrogate())
            --n; // never half a character
        valeur.truncate(n);
    }
    return valeur;
}

} // namespace

QString depuis1252(QByteArrayView octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(texte.data());
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? table1252[b - 0x80] : char16_t(b);
    }
    return texte;
}

// Not the reader of the settings store's file (settings_store_ini.cpp), on
// purpose. Both take the first section of a name and the first key in it,
// names matching regardless of case; but "master.ini" is the host's file, and
// the tool must see in it what the host's Windows profile functions see:
// bytes in Windows-1252 unless a UTF-8 or UTF-16 mark says otherwise, only ';' for
// comments, \v, \f and 0x1A blanks as well as spaces and tabs, a NUL ending a
// value, single quotes as well as double ones around a value, and "[T] ; x"
// still the section T.
//
// The reading proper: the file's form, then its lines in the form of 8-bit
// bytes (UTF-16 is turned into UTF-8 first: the bytes that make the lines,
// the blanks, the names' punctuation and NUL stay the same single bytes).
struct LectureIni::Etat {
    enum class Forme { Inconnue, Ansi, Utf8, Utf16 };
    // Looking for the section, inside it, or done.
    enum class Recherche { Section, Dedans, Fini };
    // At the blanks that begin a line, in a line that cannot change the
    // answer, or in a line being followed.
    enum class Ligne { Debut, Ignoree, Suivie };

    QString section, cle;
    qsizetype octetsValeur;

    Forme forme = Forme::Inconnue;
    QByteArray tete; // the first bytes, until the form is known
    std::optional<QStringDecoder> utf16;
    QString hautEnAttente; // the first half of a pair of UTF-16 units, cut between two pieces

    Recherche recherche = Recherche::Section;
    Ligne ligne = Ligne::Debut;
    bool crochet = false;      // the line begins with '['
    bool fermante = false;     // and holds a ']' after it: a section line
    bool sectionEgale = false; // named, up to its last ']' so far, as the section sought
    bool cleSuivie = false;    // the line may still hold the key
    bool egal = false;         // its '=' was met
    Tranche nomSection, nomCle, valeur;
    std::optional<QString> resultat;
    const char *lf = nullptr, *cr = nullptr; // the next line ends in the piece being read

    Etat(QStringView s, QStringView c, qsizetype o)
        : section(s.toString())
        , cle(c.toString())
        , octetsValeur(o < 0 ? std::numeric_limits<qsizetype>::max() : o)
    {}

    bool utf8() const { return forme != Forme::Ansi; }

    void choisirForme()
    {
        QByteArrayView reste = tete;
        if (reste.startsWith("\xEF\xBB\xBF")) {
            forme = Forme::Utf8;
            reste = reste.sliced(3);
        } else if (reste.startsWith("\xFF\xFE") || reste.startsWith("\xFE\xFF")) {
            forme = Forme::Utf16;
            utf16.emplace(reste.startsWith("\xFF") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                          QStringDecoder::Flag::ConvertInitialBom);
            reste = reste.sliced(2);
        } else {
            forme = Forme::Ansi;
        }
        lire(reste);
    }

    void lire(QByteArrayView octets)
    {
        if (forme != Forme::Utf16) {
            lireLignes(octets);
            return;
        }
        // A slice at a time, so that one large piece needs no large text.
        constexpr qsizetype tranche = 256 * 1024;
        while (!octets.isEmpty() && recherche != Recherche::Fini) {
            const QByteArrayView partie = octets.first(std::min(tranche, octets.size()));
            octets = octets.sliced(partie.size());
            QString texte = hautEnAttente + (*utf16)(partie);
            hautEnAttente.clear();
            if (!texte.isEmpty() && texte.back().isHighSurrogate()) {
                hautEnAttente = texte.back();
                texte.chop(1);
            }
            lireLignes(texte.toUtf8());
        }
    }

    void terminer()
    {
        if (forme == Forme::Inconnue)
            choisirForme();
        if (!hautEnAttente.isEmpty() && recherche != Recherche::Fini) {
            lireLignes(hautEnAttente.toUtf8());
            hautEnAttente.clear();
        }
        if (ligne == Ligne::Suivie && recherche != Recherche::Fini)
            terminerLigne();
        recherche = Recherche::Fini;
    }

    // The first line end ('\n' or '\r') at or after `p`, else `fin`. The
    // next of each is remembered, so that a piece is searched once however
    // its line ends alternate.
    const char *finLigne(const char *p, const char *fin)
    {
        if (lf <= p) {
            const void *x = std::memchr(p, '\n', size_t(fin - p));
            lf = x ? static_cast<const char *>(x) : fin;
        }
        if (cr <= p) {
            const void *x = std::memchr(p, '\r', size_t(fin - p));
            cr = x ? static_cast<const char *>(x) : fin;
        }
        return std::min(lf, cr);
    }

    // Outside the section only a line beginning with '[' can matter: the
    // next '[' preceded by nothing but blanks since a line end. `p` is inside
    // a line that has something else before it. Returns where to go on.
    const char *versSection(const char *p, const char *fin)
    {
        for (;;) {
            const void *x = std::memchr(p, '[', size_t(fin - p));
            const char *q = x ? static_cast<const char *>(x) : fin;
            const char *b = q;
            while (b > p && estBlanc(b[-1]))
                --b;
            const bool enDebutDeLigne = b > p && (b[-1] == '\n' || b[-1] == '\r');
            if (enDebutDeLigne)
                ligne = Ligne::Debut;
            if (q == fin || enDebutDeLigne)
                return q;
            p = q + 1;
        }
    }

    void commencer(bool avecCrochet)
    {
        ligne = Ligne::Suivie;
        crochet = avecCrochet;
        fermante = sectionEgale = egal = false;
        cleSuivie = recherche == Recherche::Dedans;
        nomSection.recommencer(capaciteNom(section));
        nomCle.recommencer(capaciteNom(cle));
        valeur.recommencer(octetsValeur);
        if (crochet && cleSuivie)
            nomCle.ajouter("["); // a '[' line without ']' is an ordinary line
    }

    bool egalA(const Tranche &t, qsizetype longueur, QStringView nom) const
    {
        const auto octets = t.debut(longueur);
        return octets && memeNom(*octets, utf8(), nom);
    }

    // The next bytes of a followed line, without its line end.
    void suivre(QByteArrayView v)
    {
        if (crochet && recherche == Recherche::Dedans && v.contains(']')) {
            recherche = Recherche::Fini; // the next section: the key is not in the one sought
            return;
        }
        if (crochet && recherche == Recherche::Section) {
            const qsizetype r = v.lastIndexOf(']');
            if (r >= 0) {
                nomSection.ajouter(v.first(r));
                fermante = true;
                sectionEgale = egalA(nomSection, nomSection.longueur(), section);
                nomSection.ajouter(v.sliced(r)); // part of the name should another ']' follow
            } else {
                nomSection.ajouter(v);
            }
            // A longer name can no longer be the one sought.
            if (!sectionEgale && nomSection.longueur() > capaciteNom(section))
                ligne = Ligne::Ignoree;
            return;
        }
        if (cleSuivie && !egal) {
            const qsizetype e = v.indexOf('=');
            nomCle.ajouter(e < 0 ? v : v.first(e));
            if (e >= 0) {
                egal = true;
                cleSuivie = egalA(nomCle, nomCle.longueur(), cle);
                v = v.sliced(e + 1);
            } else if (nomCle.longueur() > capaciteNom(cle)) {
                cleSuivie = false;
            }
        }
        if (cleSuivie && egal)
            valeur.ajouter(v);
        if (!crochet && !cleSuivie)
            ligne = Ligne::Ignoree;
    }

    void terminerLigne()
    {
        if (crochet && recherche == Recherche::Section) {
            if (fermante && sectionEgale)
                recherche = Recherche::Dedans;
        } else if (cleSuivie && egal) {
            resultat = valeurLue();
            recherche = Recherche::Fini;
        }
    }

    QString valeurLue() const
    {
        const QByteArrayView octets = valeur.gardes();
        QString texte = decoder(octets, utf8());
        const char guillemet = octets.isEmpty() ? '\0' : octets.front();
        // A quote is one byte and one character in every form.
        if (valeur.longueur() >= 2 && (guillemet == '"' || guillemet == '\'') && valeur.derniere() == guillemet) {
            texte.remove(0, 1);
            if (valeur.entiere())
                texte.chop(1);
        }
        return texte;
    }

    void lireLignes(QByteArrayView piece)
    {
        const char *p = piece.data();
        const char *const fin = p + piece.size();
        lf = cr = p;
        while (p < fin && recherche != Recherche::Fini) {
            switch (ligne) {
            case Ligne::Debut: {
                while (p < fin && estBlanc(*p))
                    ++p;
                if (p == fin)
                    return;
                const char c = *p;
                if (c == '\n' || c == '\r') {
                    ++p; // an empty line
                } else if (c == ';') {
                    ligne = Ligne::Ignoree;
                    ++p;
                } else if (c == '[') {
                    commencer(true);
                    ++p;
                } else if (recherche == Recherche::Section) {
                    ligne = Ligne::Ignoree; // a key outside the section
                } else {
                    commencer(false);
                }
                break;
            }
            case Ligne::Ignoree:
                if (recherche == Recherche::Section) {
                    p = versSection(p, fin);
                } else {
                    const char *f = finLigne(p, fin);
                    if (f == fin)
                        return;
                    ligne = Ligne::Debut;
                    p = f + 1;
                }
                break;
            case Ligne::Suivie: {
                const char *f = finLigne(p, fin);
                suivre(QByteArrayView(p, f - p));
                if (f == fin || recherche == Recherche::Fini)
                    return; // the line goes on in the next piece
                if (ligne == Ligne::Suivie)
                    terminerLigne();
                ligne = Ligne::Debut;
                p = f + 1;
                break;
            }
            }
        }
    }
};

LectureIni::LectureIni(QStringView section, QStringView cle, qsizetype octetsValeur)
    : d(std::make_unique<Etat>(section, cle, octetsValeur))
{}

LectureIni::~LectureIni() = default;

void LectureIni::ajouter(QByteArrayView octets)
{
    if (d->recherche == Etat::Recherche::Fini)
        return;
    if (d->forme == Etat::Forme::Inconnue) {
        // The byte-order mark takes at most three bytes.
        const qsizetype n = std::min<qsizetype>(3 - d->tete.size(), octets.size());
        d->tete.append(octets.first(n));
        octets = octets.sliced(n);
        if (d->tete.size() < 3)
            return;
        d->choisirForme();
    }
    d->lire(octets);
}

void LectureIni::terminer() { d->terminer(); }

bool LectureIni::fini() const { return d->recherche == Etat::Recherche::Fini; }

std::optional<QString> LectureIni::valeur() const { return d->resultat; }

std::optional<QString> valeurIni(QByteArrayView contenu, QStringView section, QStringView cle)
{
    LectureIni lecture(section, cle);
    lecture.ajouter(contenu);
    lecture.terminer();
    return lecture.valeur();
}

QString sreadini(const QString &AppName, const QString &KeyName, const QString &filename)
{
    auto lu = lireChaine(AppName, KeyName, filename);
    return lu ? std::move(*lu) : QString();
}

qint32 entierProfil(QStringView valeur)
{
    valeur = valeur.first(std::min<qsizetype>(valeur.size(), 29)); // a buffer of 30
    qsizetype i = 0;
    while (i < valeur.size() && valeur[i].unicode() <= u' ')
        ++i;
    bool negatif = false;
    if (i < valeur.size() && (valeur[i] == u'+' || valeur[i] == u'-')) {
        negatif = valeur[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    if (valeur.size() - i >= 2 && valeur[i] == u'0') {
        const char16_t prefixe = valeur[i + 1].unicode();
        base = prefixe == u'x' ? 16 : prefixe == u'o' ? 8 : prefixe == u'b' ? 2 : 10;
        if (base != 10)
            i += 2;
    }
    quint32 total = 0;
    for (; i < valeur.size(); ++i) {
        const char16_t c = valeur[i].unicode();
        unsigned chiffre = 99;
        if (c >= u'0' && c <= u'9')
            chiffre = c - u'0';
        else if (c >= u'a' && c <= u'z')
            chiffre = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z')
            chiffre = c - u'A' + 10;
        if (chiffre >= base)
            break;
        total = total * base + chiffre; // wraps modulo 2^32, as the system does
    }
    if (negatif)
        total = 0u - total;
    return static_cast<qint32>(total);
}

qint32 ireadini(const QString &AppName, const QString &KeyName, const QString &filename, qint32 iDefault)
{
    const auto lu = lireMaster(filename, AppName, KeyName);
    return !lu || lu->isEmpty() ? iDefault : entierProfil(*lu);
}

ValeurMaster liremaster(const QString &cle1, const QString &cle2, const QString &valeurdefaut,
                        const QString &mmasterini)
{
    if (const auto d = entierFrancais(valeurdefaut))
        return ireadini(cle1, cle2, mmasterini, *d);
    const QString t = sreadini(cle1, cle2, mmasterini);
    return t.isEmpty() ? valeurdefaut : t;
}

qint32 liremaster(const QString &cle1, const QString &cle2, qint32 valeurdefaut, const QString &mmasterini)
{
    return ireadini(cle1, cle2, mmasterini, valeurdefaut);
}

talvanie::Resultat<talvanie::Fait> verifierMaster(const QString &mmasterini)
{
    // A section that no line names: the whole file is read.
    const auto lu = lireMaster(mmasterini, u"\n", u"\n");
    if (!lu)
        return lu.erreur();
    return talvanie::Fait{};
}

talvanie::Resultat<Reglage> valeurHote(const MagasinReglages &magasin, const QString &mmasterini,
                                       const QString &section, const QString &cle)
{
    // liremaster with the default "": the text as sreadini gives it.
    const auto master = lireChaine(section, cle, mmasterini);
    if (!master)
        return master.erreur();
    return magasin.lire(applicationHote, section, cle, *master);
}

} // namespace dravin
