#include "export_ics.h"

#include "dates.h"
#include "wording.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace delai {

namespace {

QString dateIcs(QDate date) { return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day()); }

QString description(const Echeance &e)
{
    const Demande &d = e.demande;
    const bool avant = d.decompte == Decompte::Avant;
    QStringList l;
    if (!d.objet.isEmpty())
        l << u"Objet : "_s + d.objet;
    l << (avant ? u"Événement : "_s : u"Début : "_s) + convertdate(FormeDate::Complete, d.debut);
    l << u"Délai : "_s + dureeEnLettres(d.duree) + (avant ? u" avant l'événement"_s : QString());
    l << u"Jours comptés : "_s
            + (d.duree.unite == Unite::Jours ? libelleRegle(d.type) : u"sans objet (délai en mois ou en années)"_s);
    l << u"Dernier jour : "_s + libelleRegle(d.dernier);
    if (d.calendrier == Calendrier::National)
        l << u"Calendrier : national"_s;
    else
        l << u"Calendrier : "_s + libelleCalendrier(d.calendrier) + u" ; jours en plus : "_s
                + joursEnPlus(d.calendrier);
    l << u"Distance : "_s + libelleDistance(d.distance);
    if (d.decompte != Decompte::Ordinaire)
        l << u"Règle : "_s + explicationDecompte(e);
    return l.join(u'\n');
}

// "Échéance : lundi 29 décembre 2025", or with a name "Appel : échéance lundi 29 décembre 2025".
QString resume(const Echeance &e)
{
    const QString date = convertdate(FormeDate::Complete, e.fin);
    return e.demande.objet.isEmpty() ? u"Échéance : "_s + date : e.demande.objet + u" : échéance "_s + date;
}

} // namespace

QByteArray plierLigne(const QByteArray &ligne)
{
    QByteArray plie;
    plie.reserve(ligne.size() + ligne.size() / 70 * 3 + 2);
    qsizetype i = 0;
    bool premiere = true;
    for (;;) {
        // A continuation line gives one of its 75 octets to the leading space.
        const qsizetype place = premiere ? 75 : 74;
        qsizetype fin = ligne.size() - i <= place ? ligne.size() : i + place;
        // Never cut before a continuation byte of a UTF-8 sequence.
        while (fin < ligne.size() && fin > i && (uchar(ligne.at(fin)) & 0xC0) == 0x80)
            --fin;
        if (!premiere)
            plie += ' ';
        plie += QByteArrayView(ligne).sliced(i, fin - i);
        plie += "\r\n";
        if (fin >= ligne.size())
            return plie;
        i = fin;
        premiere = false;
    }
}

QString echapperTexte(QStringView texte)
{
    QString s;
    s.reserve(texte.size() + 8);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\\' || c == u';' || c == u',') {
            s += u'\\';
            s += c;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
            s += u"\\n"_s;
        } else {
            s += c;
        }
    }
    return s;
}

QString uidEcheance(const Demande &d)
{
    const bool enJours = d.duree.unite == Unite::Jours;
    QString entrees = u"debut=%1;duree=%2;unite=%3;type=%4;dernier=%5;calendrier=%6;distance=%7"_s.arg(
        d.debut.toString(Qt::ISODate), QString::number(d.duree.nombre), nomUnite(d.duree.unite),
        enJours ? nomRegle(d.type) : QString(), nomRegle(d.dernier), nomCalendrier(d.calendrier),
        nomDistance(d.distance));
    // A period of several units gives its other parts, those of one unit the
    // entries they always gave; so do the count and the name, when given.
    if (d.duree.ans != 0)
        entrees += u";ans="_s + QString::number(d.duree.ans);
    if (d.duree.mois != 0)
        entrees += u";mois="_s + QString::number(d.duree.mois);
    if (d.decompte != Decompte::Ordinaire)
        entrees += u";decompte="_s + nomDecompte(d.decompte);
    // The name last, with its length: no name can mimic other entries.
    if (!d.objet.isEmpty())
        entrees += u";objet="_s + QString::number(d.objet.size()) + u':' + d.objet;
    const QByteArray empreinte = QCryptographicHash::hash(entrees.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(empreinte.first(32)) + u"@delai.talvanie"_s;
}

QByteArray icsEcheance(const Echeance &e, const QDateTime &horodatage)
{
    const auto ligne = [](const QString &texte) { return plierLigne(texte.toUtf8()); };
    QByteArray ics;
    ics += ligne(u"BEGIN:VCALENDAR"_s);
    ics += ligne(u"VERSION:2.0"_s);
    ics += ligne(u"PRODID:-//Talvanie//Calcul de délais//FR"_s);
    ics += ligne(u"CALSCALE:GREGORIAN"_s);
    ics += ligne(u"BEGIN:VEVENT"_s);
    ics += ligne(u"UID:"_s + uidEcheance(e.demande));
    ics += ligne(u"DTSTAMP:"_s + horodatage.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"));
    ics += ligne(u"DTSTART;VALUE=DATE:"_s + dateIcs(e.fin));
    if (e.fin < dernierJourDuCalendrier)
        ics += ligne(u"DTEND;VALUE=DATE:"_s + dateIcs(e.fin.addDays(1)));
    ics += ligne(u"SUMMARY:"_s + echapperTexte(resume(e)));
    ics += ligne(u"DESCRIPTION:"_s + echapperTexte(description(e)));
    ics += ligne(u"TRANSP:TRANSPARENT"_s);
    if (e.demande.rappel > 0) {
        const int n = e.demande.rappel;
        ics += ligne(u"BEGIN:VALARM"_s);
        ics += ligne(u"ACTION:DISPLAY"_s);
        ics += ligne(u"DESCRIPTION:"_s
                     + echapperTexte(resume(e) + u" (dans %1 jour%2)"_s.arg(n).arg(n > 1 ? u"s" : u"")));
        ics += ligne(u"TRIGGER:-P%1D"_s.arg(n));
        ics += ligne(u"END:VALARM"_s);
    }
    ics += ligne(u"END:VEVENT"_s);
    ics += ligne(u"END:VCALENDAR"_s);
    return ics;
}

} // namespace delai
