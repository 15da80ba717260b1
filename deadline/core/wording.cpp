#include "wording.h"

#include "dates.h"
#include "holidays.h"

namespace delai {

namespace {

constexpr QStringView nomsMois[] = {
    u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
    u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre",
};

// Each weekday name carries its own separating space. Sunday first.
constexpr QStringView nomsJours[] = {
    u"dimanche ", u"lundi ", u"mardi ", u"mercredi ", u"jeudi ", u"vendredi ", u"samedi ",
};

// Appends the decimal digits of n, without any filling; a negative year keeps its sign.
char16_t *ecrireEntier(char16_t *p, int n)
{
    if (n < 0) {
        *p++ = u'-';
        // Years stay far from INT_MIN, but do not rely on it.
        const unsigned long long v = 0ULL - static_cast<unsigned long long>(static_cast<long long>(n));
        char16_t tmp[24];
        int i = 0;
        for (unsigned long long r = v; r != 0; r /= 10)
            tmp[i++] = char16_t(u'0' + r % 10);
        while (i > 0)
            *p++ = tmp[--i];
        return p;
    }
    char16_t tmp[16];
    int i = 0;
    do {
        tmp[i++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (i > 0)
        *p++ = tmp[--i];
    return p;
}

char16_t *ecrire(char16_t *p, QStringView s)
{
    for (QChar c : s)
        *p++ = c.unicode();
    return p;
}

// The longest wording: "mercredi " + "31" + " " + "septembre" + " " + an int year: 33.
constexpr qsizetype longueurDateMax = 48;

// The wording of the date written at `buf`, which holds at least
// longueurDateMax characters; gives the length written, 0 for an invalid date.
qsizetype ecrireDate(char16_t *buf, FormeDate forme, QDate txt)
{
    if (!txt.isValid())
        return 0;
    int y = 0, m = 0, d = 0;
    txt.getDate(&y, &m, &d);

    char16_t *p = buf;
    if (forme == FormeDate::Points || forme == FormeDate::Barres) {
        const char16_t sep = forme == FormeDate::Points ? u'.' : u'/';
        p = ecrireEntier(p, d);
        *p++ = sep;
        p = ecrireEntier(p, m);
        *p++ = sep;
        p = ecrireEntier(p, y);
    } else {
        if (forme == FormeDate::Complete)
            p = ecrire(p, nomsJours[jourSemaine(txt) - 1]);
        p = ecrireEntier(p, d);
        *p++ = u' ';
        p = ecrire(p, nomsMois[m - 1]);
        *p++ = u' ';
        p = ecrireEntier(p, y);
    }
    return p - buf;
}

} // namespace

QStringView nomMois(int mois) { return mois >= 1 && mois <= 12 ? nomsMois[mois - 1] : QStringView(); }

QString convertdate(FormeDate forme, QDate txt)
{
    char16_t buf[longueurDateMax];
    const qsizetype n = ecrireDate(buf, forme, txt);
    return n == 0 ? QString() : QString(reinterpret_cast<const QChar *>(buf), n);
}

QString convertdate(FormeDate forme, QStringView txt)
{
    const std::optional<QDate> date = lireDate(txt);
    return date ? convertdate(forme, *date) : QString();
}

QString ligneDetail(const JourParcouru &jour)
{
    // The whole line in one piece: " " and up to 10 digits, two tabs, the mark,
    // the wording, and for a doubtful day a tab and its word.
    static constexpr QStringView motDouteux = u"\tdouteux";
    char16_t buf[16 + longueurDateMax + 8];
    static_assert(motDouteux.size() <= 8);
    char16_t *p = buf;
    if (jour.compte) {
        char16_t chiffres[12];
        int n = 0;
        unsigned v = unsigned(*jour.compte); // a count is never negative
        do {
            chiffres[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        *p++ = u' ';
        while (n > 0)
            *p++ = chiffres[--n];
    }
    *p++ = u'\t';
    *p++ = jour.marque.unicode();
    *p++ = u'\t';
    p += ecrireDate(p, FormeDate::Complete, jour.date);
    if (jour.douteux)
        p = ecrire(p, motDouteux);
    return QString(reinterpret_cast<const QChar *>(buf), p - buf);
}

QString ligneDouteux(QDate date, Calendrier calendrier, LectureDouteux lecture)
{
    const QString raison = raisonDouteux(date, calendrier, lecture);
    if (raison.isEmpty())
        return {};
    return QStringLiteral("Jour douteux : ") + convertdate(FormeDate::Complete, date) + QStringLiteral(" (") + raison
        + u')';
}

QStringList lignesDetail(const QList<JourParcouru> &jours)
{
    QStringList lignes;
    lignes.reserve(jours.size());
    for (const JourParcouru &j : jours)
        lignes.append(ligneDetail(j));
    return lignes;
}

} // namespace delai
