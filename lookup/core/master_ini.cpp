#include "master_ini.h"

#include "french_number.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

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

// The bytes of a name or value: cut at a NUL, blanks dropped on both sides.
QByteArrayView nettoyer(QByteArrayView v)
{
    if (const void *nul = std::memchr(v.data(), 0, size_t(v.size())))
        v = v.first(static_cast<const char *>(nul) - v.data());
    qsizetype debut = 0, fin = v.size();
    while (debut < fin && estBlanc(v[debut]))
        ++debut;
    while (fin > debut && estBlanc(v[fin - 1]))
        --fin;
    return v.sliced(debut, fin - debut);
}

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

QString lireMaster(const QString &filename, QStringView section, QStringView cle)
{
    // Only plain files: a folder, a pipe or a device named "master.ini" is no INI file.
    const QFileInfo info(filename);
    if (filename.isEmpty() || !info.isFile())
        return {};
    QFile fichier(filename);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return valeurIni(fichier.readAll(), section, cle).value_or(QString());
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
// bytes in Windows-1252 unless the UTF-8 mark says otherwise, only ';' for
// comments, \v, \f and 0x1A blanks as well as spaces and tabs, a NUL ending a
// value, single quotes as well as double ones around a value, and "[T] ; x"
// still the section T.
std::optional<QString> valeurIni(QByteArrayView contenu, QStringView section, QStringView cle)
{
    bool utf8 = false;
    if (contenu.startsWith("\xEF\xBB\xBF")) {
        utf8 = true;
        contenu = contenu.sliced(3);
    }
    const char *p = contenu.data();
    const char *const fin = p + contenu.size();
    bool dansSection = false; // inside the first section of that name
    bool sectionVue = false;
    while (p < fin) {
        const char *finLigne = p;
        while (finLigne < fin && *finLigne != '\n' && *finLigne != '\r')
            ++finLigne;
        QByteArrayView ligne(p, finLigne - p);
        p = finLigne < fin ? finLigne + 1 : fin;

        qsizetype debut = 0;
        while (debut < ligne.size() && estBlanc(ligne[debut]))
            ++debut;
        ligne = ligne.sliced(debut);
        if (ligne.isEmpty() || ligne[0] == ';')
            continue;

        if (ligne[0] == '[') {
            const qsizetype fermante = ligne.lastIndexOf(']');
            if (fermante > 0) {
                if (dansSection)
                    return std::nullopt; // the first section ends here without the key
                dansSection = !sectionVue && memeNom(nettoyer(ligne.sliced(1, fermante - 1)), utf8, section);
                sectionVue = sectionVue || dansSection;
                continue;
            }
            // No ']': an ordinary line.
        }
        if (!dansSection)
            continue;
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0 || !memeNom(nettoyer(ligne.first(egal)), utf8, cle))
            continue;

        QString valeur = decoder(nettoyer(ligne.sliced(egal + 1)), utf8);
        if (valeur.size() >= 2 && (valeur.front() == u'"' || valeur.front() == u'\'')
            && valeur.back() == valeur.front()) {
            valeur = valeur.sliced(1, valeur.size() - 2);
        }
        return valeur;
    }
    return std::nullopt;
}

QString sreadini(const QString &AppName, const QString &KeyName, const QString &filename)
{
    QString valeur = lireMaster(filename, AppName, KeyName);
    constexpr qsizetype maximum = 999; // a buffer of 1000 with its final NUL
    if (valeur.size() > maximum) {
        qsizetype n = maximum;
        if (valeur.at(n - 1).isHighSurrogate())
            --n; // never half a character
        valeur.truncate(n);
    }
    return valeur;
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
    const QString valeur = lireMaster(filename, AppName, KeyName);
    return valeur.isEmpty() ? iDefault : entierProfil(valeur);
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

LectureReglage valeurHote(const MagasinReglages &magasin, const QString &mmasterini, const QString &section,
                          const QString &cle)
{
    const ValeurMaster master = liremaster(section, cle, QString(), mmasterini);
    return magasin.lire(u"TALVANIE"_s, section, cle, std::get<QString>(master));
}

} // namespace dravin
