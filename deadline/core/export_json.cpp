#include "export_json.h"

#include "holidays.h"
#include "wording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

QJsonValue iso(QDate date) { return date.toString(Qt::ISODate); }

// The days walked, as QJsonDocument would write an array of {compte, date,
// marque} objects (keys in order, compact), written straight: a thousand
// days through QJsonObject take some milliseconds, this a few dozen
// microseconds.
QByteArray detail(const QList<JourParcouru> &parcourus)
{
    const auto chiffres = [](QByteArray &t, int valeur, int largeur) {
        char c[8];
        for (int i = largeur - 1; i >= 0; --i, valeur /= 10)
            c[i] = char('0' + valeur % 10);
        t.append(c, largeur);
    };
    QByteArray t;
    t.reserve(parcourus.size() * 50 + 2);
    t += '[';
    for (const JourParcouru &j : parcourus) {
        if (t.size() > 1)
            t += ',';
        t += R"({"compte":)";
        if (j.compte)
            t += QByteArray::number(*j.compte);
        else
            t += "null";
        t += R"(,"date":")";
        chiffres(t, j.date.year(), 4);
        t += '-';
        chiffres(t, j.date.month(), 2);
        t += '-';
        chiffres(t, j.date.day(), 2);
        t += j.douteux ? R"(","douteux":true,"marque":)" : R"(","marque":)";
        const char16_t m = j.marque.unicode();
        if (m >= 0x20 && m < 0x7f && m != u'"' && m != u'\\') {
            t += '"';
            t += char(m);
            t += '"';
        } else {
            const QByteArray tableau = QJsonDocument(QJsonArray{QString(j.marque)}).toJson(QJsonDocument::Compact);
            t += tableau.sliced(1, tableau.size() - 2);
        }
        t += '}';
    }
    t += ']';
    return t;
}

// The doubtful days walked, with why each is: an array of {date, raison}.
QJsonArray joursDouteux(const QList<QDate> &jours, Calendrier calendrier,
                        LectureDouteux lecture = LectureDouteux::Ordinaire)
{
    QJsonArray liste;
    for (QDate d : jours)
        liste.append(QJsonObject{{u"date"_s, iso(d)}, {u"raison"_s, raisonDouteux(d, calendrier, lecture)}});
    return liste;
}

// The object written compact on one line; with `jours`, its "detail" key
// (set to the empty text in `o`) holds the days walked.
QByteArray ecrire(QJsonObject o, const std::optional<QList<JourParcouru>> &jours = std::nullopt)
{
    if (jours)
        o[u"detail"_s] = QString();
    QByteArray texte = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (jours) {
        // The key is unique, and a quote inside a text value is escaped: the first match is the key's.
        static const QByteArray vide = R"("detail":"")";
        const qsizetype ici = texte.indexOf(vide);
        Q_ASSERT(ici >= 0);
        texte.replace(ici + vide.size() - 2, 2, detail(*jours));
    }
    return texte + '\n';
}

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
    // What a plain request leaves out.
    if (d.decompte != Decompte::Ordinaire) {
        o[u"decompte"_s] = nomDecompte(d.decompte);
        o[u"jour_atteint"_s] = iso(e.atteint);
    }
    if (!d.objet.isEmpty())
        o[u"objet"_s] = d.objet;
    if (d.rappel > 0)
        o[u"rappel"_s] = d.rappel;
    if (!e.douteux.isEmpty())
        o[u"jours_douteux"_s] = joursDouteux(e.douteux, d.calendrier, lectureDouteux(d.decompte));
    return ecrire(o, e.jours.isEmpty() ? std::nullopt : std::optional(e.jours));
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
    if (!parcours.douteux.isEmpty())
        o[u"jours_douteux"_s] = joursDouteux(parcours.douteux, calendrier);
    return ecrire(o, avecDetail ? std::optional(parcours.jours) : std::nullopt);
}

QByteArray jsonJour(QDate date, Calendrier calendrier)
{
    QJsonObject o;
    o[u"date"_s] = iso(date);
    o[u"marque"_s] = QString(marquejour(date, calendrier));
    o[u"ferie"_s] = isferie(date, calendrier);
    o[u"en_lettres"_s] = convertdate(FormeDate::Complete, date);
    o[u"calendrier"_s] = nomCalendrier(calendrier);
    if (estJourDouteux(date, calendrier))
        o[u"douteux"_s] = raisonDouteux(date, calendrier);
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
    o[u"jours_nationaux"_s] = joursNationaux();
    return ecrire(o);
}

} // namespace delai
