#include "deadline.h"

#include "dates.h"

using namespace Qt::StringLiterals;

namespace delai {

QString nomRegle(Regle regle)
{
    switch (regle) {
    case Regle::Calendaires: return u"calendaires"_s;
    case Regle::Ouvres: return u"ouvres"_s;
    case Regle::Ouvrables: return u"ouvrables"_s;
    }
    return {};
}

QString libelleRegle(Regle regle)
{
    switch (regle) {
    case Regle::Calendaires: return u"calendaires"_s;
    case Regle::Ouvres: return u"ouvrés"_s;
    case Regle::Ouvrables: return u"ouvrables"_s;
    }
    return {};
}

std::optional<Regle> lireRegle(QStringView nom)
{
    if (nom.isEmpty() || nom.size() > 16)
        return std::nullopt;
    const QString cle = sansAccents(nom);
    for (Regle r : {Regle::Calendaires, Regle::Ouvres, Regle::Ouvrables})
        if (cle == nomRegle(r))
            return r;
    return std::nullopt;
}

QList<JourDetail> joursDetail(QDate premier, const QStringList &lignes)
{
    QList<JourDetail> jours;
    jours.reserve(lignes.size());
    QDate jour = premier;
    for (const QString &ligne : lignes) {
        // The count column (empty, or a space and the count), a tab, the mark, a tab, the wording.
        const qsizetype tab = ligne.indexOf(u'\t');
        JourDetail j{jour, tab >= 0 && tab + 1 < ligne.size() ? ligne.at(tab + 1) : QChar(), std::nullopt};
        bool ok = false;
        const int compte = QStringView(ligne).first(qMax<qsizetype>(tab, 0)).trimmed().toInt(&ok);
        if (ok)
            j.compte = compte;
        jours.append(j);
        jour = jour.addDays(1);
    }
    return jours;
}

} // namespace delai
