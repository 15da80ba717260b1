#include "export_json.h"

#include "holidays.h"
#include "wording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

QJsonValue iso(QDate date) { return date.toString(Qt::ISODate); }

QJsonArray detail(const QList<JourParcouru> &parcourus)
{
    QJsonArray jours;
    for (const JourParcouru &j : parcourus) {
        QJsonObject o;
        o[u"date"_s] = iso(j.date);
        o[u"marque"_s] = QString(j.marque);
        o[u"compte"_s] = j.compte ? QJsonValue(*j.compte) : QJsonValue(QJsonValue::Null);
        jours.append(o);
    }
    return jours;
}

QByteArray ecrire(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n'; }

} // namespace

QByteArray jsonEcheance(const Echeance &e)
{
    const Demande &d = e.demande;
    QJsonObject o;
    o[u"debut"_s] = iso(d.debut);
    o[u"duree"_s] = d.duree.nombre;
    o[u"unite"_s] = nomUnite(d.duree.unite);
    // The parts that come before "duree" ("1 mois et 15 jours"), when written.
    if (d.duree.ans != 0)
        o[u"ans"_s] = d.duree.ans;
    if (d.duree.mois != 0)
        o[u"mois"_s] = d.duree.mois;
    o[u"type"_s] = d.duree.unite == Unite::Jours ? QJsonValue(nomRegle(d.type)) : QJsonValue(QJsonValue::Null);
    o[u"dernier"_s] = nomRegle(d.dernier);
    o[u"calendrier"_s] = nomCalendrier(d.calendrier);
    o[u"distance"_s] = nomDistance(d.distance);
    o[u"fin"_s] = iso(e.fin);
    o[u"fin_en_lettres"_s] = convertdate(FormeDate::Complete, e.fin);
    if (!e.jours.isEmpty())
        o[u"detail"_s] = detail(e.jours);
    return ecrire(o);
}

QByteArray jsonInverse(QDate debut, QDate fin, Regle type, Regle dernier, Calendrier calendrier,
                       const Parcours &parcours, bool avecDetail)
{
    QJsonObject o;
    o[u"debut"_s] = iso(debut);
    o[u"fin"_s] = iso(fin);
    o[u"compte"_s] = parcours.compte;
    o[u"dernier_jour_compte"_s] = iso(parcours.dernierJour);
    o[u"type"_s] = nomRegle(type);
    o[u"dernier"_s] = nomRegle(dernier);
    o[u"calendrier"_s] = nomCalendrier(calendrier);
    if (avecDetail)
        o[u"detail"_s] = detail(parcours.jours);
    return ecrire(o);
}

QByteArray jsonJour(QDate date, Calendrier calendrier)
{
    QJsonObject o;
    o[u"date"_s] = iso(date);
    o[u"marque"_s] = QString(marquejour(date, calendrier));
    o[u"ferie"_s] = isferie(date, calendrier);
    o[u"en_lettres"_s] = convertdate(FormeDate::Complete, date);
    o[u"calendrier"_s] = nomCalendrier(calendrier);
    return ecrire(o);
}

QByteArray jsonPaques(int annee)
{
    QJsonObject o;
    o[u"annee"_s] = annee;
    o[u"paques"_s] = iso(jourdepaque(QDate(annee, 1, 1)));
    return ecrire(o);
}

QByteArray jsonCalendriers()
{
    QJsonArray liste;
    for (Calendrier c : tousLesCalendriers) {
        QJsonObject o;
        o[u"nom"_s] = nomCalendrier(c);
        o[u"libelle"_s] = libelleCalendrier(c);
        o[u"jours_en_plus"_s] = joursEnPlus(c);
        liste.append(o);
    }
    QJsonObject o;
    o[u"calendriers"_s] = liste;
    return ecrire(o);
}

} // namespace delai
