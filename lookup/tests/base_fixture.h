#pragma once

// A small base for the tests, written by the same code as dravin.mdb.

#include "base_builder.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

inline QList<dravin::Departement> departementsFixture()
{
    return {
        {u"01"_s, u"AIN"_s, u"BOURG-EN-BRESSE"_s},
        {u"13"_s, u"BOUCHES-DU-RHÔNE"_s, u"MARSEILLE"_s},
        {u"21"_s, u"CÔTE-D'OR"_s, u"DIJON"_s},
        {u"27"_s, u"EURE"_s, u"ÉVREUX"_s},
        {u"75"_s, u"PARIS"_s, u"PARIS"_s},
        {u"95"_s, u"VAL-D'OISE"_s, u"PONTOISE"_s},
        {u"971"_s, u"GUADELOUPE"_s, u"BASSE-TERRE"_s},
        {u"974"_s, u"LA RÉUNION"_s, u"SAINT-DENIS"_s},
        {u"98"_s, u"COLLECTIVITÉS DU PACIFIQUE"_s, u"MATA-UTU, PAPEETE ou NOUMÉA"_s},
    };
}

// Given out of order on purpose: the base keeps its own orders.
inline QList<dravin::Commune> communesFixture()
{
    return {
        {u"75116"_s, u"PARIS 16E ARRONDISSEMENT"_s},
        {u"01000"_s, u"SAINT-DENIS-LÈS-BOURG"_s},
        {u"01000"_s, u"BOURG-EN-BRESSE"_s},
        {u"01400"_s, u"L'ABERGEMENT-CLÉMENCIAT"_s},
        {u"13001"_s, u"MARSEILLE 1ER ARRONDISSEMENT"_s},
        {u"20000"_s, u"AJACCIO"_s},
        {u"20200"_s, u"BASTIA"_s},
        {u"21000"_s, u"DIJON"_s},
        {u"21000"_s, u"DIJON"_s},
        {u"27440"_s, u"ÉCOUIS"_s},
        {u"27120"_s, u"ÉZY"_s},
        {u"27000"_s, u"EVREUX"_s},
        {u"27000"_s, u"ÉVREUX"_s},
        {u"27700"_s, u"FONTAINE-BELLENGER"_s},
        {u"75001"_s, u"PARIS 1ER ARRONDISSEMENT"_s},
        {u"75016"_s, u"PARIS 16E ARRONDISSEMENT"_s},
        {u"95440"_s, u"ECOUEN"_s},
        {u"95870"_s, u"BEZONS"_s},
        {u"97100"_s, u"BASSE-TERRE"_s},
        {u"97133"_s, u"SAINT-BARTHÉLEMY"_s},
        {u"97400"_s, u"SAINT-DENIS"_s},
        {u"98800"_s, u"NOUMÉA"_s},
    };
}

// Writes the fixture base into `dossier` and gives its path.
inline QString ecrireFixture(const QTemporaryDir &dossier, const QString &nom = u"dravin.mdb"_s)
{
    const QString chemin = dossier.filePath(nom);
    const QString erreur = dravin::ecrireBase(chemin, communesFixture(), departementsFixture());
    if (!erreur.isEmpty())
        qFatal("%s", qPrintable(erreur));
    return chemin;
}
