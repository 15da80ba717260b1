#pragma once

// A small base for the tests, written by the same code as dravin.mdb.

#include "base_builder.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

inline QList<dravin::Departement> departementsFixture()
{
    return {
        {u"01"_s, u"AIN"_s, u"BOURG-EN-BRESSE"_s},
        {u"02"_s, u"AISNE"_s, u"LAON"_s},
        {u"03"_s, u"ALLIER"_s, u"MOULINS"_s},
        {u"13"_s, u"BOUCHES-DU-RHÔNE"_s, u"MARSEILLE"_s},
        {u"21"_s, u"CÔTE-D'OR"_s, u"DIJON"_s},
        {u"27"_s, u"EURE"_s, u"ÉVREUX"_s},
        {u"42"_s, u"LOIRE"_s, u"SAINT-ÉTIENNE"_s},
        {u"52"_s, u"HAUTE-MARNE"_s, u"CHAUMONT"_s},
        {u"55"_s, u"MEUSE"_s, u"BAR-LE-DUC"_s},
        {u"75"_s, u"PARIS"_s, u"PARIS"_s},
        {u"76"_s, u"SEINE-MARITIME"_s, u"ROUEN"_s},
        {u"91"_s, u"ESSONNE"_s, u"ÉVRY-COURCOURONNES"_s},
        {u"94"_s, u"VAL-DE-MARNE"_s, u"CRÉTEIL"_s},
        {u"95"_s, u"VAL-D'OISE"_s, u"PONTOISE"_s},
        {u"971"_s, u"GUADELOUPE"_s, u"BASSE-TERRE"_s},
        {u"974"_s, u"LA RÉUNION"_s, u"SAINT-DENIS"_s},
        {u"977"_s, u"SAINT-BARTHÉLEMY"_s, u"SAINT-BARTHÉLEMY"_s},
        {u"988"_s, u"NOUVELLE-CALÉDONIE"_s, u"NOUMÉA"_s},
    };
}

// Given out of order on purpose: the base keeps its own orders. Lines whose
// department is not that of their code's first characters: 42620 (Allier),
// 94390 (Essonne), 97133 (Saint-Barthélemy). One former commune:
// MONTIER-EN-DER, part of LA PORTE DU DER.
inline QList<dravin::Commune> communesFixture()
{
    return {
        {u"75116"_s, u"PARIS 16E ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"01000"_s, u"SAINT-DENIS-LÈS-BOURG"_s, u"01"_s, {}},
        {u"01000"_s, u"BOURG-EN-BRESSE"_s, u"01"_s, {}},
        {u"01400"_s, u"L'ABERGEMENT-CLÉMENCIAT"_s, u"01"_s, {}},
        {u"13001"_s, u"MARSEILLE 1ER ARRONDISSEMENT"_s, u"13"_s, {}},
        {u"20000"_s, u"AJACCIO"_s, u"2A"_s, {}},
        {u"20200"_s, u"BASTIA"_s, u"2B"_s, {}},
        {u"21000"_s, u"DIJON"_s, u"21"_s, {}},
        {u"21000"_s, u"DIJON"_s, u"21"_s, {}},
        {u"27440"_s, u"ÉCOUIS"_s, u"27"_s, {}},
        {u"27120"_s, u"ÉZY"_s, u"27"_s, {}},
        {u"27000"_s, u"EVREUX"_s, u"27"_s, {}},
        {u"27000"_s, u"ÉVREUX"_s, u"27"_s, {}},
        {u"27700"_s, u"FONTAINE-BELLENGER"_s, u"27"_s, {}},
        {u"75001"_s, u"PARIS 1ER ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"75016"_s, u"PARIS 16E ARRONDISSEMENT"_s, u"75"_s, {}},
        {u"95440"_s, u"ECOUEN"_s, u"95"_s, {}},
        {u"95870"_s, u"BEZONS"_s, u"95"_s, {}},
        {u"97100"_s, u"BASSE-TERRE"_s, u"971"_s, {}},
        {u"97133"_s, u"SAINT-BARTHÉLEMY"_s, u"977"_s, {}},
        {u"97400"_s, u"SAINT-DENIS"_s, u"974"_s, {}},
        {u"98800"_s, u"NOUMÉA"_s, u"988"_s, {}},
        {u"76790"_s, u"ÉTRETAT"_s, u"76"_s, {}},
        {u"42000"_s, u"SAINT-ÉTIENNE"_s, u"42"_s, {}},
        {u"42620"_s, u"SAINT-PIERRE-LAVAL"_s, u"03"_s, {}},
        {u"94390"_s, u"PARAY-VIEILLE-POSTE"_s, u"91"_s, {}},
        {u"02600"_s, u"COYOLLES"_s, u"02"_s, {}},
        {u"02600"_s, u"CŒUVRES-ET-VALSERY"_s, u"02"_s, {}},
        {u"13210"_s, u"SAINT-RÉMY-DE-PROVENCE"_s, u"13"_s, {}},
        {u"13460"_s, u"SAINTES-MARIES-DE-LA-MER"_s, u"13"_s, {}},
        {u"27110"_s, u"SAINTE-COLOMBE-LA-COMMANDERIE"_s, u"27"_s, {}},
        {u"95290"_s, u"L'ISLE-ADAM"_s, u"95"_s, {}},
        {u"55000"_s, u"LISLE-EN-RIGAULT"_s, u"55"_s, {}},
        {u"52220"_s, u"LA PORTE DU DER"_s, u"52"_s, {}},
        {u"52220"_s, u"MONTIER-EN-DER"_s, u"52"_s, u"LA PORTE DU DER"_s},
    };
}

// Names that envelopes and address files write otherwise (the article last
// in brackets, ST., STES, no apostrophe, no hyphen), beside the names a
// careless reading would find instead.
inline QList<dravin::Commune> communesEnveloppes()
{
    return {
        {u"13520"_s, u"LES BAUX-DE-PROVENCE"_s, u"13"_s, {}},
        {u"27160"_s, u"LES BAUX-DE-BRETEUIL"_s, u"27"_s, {}},
        {u"94170"_s, u"LE PERREUX-SUR-MARNE"_s, u"94"_s, {}},
        {u"01400"_s, u"L'ABERGEMENT-CLÉMENCIAT"_s, u"01"_s, {}},
        {u"50250"_s, u"LA HAYE-DU-PUITS"_s, u"50"_s, {}},
        {u"50250"_s, u"LA HAYE"_s, u"50"_s, {}},
        {u"13460"_s, u"SAINTES-MARIES-DE-LA-MER"_s, u"13"_s, {}},
        {u"27110"_s, u"SAINTE-COLOMBE-LA-COMMANDERIE"_s, u"27"_s, {}},
        {u"52200"_s, u"SAINTS-GEOSMES"_s, u"52"_s, {}},
        {u"35400"_s, u"SAINT-MALO"_s, u"35"_s, {}},
        {u"44550"_s, u"SAINT-MALO-DE-GUERSAC"_s, u"44"_s, {}},
        {u"42000"_s, u"SAINT-ÉTIENNE"_s, u"42"_s, {}},
        {u"56110"_s, u"LE SAINT"_s, u"56"_s, {}},
        {u"93240"_s, u"STAINS"_s, u"93"_s, {}},
        {u"68840"_s, u"STAFFELFELDEN"_s, u"68"_s, {}},
        {u"55700"_s, u"STENAY"_s, u"55"_s, {}},
        {u"95290"_s, u"L'ISLE-ADAM"_s, u"95"_s, {}},
        {u"55000"_s, u"LISLE-EN-RIGAULT"_s, u"55"_s, {}},
        {u"93450"_s, u"L'ÎLE-SAINT-DENIS"_s, u"93"_s, {}},
        {u"87260"_s, u"ISLE"_s, u"87"_s, {}},
    };
}

// The data's sources: the current vintage, a package of no vintage, and a
// base under the ODbL, of which the base is then a derived database.
inline QList<dravin::Source> sourcesFixture()
{
    return {
        {u"@etalab/decoupage-administratif"_s, u"6.0.0"_s, u"2026"_s,
         u"code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste"_s,
         u"Licence Ouverte 2.0"_s, u"INSEE, La Poste, Etalab"_s},
        {u"codes-postaux"_s,
         u"4.1.2"_s,
         {},
         u"codes postaux et libellés d'acheminement tirés du code officiel géographique de l'INSEE et du fichier "
         "FIMOCT de la DGFiP"_s,
         u"Licence Ouverte 2.0 ; paquet sous licence MIT"_s,
         u"INSEE, DGFiP, Base Adresse Nationale"_s},
        {u"codes-postaux"_s, u"1.0.3"_s, u"2016"_s, u"base officielle des codes postaux de La Poste"_s,
         u"ODbL 1.0, https://opendatacommons.org/licenses/odbl/1-0/"_s, u"La Poste"_s},
    };
}

// What the version texts say of sourcesFixture().
inline const QString texteDonneesFixture =
    u"Données :\n"
    "– code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste, millésime 2026"
    " (@etalab/decoupage-administratif 6.0.0, Licence Ouverte 2.0)\n"
    "– codes postaux et libellés d'acheminement tirés du code officiel géographique de l'INSEE et du fichier FIMOCT"
    " de la DGFiP (codes-postaux 4.1.2, Licence Ouverte 2.0 ; paquet sous licence MIT)\n"
    "– base officielle des codes postaux de La Poste, millésime 2016 (codes-postaux 1.0.3, ODbL 1.0,"
    " https://opendatacommons.org/licenses/odbl/1-0/)\n"
    "Base de données dérivée de « base officielle des codes postaux de La Poste », publiée sous la même licence."_s;

// Former communes on their own code, and on each of their current commune's
// (a code to check); places that La Poste routes by their own name; beside
// the names that begin alike.
inline QList<dravin::Commune> communesHistoire()
{
    return {
        {u"94170"_s, u"LE PERREUX-SUR-MARNE"_s, u"94"_s, {}},
        {u"59000"_s, u"LILLE"_s, u"59"_s, {}},
        {u"59160"_s, u"LOMME"_s, u"59"_s, u"LILLE"_s},
        {u"57650"_s, u"LOMMERANGE"_s, u"57"_s, {}},
        {u"59260"_s, u"HELLEMMES-LILLE"_s, u"59"_s, u"LILLE"_s},
        {u"59430"_s, u"SAINT-POL-SUR-MER"_s, u"59"_s, u"DUNKERQUE"_s},
        {u"62130"_s, u"SAINT-POL-SUR-TERNOISE"_s, u"62"_s, {}},
        {u"74000"_s, u"ANNECY"_s, u"74"_s, {}},
        {u"74000"_s, u"ANNECY-LE-VIEUX"_s, u"74"_s, u"ANNECY"_s, true},
        {u"74940"_s, u"ANNECY-LE-VIEUX"_s, u"74"_s, u"ANNECY"_s, true},
        {u"50470"_s, u"LA GLACERIE"_s, u"50"_s, u"CHERBOURG-EN-COTENTIN"_s, true},
        {u"76200"_s, u"DIEPPE"_s, u"76"_s, {}},
        {u"76370"_s, u"NEUVILLE-LÈS-DIEPPE"_s, u"76"_s, u"DIEPPE"_s},
        {u"93200"_s, u"SAINT-DENIS"_s, u"93"_s, {}},
        {u"93380"_s, u"SAINT-DENIS"_s, u"93"_s, {}},
        {u"93380"_s, u"PIERREFITTE-SUR-SEINE"_s, u"93"_s, u"SAINT-DENIS"_s},
        {u"55260"_s, u"PIERREFITTE-SUR-AIRE"_s, u"55"_s, {}},
        {u"71350"_s, u"VERDUN-CIEL"_s, u"71"_s, {}},
        {u"71350"_s, u"VERDUN-SUR-LE-DOUBS"_s, u"71"_s, u"VERDUN-CIEL"_s},
        {u"55100"_s, u"VERDUN"_s, u"55"_s, {}},
        {u"72220"_s, u"LAIGNÉ-SAINT-GERVAIS"_s, u"72"_s, {}},
        {u"72220"_s, u"SAINT-GERVAIS-EN-BELIN"_s, u"72"_s, u"LAIGNÉ-SAINT-GERVAIS"_s},
        {u"13090"_s, u"AIX-EN-PROVENCE"_s, u"13"_s, {}},
        {u"13540"_s, u"PUYRICARD"_s, u"13"_s, u"AIX-EN-PROVENCE"_s},
        {u"13290"_s, u"LES MILLES"_s, u"13"_s, u"AIX-EN-PROVENCE"_s},
        {u"74190"_s, u"PASSY"_s, u"74"_s, {}},
        {u"74480"_s, u"PASSY"_s, u"74"_s, {}},
        {u"74480"_s, u"PLATEAU D ASSY"_s, u"74"_s, u"PASSY"_s},
    };
}

// Writes the fixture base into `dossier` and gives its path.
inline QString ecrireFixture(const QTemporaryDir &dossier, const QString &nom = u"dravin.mdb"_s,
                             const QList<dravin::Commune> &communes = communesFixture())
{
    QString chemin = dossier.filePath(nom);
    const auto ecrite = dravin::ecrireBase(chemin, communes, departementsFixture(), sourcesFixture());
    if (!ecrite)
        qFatal("%s", qPrintable(ecrite.erreur().message));
    return chemin;
}

// Spoils one line of a written base in place, as the engine cannot see: each
// copy of the text "CODE NAME" in the file loses its spaces, so that a walk
// that reaches the line finds its field cle unreadable and reports a damaged
// file. The lines a walk meets before it read as ever.
inline void abimerLigne(const QString &chemin, const QString &ligne)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(chemin));
    QByteArray octets = f.readAll();
    const QByteArray texte = ligne.toUtf8();
    if (!octets.contains(texte))
        qFatal("no line %s in %s", qPrintable(ligne), qPrintable(chemin));
    octets.replace(texte, QByteArray(texte).replace(' ', '_'));
    if (!f.seek(0) || f.write(octets) != octets.size())
        qFatal("cannot write %s", qPrintable(chemin));
}
