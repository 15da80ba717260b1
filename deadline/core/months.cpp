#include "months.h"

#include "dates.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

using namespace Qt::StringLiterals;

namespace delai {

bool dureeComposee(Duree duree) { return duree.mois != 0 || duree.ans != 0; }

qint64 moisDeDuree(Duree duree)
{
    const qint64 dernier = duree.unite == Unite::Mois ? duree.nombre
        : duree.unite == Unite::Ans                   ? 12 * qint64(duree.nombre)
                                                      : 0;
    return 12 * qint64(duree.ans) + duree.mois + dernier;
}

namespace {

bool dansBornes(int nombre, int max) { return nombre >= 0 && nombre <= max; }

// A unit's rank: the larger units come first in a period.
int rang(Unite unite)
{
    switch (unite) {
    case Unite::Jours: return 0;
    case Unite::Mois: return 1;
    case Unite::Ans: return 2;
    }
    return 0;
}

// A whole value beyond an int stays beyond every bound, on its own side.
int sature(double valeur)
{
    const std::optional<int> arrondi = arrondiPair(valeur);
    return arrondi ? *arrondi : valeur > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The number of a part: a sign set apart from its digits ("- 1") still
// belongs to them.
std::optional<double> lireNombreDePartie(QStringView texte)
{
    if (!texte.isEmpty() && (texte.front() == u'-' || texte.front() == u'+')) {
        const QStringView reste = texte.sliced(1).trimmed();
        if (reste.isEmpty() || reste.front() == u'-' || reste.front() == u'+')
            return std::nullopt;
        return lireNombre(QString(texte.front()) + reste.toString());
    }
    return lireNombre(texte);
}

qsizetype sauterBlancs(QStringView texte, qsizetype i)
{
    while (i < texte.size() && texte[i].isSpace())
        ++i;
    return i;
}

} // namespace

bool moisOuAnsAdmis(Duree duree)
{
    return dansBornes(duree.mois, moisOuAnsMax) && dansBornes(duree.ans, moisOuAnsMax)
        && (duree.unite == Unite::Jours || dansBornes(duree.nombre, moisOuAnsMax));
}

bool dureeAdmise(Duree duree)
{
    return moisOuAnsAdmis(duree) && (duree.unite != Unite::Jours || dansBornes(duree.nombre, joursMax));
}

QString nomUnite(Unite unite) { return nomDe(nomsUnite, unite).toString(); }

std::optional<Unite> lireUnite(QStringView mot) { return lireNom(nomsUnite, mot, 8); }

talvanie::Resultat<Duree, DureeRefusee> lireDuree(QStringView texte)
{
    struct Partie {
        int nombre;
        Unite unite;
    };
    std::array<Partie, 3> parties{};
    std::size_t compte = 0;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    for (;;) {
        // The number runs up to the next letter, the unit word over the letters that follow.
        const qsizetype debutNombre = i;
        while (i < n && !texte[i].isLetter())
            ++i;
        const QStringView nombre = texte.sliced(debutNombre, i - debutNombre).trimmed();
        const qsizetype debutMot = i;
        while (i < n && texte[i].isLetter())
            ++i;
        const QStringView mot = texte.sliced(debutMot, i - debutMot);
        const std::optional<double> valeur = lireNombreDePartie(nombre);
        if (!valeur)
            return DureeRefusee{};
        Unite unite = Unite::Jours;
        if (!mot.isEmpty()) {
            const std::optional<Unite> u = lireUnite(mot);
            if (!u)
                return DureeRefusee{DefautDuree::UniteInconnue, mot.toString()};
            unite = *u;
        }
        if (compte > 0 && rang(unite) >= rang(parties[compte - 1].unite))
            return DureeRefusee{DefautDuree::Ordre, {}};
        if (unite != Unite::Jours && std::trunc(*valeur) != *valeur)
            return DureeRefusee{DefautDuree::Fraction, {}};
        parties[compte++] = {sature(*valeur), unite};
        if (i == n || mot.isEmpty())
            break;
        // Between two parts: blanks, a comma, "et".
        qsizetype j = sauterBlancs(texte, i);
        bool lien = false;
        if (j < n && texte[j] == u',') {
            j = sauterBlancs(texte, j + 1);
            lien = true;
        }
        if (j + 1 < n && sansAccents(texte.sliced(j, 2)) == u"et" && (j + 2 == n || !texte[j + 2].isLetter())) {
            j = sauterBlancs(texte, j + 2);
            lien = true;
        }
        if (j == n && !lien)
            break;
        if (j == n)
            return DureeRefusee{};
        if (compte == parties.size())
            return DureeRefusee{DefautDuree::Ordre, {}};
        i = j;
    }
    // A part of 0 is no part: "1 mois et 0 jour" is "1 mois", "0 mois et 15 jours" is "15 jours".
    std::size_t gardees = 0;
    for (std::size_t k = 0; k < compte; ++k) {
        if (parties[k].nombre != 0)
            parties[gardees++] = parties[k];
    }
    if (gardees == 0)
        parties[gardees++] = parties[compte - 1];
    Duree d;
    d.nombre = parties[gardees - 1].nombre;
    d.unite = parties[gardees - 1].unite;
    for (std::size_t k = 0; k + 1 < gardees; ++k)
        (parties[k].unite == Unite::Ans ? d.ans : d.mois) = parties[k].nombre;
    return d;
}

namespace {

QString partieEnLettres(int nombre, Unite unite)
{
    const bool pluriel = nombre > 1;
    switch (unite) {
    case Unite::Jours: return QString::number(nombre) + (pluriel ? u" jours"_s : u" jour"_s);
    case Unite::Mois: return QString::number(nombre) + u" mois"_s;
    case Unite::Ans: return QString::number(nombre) + (pluriel ? u" ans"_s : u" an"_s);
    }
    return {};
}

} // namespace

QString dureeEnLettres(Duree duree)
{
    QStringList parties;
    if (duree.ans != 0)
        parties << partieEnLettres(duree.ans, Unite::Ans);
    if (duree.mois != 0)
        parties << partieEnLettres(duree.mois, Unite::Mois);
    QString derniere = partieEnLettres(duree.nombre, duree.unite);
    if (parties.isEmpty())
        return derniere;
    return parties.join(u", "_s) + u" et "_s + derniere;
}

int moisDeDistance(Distance distance)
{
    switch (distance) {
    case Distance::Aucune: return 0;
    case Distance::OutreMer: return 1;
    case Distance::Etranger: return 2;
    }
    return 0;
}

QString nomDistance(Distance distance) { return nomDe(nomsDistance, distance).toString(); }

QString libelleDistance(Distance distance) { return libelleDe(nomsDistance, distance).toString(); }

std::optional<Distance> lireDistance(QStringView nom) { return lireNom(nomsDistance, nom, 16); }

QDate ajouterMois(QDate debut, int mois)
{
    if (!dansCalendrier(debut) || mois < 0)
        return {};
    int y = 0, m = 0, d = 0;
    debut.getDate(&y, &m, &d);
    const qint64 rang = qint64(y) * 12 + (m - 1) + mois;
    if (rang / 12 > anneeMax)
        return {};
    const QDate premier(int(rang / 12), int(rang % 12) + 1, 1);
    return QDate(premier.year(), premier.month(), qMin(d, premier.daysInMonth()));
}

ResultatParcours parcoursMois(QDate debut, int mois, Regle dernierjour, bool detail, Calendrier calendrier)
{
    if (!dansCalendrier(debut))
        return Refus::DateInvalide;
    QDate jour = ajouterMois(debut, qMax(mois, 0));
    if (!jour.isValid())
        return Refus::HorsCalendrier;
    Parcours r;
    for (;;) {
        const QChar marque = marquejour(jour, calendrier);
        const bool douteux = estJourDouteux(jour, calendrier);
        if (douteux)
            r.douteux.append(jour);
        if (detail)
            r.jours.append({jour, marque, std::nullopt, douteux});
        if (admet(dernierjour, marque))
            break;
        if (jour == dernierJourDuCalendrier)
            return Refus::HorsCalendrier;
        jour = jour.addDays(1);
    }
    r.dernierJour = jour;
    return r;
}

} // namespace delai
