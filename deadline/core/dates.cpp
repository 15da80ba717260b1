#include "dates.h"

#include "wording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace delai {

QString sansAccents(QStringView mot)
{
    const QString decompose = mot.toString().toLower().normalized(QString::NormalizationForm_D);
    QString s;
    s.reserve(decompose.size());
    for (QChar c : decompose)
        if (!c.isMark())
            s.append(c);
    return s;
}

namespace {

bool estChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// A small cursor over the text; every reading stops at its end.
struct Lecteur {
    QStringView t;
    qsizetype i = 0;

    bool fini() const { return i >= t.size(); }
    QChar courant() const { return fini() ? QChar() : t[i]; }

    // Reads 1 to `max` ASCII digits; no value when there is none or more than `max`.
    std::optional<int> nombre(int max)
    {
        const qsizetype debut = i;
        int v = 0;
        while (!fini() && estChiffre(t[i])) {
            if (i - debut == max)
                return std::nullopt;
            v = v * 10 + (t[i].unicode() - u'0');
            ++i;
        }
        if (i == debut)
            return std::nullopt;
        chiffresLus = int(i - debut);
        return v;
    }
    int chiffresLus = 0;

    // Between two parts: spaces, with at most one of / - . among them.
    bool separateur()
    {
        const qsizetype debut = i;
        while (!fini() && t[i].isSpace())
            ++i;
        if (!fini() && (t[i] == u'/' || t[i] == u'-' || t[i] == u'.'))
            ++i;
        while (!fini() && t[i].isSpace())
            ++i;
        return i > debut;
    }

    QStringView mot()
    {
        const qsizetype debut = i;
        while (!fini() && (t[i].isLetter() || t[i].isMark()))
            ++i;
        return t.sliced(debut, i - debut);
    }
};

int moisEnLettres(QStringView mot)
{
    // The wording's names, compared as sansAccents leaves them: "fevrier", "aout".
    static const std::array<QString, 12> noms = [] {
        std::array<QString, 12> n;
        for (int m = 1; m <= 12; ++m)
            n[size_t(m - 1)] = sansAccents(nomMois(m));
        return n;
    }();
    if (mot.isEmpty() || mot.size() > 16)
        return 0;
    const QString cle = sansAccents(mot);
    for (int m = 0; m < 12; ++m)
        if (cle == noms[size_t(m)])
            return m + 1;
    return 0;
}

QStringView sansEspacesAutour(QStringView t)
{
    qsizetype debut = 0, fin = t.size();
    while (debut < fin && t[debut].isSpace())
        ++debut;
    while (fin > debut && t[fin - 1].isSpace())
        --fin;
    return t.sliced(debut, fin - debut);
}

} // namespace

std::optional<QDate> lireDate(QStringView texte, QDate aujourdhui)
{
    const QStringView t = sansEspacesAutour(texte);
    // The longest accepted form is "31 septembre 2003" and the like.
    if (t.isEmpty() || t.size() > 40)
        return std::nullopt;

    Lecteur l{t};
    const std::optional<int> jour = l.nombre(2);
    if (!jour)
        return std::nullopt;
    if (*jour == 1 && l.chiffresLus == 1 && l.t.sliced(l.i).startsWith(u"er", Qt::CaseInsensitive))
        l.i += 2;
    if (!l.separateur())
        return std::nullopt;

    int mois = 0;
    if (estChiffre(l.courant())) {
        const std::optional<int> m = l.nombre(2);
        if (!m)
            return std::nullopt;
        mois = *m;
    } else {
        mois = moisEnLettres(l.mot());
        if (mois == 0)
            return std::nullopt;
    }

    int annee = 0;
    if (l.fini()) {
        if (!aujourdhui.isValid())
            return std::nullopt;
        annee = aujourdhui.year();
    } else {
        if (!l.separateur())
            return std::nullopt;
        const std::optional<int> a = l.nombre(4);
        if (!a || !l.fini())
            return std::nullopt;
        annee = *a;
        if (l.chiffresLus <= 2)
            annee += annee < 30 ? 2000 : 1900;
    }

    if (annee < anneeMin || annee > anneeMax || !QDate::isValid(annee, mois, *jour))
        return std::nullopt;
    return QDate(annee, mois, *jour);
}

bool estDate(QStringView texte, QDate aujourdhui) { return lireDate(texte, aujourdhui).has_value(); }

QString dateCourte(QDate date)
{
    if (!date.isValid())
        return {};
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    return QString::asprintf("%02d/%02d/%04d", d, m, y);
}

namespace {

// Reads "-123.45"-like ASCII text. A value too large for a double gives no
// value; one too small to tell from zero gives zero.
std::optional<double> valeurDecimale(const std::string &s, bool partieEntiereNulle)
{
    double v = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (erreur == std::errc::result_out_of_range) {
        if (!partieEntiereNulle)
            return std::nullopt;
        return s.front() == '-' ? -0.0 : 0.0;
    }
    if (erreur != std::errc() || fin != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> lireNombre(QStringView texte)
{
    const QStringView t = sansEspacesAutour(texte);
    qsizetype i = 0;
    std::string s;
    s.reserve(size_t(t.size()) + 2);
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            s.push_back('-');
        ++i;
    }
    bool chiffre = false;
    bool entiereNulle = true;
    while (i < t.size() && estChiffre(t[i])) {
        entiereNulle = entiereNulle && t[i] == u'0';
        s.push_back(char(t[i].unicode()));
        chiffre = true;
        ++i;
    }
    if (i < t.size() && t[i] == u',') {
        s.push_back('.');
        ++i;
        while (i < t.size() && estChiffre(t[i])) {
            s.push_back(char(t[i].unicode()));
            chiffre = true;
            ++i;
        }
    }
    if (!chiffre || i != t.size())
        return std::nullopt;
    // from_chars wants a digit on each side of the point.
    const size_t point = s.find('.');
    if (point != std::string::npos) {
        if (point == s.size() - 1)
            s.push_back('0');
        if (point == 0 || s[point - 1] == '-')
            s.insert(point, 1, '0');
    }
    return valeurDecimale(s, entiereNulle);
}

bool estNombre(QStringView texte) { return lireNombre(texte).has_value(); }

QString ecrireNombre(double valeur)
{
    if (!std::isfinite(valeur))
        return {};
    if (valeur == 0)
        return u"0"_s; // never "-0"
    // The shortest fixed form that reads back as the same double: at most
    // 309 integer digits, or "0." and 324 decimals for the smallest values.
    char buf[400];
    const auto [fin, erreur] = std::to_chars(buf, buf + sizeof buf, valeur, std::chars_format::fixed);
    if (erreur != std::errc())
        return {};
    QString s = QString::fromLatin1(buf, fin - buf);
    s.replace(u'.', u',');
    return s;
}

double nombreEnTete(QStringView texte)
{
    // Blanks are skipped anywhere, as in "1 2" -> 12; the number stops at the
    // first other character that cannot continue it. No exponent is read.
    const auto blanc = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype i = 0;
    const qsizetype n = texte.size();
    const auto sauter = [&] {
        while (i < n && blanc(texte[i]))
            ++i;
    };
    std::string s;
    sauter();
    if (i < n && (texte[i] == u'+' || texte[i] == u'-')) {
        if (texte[i] == u'-')
            s.push_back('-');
        ++i;
    }
    s.push_back('0'); // so that ".25" and "-.5" read
    bool chiffre = false;
    bool entiereNulle = true;
    for (sauter(); i < n && estChiffre(texte[i]); ++i, sauter()) {
        entiereNulle = entiereNulle && texte[i] == u'0';
        s.push_back(char(texte[i].unicode()));
        chiffre = true;
    }
    if (i < n && texte[i] == u'.') {
        ++i;
        std::string decimales;
        for (sauter(); i < n && estChiffre(texte[i]); ++i, sauter())
            decimales.push_back(char(texte[i].unicode()));
        if (!decimales.empty()) {
            s.push_back('.');
            s += decimales;
            chiffre = true;
        }
    }
    if (!chiffre)
        return 0;
    const std::optional<double> v = valeurDecimale(s, entiereNulle);
    return v ? *v + 0.0 : 0; // + 0.0 turns -0 into 0
}

std::optional<int> arrondiPair(double valeur)
{
    if (!std::isfinite(valeur))
        return std::nullopt;
    // Halves to even, whatever the floating-point rounding mode in force.
    double r = std::floor(valeur);
    const double reste = valeur - r;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(r);
}

} // namespace delai
