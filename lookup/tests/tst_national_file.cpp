#include "database.h"
#include "departments.h"
#include "name_key.h"
#include "name_order.h"
#include "name_slips.h"
#include "search.h"
#include "suggestions.h"
#include "test_results.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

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

    void key_conventions_and_orders()
    {
        static const QRegularExpression cinqChiffres(u"^[0-9]{5}$"_s);
        QSet<QString> fautes;
        qsizetype lignes = 0, anciennes = 0, departementVoisin = 0;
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
            // The line and department that the key holds are those of the row's fields.
            const auto departementLigne = base->departementLigne(code, ville);
            if (!departementLigne || *departementLigne != numero)
                fautes.insert(code + u' ' + ville + u" : département"_s);
            if (!code.startsWith("20"_L1) && numero != dravin::cleDepartement(code))
                ++departementVoisin;
            // A former commune is found by its own name, before its current commune's in brackets.
            if (l.cle != dravin::cleTri(ville)) {
                ++anciennes;
                if (l.cle != dravin::cleTri(ville.left(ville.indexOf(u" ("_s))))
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
        QCOMPARE(lignes, 37132);
        QCOMPARE(anciennes, 1639);
        // 23 lines whose code is a neighbouring department's, 97133, 97150 and
        // 98799 (Clipperton).
        QCOMPARE(departementVoisin, 26);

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
                r.cles.ajouter(l.dravinal);
                return true;
            });
            QVERIFY2(parcours, qPrintable(messageErreur(parcours)));
            QCOMPARE(r.lignes.size(), 37132);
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
        QCOMPARE(r.lignes, attendues);
    }

    void known_lines()
    {
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"75001"_s, QString())->lignes),
                 QStringList{u"75001 PARIS 1ER ARRONDISSEMENT"_s});
        QCOMPARE(dravin::rechercher(*base, u"750"_s, QString())->lignes.size(), 20);
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"75116"_s, QString())->lignes),
                 QStringList{u"75116 PARIS 16E ARRONDISSEMENT"_s});
        QCOMPARE(dravin::textes(dravin::rechercher(*base, u"69"_s, u""_s)->lignes)
                     .contains(u"69001 LYON 1ER ARRONDISSEMENT"_s),
                 true);
        // The spaces around are dropped: MARSEILLE-EN-BEAUVAISIS, MARSEILLES-LÈS-AUBIGNY
        // and MARSEILLETTE too.
        QCOMPARE(dravin::rechercher(*base, QString(), u"marseille "_s)->lignes.size(), 19);
        QCOMPARE(dravin::rechercher(*base, QString(), u"marseille 1"_s)->lignes.size(), 8);
        QVERIFY(dravin::textes(dravin::rechercher(*base, QString(), u"l'abergement-clé"_s)->lignes)
                    .contains(u"01400 L'ABERGEMENT-CLÉMENCIAT"_s));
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
