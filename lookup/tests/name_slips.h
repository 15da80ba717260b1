#pragma once

// Names of a base typed with one slip, the same every run: the name of every
// n-th line of index iville (a former commune's own name, not its current
// commune's), in small letters, with one letter dropped, doubled, swapped
// with the next or replaced, in turn, at a place drawn from a fixed seed.

#include "database.h"
#include "name_order.h"

#include <QList>
#include <QString>

#include <random>

struct Faute {
    QString tape; // the name as typed
    QString nom;  // the name intended, as its lines write it
};

inline QList<Faute> fautesDeFrappe(dravin::Base &base, qsizetype nombre)
{
    QStringList noms;
    QString precedent;
    const auto parcours = base.parcourirOctets(dravin::Index::Iville, {}, [&](const dravin::LigneOctets &l) {
        QString nom = QString::fromUtf8(l.ville);
        if (const qsizetype crochet = nom.indexOf(u" ("); crochet > 0)
            nom.truncate(crochet);
        if (nom != precedent)
            noms.append(nom);
        precedent = nom;
        return true;
    });
    if (!parcours)
        qFatal("%s", qPrintable(parcours.erreur().message));
    std::mt19937 hasard(20261222);
    QList<Faute> fautes;
    for (qsizetype k = 0; k < nombre && !noms.isEmpty(); ++k) {
        const QString &nom = noms[qsizetype(k * noms.size() / nombre)];
        QString tape = nom.toLower();
        const int sorte = int(k % 4);
        // A swap takes the letter and the next.
        const qsizetype places = sorte == 2 && tape.size() > 1 ? tape.size() - 1 : tape.size();
        const auto place = qsizetype(hasard() % std::uint32_t(places));
        switch (sorte) {
        case 0: tape.remove(place, 1); break;
        case 1: tape.insert(place, tape[place]); break;
        case 2: std::swap(tape[place], tape[qMin(place + 1, tape.size() - 1)]); break;
        default: {
            const QChar lettre(u'a' + int(hasard() % 26));
            tape[place] = lettre == tape[place] ? QChar(lettre == u'z' ? u'a' : lettre.unicode() + 1) : lettre;
            break;
        }
        }
        fautes.append({tape, nom});
    }
    return fautes;
}
