#include "base_builder.h"
#include "database.h"
#include "departments.h"
#include "name_key.h"
#include "name_order.h"
#include "name_slips.h"
#include "search.h"
#include "suggestions.h"
#include "test_results.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The rows of one of the independent lists, header left out; their fields
// hold no comma.
QList<QStringList> lireListe(const char *chemin)
{
    QFile f(QString::fromUtf8(chemin));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", chemin);
    QList<QStringList> lignes;
    f.readLine();
    while (!f.atEnd())
        lignes.append(QString::fromUtf8(f.readLine()).trimmed().split(u','));
    return lignes;
}

// Whether a line is one of `commune`'s: its own, a former commune's or a
// place's with it in brackets, or its own marked as a code to check.
bool montreCommune(const dravin::LigneTrouvee &l, const QString &commune)
{
    const QStringView ville = QStringView(l.texte).sliced(l.texte.indexOf(u' ') + 1);
    return ville == commune || ville.endsWith(u" ("_s + commune + u')')
        || ville.endsWith(u" ("_s + commune + dravin::codeAVerifier.toString());
}

} // namespace

// dravin.mdb as built from the committed lists.
class TstNationalFile : public QObject
{
    Q_OBJECT

    std::optional<dravin::Base> base;

private Q_SLOTS:
    void initTestCase()
    {
        auto o = dravin::ouvrirbase(QString::fromUtf8(DRAVIN_MDB));
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        base.emplace(std::move(*o));
    }

    // The base names the packages pinned in lookup/data, at the versions
    // package-lock.json holds, the current vintage first with its year:
    // sources.csv is rewritten by make_lists.mjs whenever a pin moves.
    void sources_are_the_pinned_packages()
    {
        const auto json = [](const char *nom) {
            QFile f(QString::fromUtf8(LOOKUP_DATA) + u'/' + QString::fromLatin1(nom));
            return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        };
        const QJsonObject dependances = json("package.json").value("dependencies"_L1).toObject();
        const QJsonObject installes = json("package-lock.json").value("packages"_L1).toObject();
        QVERIFY(!dependances.isEmpty());
        QStringList epingles;
        for (auto d = dependances.begin(); d != dependances.end(); ++d) {
            const QJsonObject installe = installes.value(u"node_modules/"_s + d.key()).toObject();
            epingles << installe.value("name"_L1).toString(d.key()) + u' ' + installe.value("version"_L1).toString();
        }
        const auto sources = base->sources();
        QVERIFY2(sources.ok(), qPrintable(messageErreur(sources)));
        QStringList listes;
        for (const dravin::Source &s : *sources)
            listes << s.paquet + u' ' + s.version;
        listes.sort();
        epingles.sort();
        QCOMPARE(listes, epingles);
        const dravin::Source &courante = sources->front();
        QCOMPARE(courante.paquet + u' ' + courante.version,
                 u"@etalab/decoupage-administratif "_s
                     + dependances.value("@etalab/decoupage-administratif"_L1).toString());
        QVERIFY2(QRegularExpression(u"^20[0-9]{2}$"_s).match(courante.millesime).hasMatch(),
                 qPrintable(courante.millesime));
    }

    void key_conventions_and_orders()
    {
        static const QRegularExpression cinqChiffres(u"^[0-9]{5}$"_s);
        QSet<QString> fautes;
        qsizetype lignes = 0, anciennes = 0, aVerifier = 0, departementVoisin = 0;
        QByteArray codePrecedent, clePrecedente;
        QHash<QByteArray, QByteArray> cles;
        bool ordre = true;
        const auto parcours = base->parcourirOctets(dravin::Index::Idravinal, {}, [&](const dravin::LigneOctets &l) {
            ++lignes;
            const QString code = QString::fromUtf8(l.dravinal), ville = QString::fromUtf8(l.ville);
            const QString numero = QString::fromUtf8(l.nodepartement);
            if (!cinqChiffres.match(code).hasMatch() || ville.isEmpty() || dravin::majuscules(ville) != ville)
                fautes.insert(code + u' ' + ville);
            const auto departement = base->departement(numero);
            if (!departement || (!code.startsWith("20"_L1) && !*departement))
                fautes.insert(code + u' ' + numero);
            // The line and department that the key holds are those of the
            // row's fields; a line's text names its department, but for
            // 62760 THIÈVRES, in Pas-de-Calais and in Somme.
            const auto departementLigne = base->departementLigne(code, ville);
            if (!departementLigne || (*departementLigne != numero && code + u' ' + ville != u"62760 THIÈVRES"_s))
                fautes.insert(code + u' ' + ville + u" : département"_s);
            if (!code.startsWith("20"_L1) && numero != dravin::cleDepartement(code))
                ++departementVoisin;
            // A former commune or a place is found by its own name, before
            // its current commune's in brackets, a code to check too.
            if (ville.endsWith(dravin::codeAVerifier))
                ++aVerifier;
            if (l.cle != dravin::cleTri(ville)) {
                // Its own name may hold brackets: BORS (CANTON DE TUDE-ET-LAVALETTE).
                anciennes += !ville.endsWith(dravin::codeAVerifier);
                bool cle = false;
                for (qsizetype i = ville.indexOf(u" ("_s); i > 0 && !cle; i = ville.indexOf(u" ("_s, i + 1))
                    cle = l.cle == dravin::cleTri(ville.left(i));
                if (!cle)
                    fautes.insert(code + u' ' + ville + u" : clé"_s);
            }
            if (l.dravinal < codePrecedent || (l.dravinal == codePrecedent && l.cle < clePrecedente))
                ordre = false;
            codePrecedent = l.dravinal.toByteArray();
            clePrecedente = l.cle.toByteArray();
            cles.insert(l.dravinal.toByteArray() + ' ' + l.ville.toByteArray(), clePrecedente);
            return true;
        });
        QVERIFY2(parcours, qPrintable(messageErreur(parcours)));
        QCOMPARE(fautes, QSet<QString>());
        QVERIFY(ordre);
        QCOMPARE(lignes, 39883);
        // Former communes and places on their own codes, and on their current
        // commune's codes.
        QCOMPARE(anciennes, 3820);
        QCOMPARE(aVerifier, 234);
        // 43 lines whose code is a neighbouring department's (in the lists of
        // La Poste, 75015 ISSY-LES-MOULINEAUX and 75016 BOULOGNE-BILLANCOURT,
        // with the label PARIS each), 97133, 97150 and 98799 (Clipperton).
        QCOMPARE(departementVoisin, 46);

        // The name walk in the order of the stored keys, read from the walk by code.
        qsizetype parNom = 0;
        clePrecedente.clear();
        const auto parcoursNoms = base->parcourirOctets(dravin::Index::Iville, {}, [&](const dravin::LigneOctets &l) {
            ++parNom;
            const QByteArray cle = cles.value(l.dravinal.toByteArray() + ' ' + l.ville.toByteArray());
            if (cle.isEmpty() || cle < clePrecedente)
                ordre = false;
            clePrecedente = cle;
            return true;
        });
        QVERIFY2(parcoursNoms, qPrintable(messageErreur(parcoursNoms)));
        QVERIFY(ordre);
        QCOMPARE(parNom, lignes);
    }

    // The sorted list takes its order from the stored keys; it is the
    // dictionary order of the lines' texts (ordreListe), on every prefix of
    // either box and over the whole file at once.
    void sorted_list_by_stored_keys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::newRow("whole_file") << QString() << QString();
        for (QChar c : u"0123456789"_s)
            QTest::addRow("code_%c", char(c.unicode())) << QString(c) << QString();
        for (QChar c : u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s)
            QTest::addRow("commune_%c", char(c.unicode())) << QString() << QString(c);
    }
    void sorted_list_by_stored_keys()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        dravin::Recherche r;
        if (code.isEmpty() && commune.isEmpty()) {
            // Every line, as a commune search holds them: in name order.
            r.balayage = dravin::Balayage::Commune;
            const auto parcours = base->parcourirOctets(dravin::Index::Iville, {}, [&](const dravin::LigneOctets &l) {
                r.lignes.append({QString::fromUtf8(l.ligne), QString::fromUtf8(l.nodepartement)});
                r.cles.ajouter(l.dravinal, l.cle);
                return true;
            });
            QVERIFY2(parcours, qPrintable(messageErreur(parcours)));
            QCOMPARE(r.lignes.size(), 39883);
        } else {
            auto trouvee = dravin::rechercher(*base, code, commune);
            QVERIFY2(trouvee, qPrintable(messageErreur(trouvee)));
            r = std::move(*trouvee);
            QVERIFY(!r.lignes.isEmpty());
        }
        QList<dravin::LigneTrouvee> attendues;
        for (qsizetype i : dravin::ordreListe(dravin::textes(r.lignes)))
            attendues.append(r.lignes[i]);
        dravin::trier(r);
        // The dictionary order of the texts, but for names under one code
        // that are alike letter for letter, a name and a former commune's or
        // a routing label's written otherwise (08800 MONTHERMÉ and 08800
        // MONTHERME (REVIN)): the stored keys order those by their accents,
        // case and separators, the bracket after.
        const auto classes = [](const QList<dravin::LigneTrouvee> &lignes) {
            QList<QByteArray> c;
            for (const dravin::LigneTrouvee &l : lignes) {
                QStringView nom = QStringView(l.texte).sliced(l.texte.indexOf(u' ') + 1);
                if (nom.endsWith(u')') && nom.lastIndexOf(u" ("_s) > 0)
                    nom = nom.first(nom.lastIndexOf(u" ("_s));
                c.append(l.texte.first(5).toUtf8() + ' ' + dravin::cleRecherche(nom));
            }
            return c;
        };
        QCOMPARE(classes(r.lignes), classes(attendues));
    }

    void known_lines()
    {
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"75001"_s, QString())->lignes),
                 QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s});
        // With 75015 ISSY-LES-MOULINEAUX, 75016 BOULOGNE-BILLANCOURT and their
        // routing label, PARIS.
        QCOMPARE(dravin::rechercher(*base, u"750"_s, QString())->lignes.size(), 24);
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"75116"_s, QString())->lignes),
                 QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s});
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"69"_s, u""_s)->lignes)
                     .contains(u"69001 LYON 1ER ARRONDISSEMENT"_s),
                 true);
        // The spaces around are dropped: MARSEILLE-EN-BEAUVAISIS, MARSEILLES-LÈS-AUBIGNY
        // and MARSEILLETTE too; the arrondissements with the codes that La
        // Poste gives them beside their own (13011 MARSEILLE 10E
        // ARRONDISSEMENT).
        QCOMPARE(dravin::rechercher(*base, QString(), u"marseille "_s)->lignes.size(), 30);
        QCOMPARE(dravin::rechercher(*base, QString(), u"marseille 1"_s)->lignes.size(), 17);
        QVERIFY(dravin::textes(dravin::rechercher(*base, QString(), u"l'abergement-clé"_s)->lignes)
                    .contains(u"01400 L'ABERGEMENT-CLÉMENCIAT"_s));
    }

    // Codes that the current vintage lacks, found with their commune:
    // Nouvelle-Calédonie's from La Poste's base of 2016.
    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ligne");
        for (const char *code : {"98830", "98836", "98837", "98839"})
            QTest::newRow(code) << QString::fromLatin1(code) << QString::fromLatin1(code) + u" DUMBÉA"_s;
        for (const char *code : {"98810", "98874", "98875", "98876"})
            QTest::newRow(code) << QString::fromLatin1(code) << QString::fromLatin1(code) + u" LE MONT-DORE"_s;
        for (const char *code : {"98840", "98890"})
            QTest::newRow(code) << QString::fromLatin1(code) << QString::fromLatin1(code) + u" PAÏTA"_s;
        QTest::newRow("98860") << u"98860"_s << u"98860 KONÉ"_s;
        // With the place La Poste routes it by.
        QTest::newRow("98840_tontouta") << u"98840"_s << u"98840 TONTOUTA (PAÏTA)"_s;
    }

    void codes()
    {
        QFETCH(QString, code);
        QFETCH(QString, ligne);
        const QStringList lignes = dravin::textes(dravin::rechercher(*base, code, QString())->lignes);
        QVERIFY2(lignes.contains(ligne), qPrintable(lignes.join(u" | "_s)));
    }

    // Texts that found nothing before the search ignored accents and separators.
    void typed_variants_data()
    {
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("etretat") << u"etretat"_s << u"76790 ÉTRETAT"_s;
        QTest::newRow("saint_etienne") << u"saint etienne"_s << u"42000 SAINT-ÉTIENNE"_s;
        QTest::newRow("st_etienne") << u"ST ETIENNE"_s << u"42100 SAINT-ÉTIENNE"_s;
        QTest::newRow("saint_hyphen_etienne") << u"saint-etienne"_s << u"06660 SAINT-ÉTIENNE-DE-TINÉE"_s;
        QTest::newRow("coeuvres") << u"coeuvres"_s << u"02600 CŒUVRES-ET-VALSERY"_s;
        QTest::newRow("saint_remy_de_provence") << u"saint remy de provence"_s << u"13210 SAINT-RÉMY-DE-PROVENCE"_s;
        QTest::newRow("l_typographic_apostrophe_isle") << u"L’ISLE"_s << u"95290 L'ISLE-ADAM"_s;
        QTest::newRow("former_commune") << u"montier en der"_s << u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s;
        // Former communes, on their own code or on their current commune's.
        QTest::newRow("lomme") << u"lomme"_s << u"59160 LOMME (LILLE)"_s;
        QTest::newRow("hellemmes") << u"hellemmes"_s << u"59260 HELLEMMES-LILLE (LILLE)"_s;
        QTest::newRow("saint_pol_sur_mer") << u"saint-pol-sur-mer"_s << u"59430 SAINT-POL-SUR-MER (DUNKERQUE)"_s;
        // On the one code that La Poste's base of 2016 gives it, or on each
        // code of its current commune when it gives several.
        QTest::newRow("annecy_le_vieux") << u"annecy-le-vieux"_s << u"74940 ANNECY-LE-VIEUX (ANNECY)"_s;
        QTest::newRow("la_glacerie") << u"la glacerie"_s << u"50470 LA GLACERIE (CHERBOURG-EN-COTENTIN)"_s;
        QTest::newRow("cherbourg_octeville")
            << u"cherbourg-octeville"_s << u"50100 CHERBOURG-OCTEVILLE (CHERBOURG-EN-COTENTIN : CODE À VÉRIFIER)"_s;
        QTest::newRow("neuville_les_dieppe") << u"neuville-les-dieppe"_s << u"76370 NEUVILLE-LÈS-DIEPPE (DIEPPE)"_s;
        QTest::newRow("pierrefitte_sur") << u"pierrefitte-sur"_s << u"93380 PIERREFITTE-SUR-SEINE (SAINT-DENIS)"_s;
        QTest::newRow("verdun_sur_le_doubs")
            << u"verdun-sur-le-doubs"_s << u"71350 VERDUN-SUR-LE-DOUBS (VERDUN-CIEL)"_s;
        // Communes associées or déléguées, found whatever their history's last
        // state: merged whole into their commune, or déléguées no more.
        QTest::newRow("moingt") << u"moingt"_s << u"42600 MOINGT (MONTBRISON)"_s;
        QTest::newRow("bazouges") << u"bazouges"_s << u"53200 BAZOUGES (CHÂTEAU-GONTIER-SUR-MAYENNE)"_s;
        QTest::newRow("grandouet") << u"grandouet"_s << u"14340 GRANDOUET (CAMBREMER)"_s;
        QTest::newRow("saint_pantaleon_autun") << u"saint-pantaléon"_s << u"71400 SAINT-PANTALÉON (AUTUN)"_s;
        QTest::newRow("saint_gervais_en_belin")
            << u"saint-gervais-en-belin"_s << u"72220 SAINT-GERVAIS-EN-BELIN (LAIGNÉ-SAINT-GERVAIS)"_s;
        // The places La Poste routes by their own name.
        QTest::newRow("puyricard") << u"PUYRICARD"_s << u"13540 PUYRICARD (AIX-EN-PROVENCE)"_s;
        QTest::newRow("les_milles") << u"LES MILLES"_s << u"13290 LES MILLES (AIX-EN-PROVENCE)"_s;
        QTest::newRow("sancellemoz") << u"sancellemoz"_s << u"74790 SANCELLEMOZ (PASSY)"_s;
        QTest::newRow("passy_74480") << u"passy"_s << u"74480 PASSY"_s;
        // Written without spaces around a hyphen, as the name of a commune
        // and as a routing label.
        QTest::newRow("sainte_anne_saint_benoit") << u"sainte-anne"_s << u"97437 SAINTE-ANNE (SAINT-BENOÎT)"_s;
        QTest::newRow("sarroux_saint_julien") << u"sarroux - saint julien"_s << u"19110 SARROUX-SAINT JULIEN"_s;
        // The forms of envelopes and address files.
        QTest::newRow("les_in_brackets") << u"BAUX-DE-PROVENCE (LES)"_s << u"13520 LES BAUX-DE-PROVENCE"_s;
        QTest::newRow("le_in_brackets") << u"PERREUX-SUR-MARNE (LE)"_s << u"94170 LE PERREUX-SUR-MARNE"_s;
        QTest::newRow("l_in_brackets") << u"ABERGEMENT-CLEMENCIAT (L')"_s << u"01400 L'ABERGEMENT-CLÉMENCIAT"_s;
        QTest::newRow("bracket_left_open") << u"BAUX-DE-PROVENCE (LES"_s << u"13520 LES BAUX-DE-PROVENCE"_s;
        QTest::newRow("st_full_stop") << u"ST. MALO"_s << u"35400 SAINT-MALO"_s;
        QTest::newRow("stes") << u"STES MARIES DE LA MER"_s << u"13460 SAINTES-MARIES-DE-LA-MER"_s;
        QTest::newRow("les_stes") << u"LES STES MARIES DE LA MER"_s << u"13460 SAINTES-MARIES-DE-LA-MER"_s;
        QTest::newRow("lisle") << u"lisle"_s << u"95290 L'ISLE-ADAM"_s;
        QTest::newRow("saintmalo") << u"saintmalo"_s << u"35400 SAINT-MALO"_s;
        QTest::newRow("lilesaintdenis") << u"lilesaintdenis"_s << u"93450 L'ÎLE-SAINT-DENIS"_s;
    }

    void typed_variants()
    {
        QFETCH(QString, commune);
        QFETCH(QString, ligne);
        const QStringList lignes = dravin::textes(dravin::rechercher(*base, QString(), commune)->lignes);
        QVERIFY2(lignes.contains(ligne), qPrintable(lignes.mid(0, 5).join(u" | "_s)));
    }

    // What a space after ST and STE leaves aside, and what the forms above
    // find and no more.
    void whole_lists_data()
    {
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QStringList>("absentes");
        QTest::addColumn<qsizetype>("nombre");
        QTest::newRow("st_space") << u"st "_s << QStringList{u"93240 STAINS"_s, u"68840 STAFFELFELDEN"_s}
                                  << qsizetype(-1);
        QTest::newRow("ste_space") << u"ste "_s << QStringList{u"13460 SAINTES-MARIES-DE-LA-MER"_s, u"55700 STENAY"_s}
                                   << qsizetype(-1);
        QTest::newRow("les_in_brackets") << u"BAUX-DE-PROVENCE (LES)"_s << QStringList() << qsizetype(1);
        QTest::newRow("les_stes") << u"LES STES MARIES DE LA MER"_s << QStringList() << qsizetype(1);
        QTest::newRow("lilesaintdenis") << u"lilesaintdenis"_s << QStringList() << qsizetype(1);
        // A former commune on its own code alone, not on the five of ANNECY.
        QTest::newRow("annecy_le_vieux") << u"annecy-le-vieux"_s << QStringList() << qsizetype(1);
        // La Poste's labels that only spell a commune otherwise have no line
        // of their own: the commune's name, with its one pair of brackets.
        QTest::newRow("castillon_canton")
            << u"castillon (canton"_s
            << QStringList{u"64370 CASTILLON (CANTON ARTHEZ BEARN (CASTILLON (CANTON D'ARTHEZ-DE-BÉARN))"_s,
                           u"64350 CASTILLON (CANTON DE LEMBEYE ) (CASTILLON (CANTON DE LEMBEYE))"_s}
            << qsizetype(2);
        QTest::newRow("marseille_6") << u"marseille 6"_s
                                     << QStringList{u"13007 MARSEILLE 6EME (MARSEILLE 6E ARRONDISSEMENT)"_s}
                                     << qsizetype(-1);
    }

    void whole_lists()
    {
        QFETCH(QString, commune);
        QFETCH(QStringList, absentes);
        QFETCH(qsizetype, nombre);
        const auto r = dravin::rechercher(*base, QString(), commune);
        QVERIFY2(r, qPrintable(messageErreur(r)));
        const QStringList lignes = dravin::textes(r->lignes);
        QVERIFY(!lignes.isEmpty());
        for (const QString &l : lignes)
            QVERIFY2(!absentes.contains(l), qPrintable(l));
        if (nombre >= 0)
            QCOMPARE(lignes.size(), nombre);
    }

    void prefectures_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prefecture");
        QTest::newRow("13") << u"13001 MARSEILLE 1ER ARRONDISSEMENT"_s << u"13"_s << u"BOUCHES-DU-RHÔNE"_s
                            << u"(MARSEILLE)"_s;
        QTest::newRow("01") << u"01400 X"_s << u"01"_s << u"AIN"_s << u"(BOURG-EN-BRESSE)"_s;
        QTest::newRow("75") << u"75001 X"_s << u"75"_s << u"PARIS"_s << u"(PARIS)"_s;
        QTest::newRow("971") << u"97100 X"_s << u"971"_s << u"GUADELOUPE"_s << u"(BASSE-TERRE)"_s;
        QTest::newRow("974") << u"97400 X"_s << u"974"_s << u"LA RÉUNION"_s << u"(SAINT-DENIS)"_s;
        QTest::newRow("976") << u"97600 X"_s << u"976"_s << u"MAYOTTE"_s << u"(MAMOUDZOU)"_s;
        QTest::newRow("975") << u"97500 X"_s << u"975"_s << u"SAINT-PIERRE-ET-MIQUELON"_s << u"(SAINT-PIERRE)"_s;
        QTest::newRow("977") << u"97133 SAINT-BARTHÉLEMY"_s << u"977"_s << u"SAINT-BARTHÉLEMY"_s
                             << u"(SAINT-BARTHÉLEMY)"_s;
        QTest::newRow("978") << u"97150 SAINT-MARTIN"_s << u"978"_s << u"SAINT-MARTIN"_s << u"(SAINT-MARTIN)"_s;
        QTest::newRow("986") << u"98600 UVEA"_s << u"986"_s << u"WALLIS ET FUTUNA"_s << u"(UVEA)"_s;
        QTest::newRow("987") << u"98714 PAPEETE"_s << u"987"_s << u"POLYNÉSIE FRANÇAISE"_s << u"(PAPEETE)"_s;
        QTest::newRow("988") << u"98800 X"_s << u"988"_s << u"NOUVELLE-CALÉDONIE"_s << u"(NOUMÉA)"_s;
        QTest::newRow("989") << u"98799 ÎLE DE CLIPPERTON"_s << u"989"_s << u"ÎLE DE CLIPPERTON"_s
                             << u"(ÎLE DE CLIPPERTON)"_s;
        // Lines whose code is a neighbouring department's.
        QTest::newRow("94390_in_essonne")
            << u"94390 PARAY-VIEILLE-POSTE"_s << u"91"_s << u"ESSONNE"_s << u"(ÉVRY-COURCOURONNES)"_s;
        QTest::newRow("42620_in_allier") << u"42620 SAINT-PIERRE-LAVAL"_s << u"03"_s << u"ALLIER"_s << u"(MOULINS)"_s;
        QTest::newRow("05110_in_alpes_de_haute_provence")
            << u"05110 CLARET"_s << u"04"_s << u"ALPES-DE-HAUTE-PROVENCE"_s << u"(DIGNE-LES-BAINS)"_s;
        QTest::newRow("05110_in_hautes_alpes") << u"05110 LA SAULCE"_s << u"05"_s << u"HAUTES-ALPES"_s << u"(GAP)"_s;
        QTest::newRow("former_commune") << u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s << u"52"_s << u"HAUTE-MARNE"_s
                                        << u"(CHAUMONT)"_s;
        QTest::newRow("code_to_check") << u"50100 CHERBOURG-OCTEVILLE (CHERBOURG-EN-COTENTIN : CODE À VÉRIFIER)"_s
                                       << u"50"_s << u"MANCHE"_s << u"(SAINT-LÔ)"_s;
        QTest::newRow("routing_label") << u"13540 PUYRICARD (AIX-EN-PROVENCE)"_s << u"13"_s << u"BOUCHES-DU-RHÔNE"_s
                                       << u"(MARSEILLE)"_s;
        QTest::newRow("20") << u"20000 X"_s << u"2A ou 2B"_s << u"CORSE"_s << u"(AJACCIO ou BASTIA)"_s;
    }

    void prefectures()
    {
        QFETCH(QString, ligne);
        const auto lu = dravin::panneauDepartement(*base, ligne);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        const std::optional<dravin::Panneau> &p = *lu;
        QVERIFY(p);
        QTEST(p->numero, "numero");
        QTEST(p->nom, "nom");
        QTEST(p->prefecture, "prefecture");
    }

    void every_department()
    {
        QStringList absents;
        QStringList numeros{u"2A"_s,  u"2B"_s,  u"971"_s, u"972"_s, u"973"_s, u"974"_s, u"975"_s,
                            u"976"_s, u"977"_s, u"978"_s, u"986"_s, u"987"_s, u"988"_s, u"989"_s};
        for (int n = 1; n <= 95; ++n) {
            if (n != 20)
                numeros << u"%1"_s.arg(n, 2, 10, QChar(u'0'));
        }
        for (const QString &numero : std::as_const(numeros)) {
            const auto d = base->departement(numero);
            QVERIFY2(d, qPrintable(messageErreur(d)));
            if (!*d)
                absents << numero;
        }
        QCOMPARE(absents, QStringList());
        // The row that once stood for the Pacific collectivities is gone.
        const auto pacifique = base->departement(u"98"_s);
        QVERIFY2(pacifique, qPrintable(messageErreur(pacifique)));
        QVERIFY(!*pacifique);
    }

    // La Poste's routing label of each pair of codes-postaux, typed as it
    // is written, finds a line of the pair's code.
    void routing_labels_find_their_codes()
    {
        const QList<QStringList> libelles = lireListe(ROUTING_LABELS);
        qsizetype paires = 0, manquees = 0;
        QStringList manques;
        for (const QStringList &l : libelles) {
            QVERIFY2(l.size() == 2, qPrintable(l.join(u',')));
            const auto r = dravin::rechercher(*base, QString(), l[0]);
            QVERIFY2(r.ok(), qPrintable(messageErreur(r)));
            QSet<QStringView> codes;
            for (const dravin::LigneTrouvee &t : r->lignes)
                codes.insert(QStringView(t.texte).first(5));
            for (const QString &code : l[1].split(u' ')) {
                ++paires;
                if (!codes.contains(code)) {
                    ++manquees;
                    manques.append(code + u' ' + l[0]);
                }
            }
        }
        QCOMPARE(paires, 35684);
        qInfo("%lld of %lld routing labels find no line of their code: %s", qlonglong(manquees), qlonglong(paires),
              qPrintable(manques.join(u", "_s)));
        QVERIFY2(manquees * 1000 <= paires * 3, qPrintable(manques.join(u", "_s)));
    }

    // Every commune déléguée or associée, today's and those that have ceased
    // to be one since 2000 (MOINGT, associée of MONTBRISON merged whole into
    // it), and the communes merged or renamed since 2000, found by their own
    // name on a line of their current commune.
    void former_names_find_their_commune()
    {
        const QList<QStringList> noms = lireListe(FORMER_NAMES);
        QHash<QString, qsizetype> tous, trouves;
        QStringList manques;
        for (const QStringList &n : noms) {
            QVERIFY2(n.size() == 3, qPrintable(n.join(u',')));
            const auto r = dravin::rechercher(*base, QString(), n[0]);
            QVERIFY2(r.ok(), qPrintable(messageErreur(r)));
            const bool trouve = std::any_of(r->lignes.cbegin(), r->lignes.cend(),
                                            [&](const dravin::LigneTrouvee &l) { return montreCommune(l, n[1]); });
            ++tous[n[2]];
            trouves[n[2]] += trouve;
            if (!trouve)
                manques.append(n[0] + u" → "_s + n[1]);
        }
        qInfo("former names found: %lld of %lld communes déléguées or associées, %lld of %lld former ones, %lld of "
              "%lld communes merged or renamed",
              qlonglong(trouves[u"deleguee"_s]), qlonglong(tous[u"deleguee"_s]),
              qlonglong(trouves[u"ancienne_deleguee"_s]), qlonglong(tous[u"ancienne_deleguee"_s]),
              qlonglong(trouves[u"ancienne"_s]), qlonglong(tous[u"ancienne"_s]));
        QCOMPARE(tous[u"deleguee"_s], 2576);
        QCOMPARE(trouves[u"deleguee"_s], tous[u"deleguee"_s]);
        QCOMPARE(tous[u"ancienne_deleguee"_s], 615);
        QCOMPARE(trouves[u"ancienne_deleguee"_s], tous[u"ancienne_deleguee"_s]);
        QVERIFY2(trouves[u"ancienne"_s] * 100 >= tous[u"ancienne"_s] * 95, qPrintable(manques.join(u", "_s)));
    }

    // Names typed with one slip: how often the window shows the name
    // intended, found by the search or offered among the nearest names.
    void slips_find_the_intended_name()
    {
        auto noms = dravin::NomsProches::lire(*base);
        QVERIFY2(noms.ok(), qPrintable(messageErreur(noms)));
        const QList<Faute> fautes = fautesDeFrappe(*base, 900);
        QCOMPARE(fautes.size(), 900);
        const auto contient = [](const QList<dravin::LigneTrouvee> &lignes, const QString &nom) {
            for (const dravin::LigneTrouvee &l : lignes) {
                const QStringView ville = QStringView(l.texte).sliced(l.texte.indexOf(u' ') + 1);
                if (ville == nom || ville.startsWith(nom + u" ("_s))
                    return true;
            }
            return false;
        };
        qsizetype aucune = 0, proposees = 0, montrees = 0;
        QStringList manques;
        for (const Faute &f : fautes) {
            const QList<dravin::LigneTrouvee> proches = dravin::lignesProches(noms->proches(f.tape));
            const bool propose = contient(proches, f.nom);
            proposees += propose;
            const auto r = dravin::rechercher(*base, QString(), f.tape);
            QVERIFY2(r.ok(), qPrintable(messageErreur(r)));
            const bool rien = r->lignes.isEmpty();
            aucune += rien;
            if (rien ? propose : contient(r->lignes, f.nom))
                ++montrees;
            if (!propose)
                manques.append(f.tape + u" → "_s + f.nom);
        }
        qInfo("%lld of 900 slips find no line; the intended name is among the nearest names for %lld, "
              "on show in the window for %lld",
              qlonglong(aucune), qlonglong(proposees), qlonglong(montrees));
        qInfo("not offered: %s", qPrintable(manques.join(u", "_s)));
        QVERIFY2(proposees * 100 >= 95 * 900, qPrintable(manques.join(u", "_s)));
        QVERIFY2(montrees * 100 >= 95 * 900, qPrintable(manques.join(u", "_s)));
    }
};

QTEST_GUILESS_MAIN(TstNationalFile)
#include "tst_national_file.moc"
