#include "address_check.h"
#include "base_fixture.h"
#include "byte_source.h"
#include "database.h"
#include "name_key.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

QByteArray lireFixture(const QString &nom)
{
    QFile f(QString::fromUtf8(ADDRESS_FILES) + u'/' + nom);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return f.readAll();
}

// Every row of a table, its bytes and line end apart.
struct Rangee {
    QByteArray corps, fin;
    bool illisible = false;
    QList<QByteArray> champs;
    qsizetype largeur = 0;
};

QList<Rangee> rangees(const QByteArray &octets, char separateur)
{
    QList<Rangee> r;
    LecteurCsv lecteur(sourceDe(octets));
    if (!lecteur.commencer(separateur, Encodage::Utf8))
        return r;
    LigneCsv ligne;
    std::string valeur;
    for (auto lue = lecteur.lire(ligne); lue && *lue; lue = lecteur.lire(ligne)) {
        Rangee x{ligne.corps.toByteArray(), ligne.fin.toByteArray(), ligne.illisible, {}, ligne.largeur};
        for (qsizetype i = 0; i < ligne.nombreChamps(); ++i) {
            ligne.champ(i, valeur);
            x.champs << QByteArray::fromStdString(valeur);
        }
        r << x;
    }
    return r;
}

} // namespace

// The check of addresses against the fixture base: each row's verdict, and
// whole files in each of the forms offices export.
class TstAddressCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    std::unique_ptr<Base> base;
    std::unique_ptr<Verificateur> verificateur;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        auto o = ouvrirbase(ecrireFixture(dossier));
        QVERIFY(o.ok());
        base = std::make_unique<Base>(std::move(*o));
        auto v = Verificateur::lire(*base);
        QVERIFY(v.ok());
        verificateur = std::make_unique<Verificateur>(std::move(*v));
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QString>("proposition");

        const QString correct = u"correct"_s, ancienne = u"ancienne commune"_s, horsCode = u"commune hors code"_s,
                      inconnu = u"code inconnu"_s, introuvable = u"introuvable"_s;
        QTest::newRow("as_stored") << u"01000"_s << u"BOURG-EN-BRESSE"_s << correct << QString();
        QTest::newRow("small_letters_spaces") << u"01000"_s << u"bourg en bresse"_s << correct << QString();
        QTest::newRow("spaces_around_the_code") << u" 01000 "_s << u" Bourg-en-Bresse "_s << correct << QString();
        QTest::newRow("accents_left_out") << u"27440"_s << u"ecouis"_s << correct << QString();
        QTest::newRow("ligature_written_out") << u"02600"_s << u"coeuvres et valsery"_s << correct << QString();
        QTest::newRow("st_for_saint") << u"01000"_s << u"st denis les bourg"_s << correct << QString();
        QTest::newRow("ste_with_full_stop") << u"27110"_s << u"Ste. Colombe la Commanderie"_s << correct << QString();
        QTest::newRow("article_before_saints") << u"13460"_s << u"LES STES MARIES DE LA MER"_s << correct << QString();
        QTest::newRow("article_in_brackets") << u"52220"_s << u"PORTE DU DER (LA)"_s << correct << QString();
        QTest::newRow("separators_left_out") << u"95290"_s << u"lisleadam"_s << correct << QString();
        QTest::newRow("typographic_apostrophe") << u"95290"_s << u"L’Isle-Adam"_s << correct << QString();
        QTest::newRow("a_beginning_is_not_the_name")
            << u"01000"_s << u"BOURG"_s << horsCode << u"01000 BOURG-EN-BRESSE"_s;
        QTest::newRow("separator_where_the_name_has_none")
            << u"55000"_s << u"l'isle en rigault"_s << horsCode << u"55000 LISLE-EN-RIGAULT"_s;
        QTest::newRow("former_commune") << u"52220"_s << u"Montier-en-Der"_s << ancienne << u"52220 LA PORTE DU DER"_s;
        QTest::newRow("slip_under_its_code") << u"21000"_s << u"DIJJON"_s << horsCode << u"21000 DIJON"_s;
        QTest::newRow("beginning_of_a_name_under_its_code")
            << u"27700"_s << u"Fontaine"_s << horsCode << u"27700 FONTAINE-BELLENGER"_s;
        QTest::newRow("name_of_another_code") << u"27000"_s << u"EZY"_s << horsCode << u"27120 ÉZY"_s;
        QTest::newRow("slip_of_another_code") << u"27000"_s << u"BASTIAA"_s << horsCode << u"20200 BASTIA"_s;
        QTest::newRow("no_name") << u"75001"_s << QString() << horsCode << QString();
        QTest::newRow("unknown_code") << u"99999"_s << u"DIJON"_s << inconnu << u"21000 DIJON"_s;
        QTest::newRow("leading_zero_lost")
            << u"1000"_s << u"Bourg-en-Bresse"_s << u"code sans zéro"_s << u"01000 BOURG-EN-BRESSE"_s;
        QTest::newRow("leading_zero_lost_wrong_name") << u"1000"_s << u"Ajaccio"_s << horsCode << u"20000 AJACCIO"_s;
        QTest::newRow("three_digits_are_no_code")
            << u"100"_s << u"Bourg-en-Bresse"_s << inconnu << u"01000 BOURG-EN-BRESSE"_s;
        QTest::newRow("no_code") << QString() << u"Saint-Étienne"_s << inconnu << u"42000 SAINT-ÉTIENNE"_s;
        QTest::newRow("unknown_code_and_slip") << u"99999"_s << u"Dijom"_s << inconnu << u"21000 DIJON"_s;
        QTest::newRow("nothing_near") << u"99999"_s << u"Zzzzzz"_s << introuvable << QString();
        QTest::newRow("nothing_at_all") << QString() << QString() << introuvable << QString();
        QTest::newRow("former_commune_under_another_code")
            << u"99999"_s << u"MONTIER EN DER"_s << inconnu << u"52220 MONTIER-EN-DER (LA PORTE DU DER)"_s;
    }

    void verdicts()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        QFETCH(QString, statut);
        QFETCH(QString, proposition);
        // Twice: the second time from what was kept of the name.
        for (int fois = 0; fois < 2; ++fois) {
            const auto v = verificateur->verifier(code, commune);
            QVERIFY(v.ok());
            QCOMPARE(QString(texteStatut(v->statut)), statut);
            QCOMPARE(v->proposition, proposition);
        }
    }

    // Former communes, on their own code or on a code to check, and the
    // places La Poste routes by their own name: the current commune's line.
    void verdicts_on_former_names_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("commune");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QString>("proposition");

        const QString ancienne = u"ancienne commune"_s;
        QTest::newRow("own_code") << u"59160"_s << u"Lomme"_s << ancienne << u"59000 LILLE"_s;
        QTest::newRow("code_to_check") << u"74000"_s << u"Annecy-le-Vieux"_s << ancienne << u"74000 ANNECY"_s;
        QTest::newRow("code_to_check_without_its_current_line")
            << u"50470"_s << u"la glacerie"_s << ancienne << u"50470 CHERBOURG-EN-COTENTIN"_s;
        QTest::newRow("routing_label") << u"74480"_s << u"Plateau d'Assy"_s << ancienne << u"74480 PASSY"_s;
        QTest::newRow("current_commune_itself") << u"74000"_s << u"ANNECY"_s << u"correct"_s << QString();
    }

    void verdicts_on_former_names()
    {
        QFETCH(QString, code);
        QFETCH(QString, commune);
        QFETCH(QString, statut);
        QFETCH(QString, proposition);
        QTemporaryDir autre;
        auto o = ouvrirbase(ecrireFixture(autre, u"dravin.mdb"_s, communesHistoire()));
        QVERIFY(o.ok());
        auto v = Verificateur::lire(*o);
        QVERIFY(v.ok());
        const auto verdict = v->verifier(code, commune);
        QVERIFY(verdict.ok());
        QCOMPARE(QString(texteStatut(verdict->statut)), statut);
        QCOMPARE(verdict->proposition, proposition);
    }

    void simple_keys_are_the_search_keys()
    {
        // Every name of the fixtures as files write it: where the simple key
        // is made, it is the search's.
        QList<Commune> communes = communesFixture();
        communes += communesEnveloppes();
        int simples = 0;
        for (const Commune &c : std::as_const(communes)) {
            const QString n = c.ville;
            QString sansAccents = n.normalized(QString::NormalizationForm_D);
            sansAccents.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
            for (const QString &forme :
                 {n, n.toLower(), sansAccents, QString(n).replace(u'-', u' '), u"  "_s + n + u"- "_s,
                  QString(n).replace(u"SAINT-"_s, u"ST "_s), n.normalized(QString::NormalizationForm_D)}) {
                for (const Encodage e : {Encodage::Utf8, Encodage::Windows1252}) {
                    const QByteArray octets = encoder(forme, e);
                    std::string cle;
                    if (!cleCommuneSimple(octets, e, cle))
                        continue;
                    ++simples;
                    QByteArray attendue = cleRecherche(decoder(octets, e));
                    if (attendue.endsWith(' '))
                        attendue.chop(1);
                    QCOMPARE(QByteArray::fromStdString(cle), attendue);
                }
            }
        }
        QVERIFY(simples > 100);
    }

    void texts_the_simple_key_leaves_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("st") << u"ST MALO"_s;
        QTest::newRow("ste") << u"ste colombe"_s;
        QTest::newRow("bracket") << u"BAUX-DE-PROVENCE (LES)"_s;
        QTest::newRow("article_before_a_saint") << u"LE SAINT-MARTIN"_s;
        QTest::newRow("letter_without_plain_capital") << u"Østby"_s;
        QTest::newRow("combining_accent") << u"E\u0301vreux"_s;
        QTest::newRow("full_stop") << u"St.Malo"_s;
        QTest::newRow("other_punctuation") << u"Paris/1er"_s;
    }

    void texts_the_simple_key_leaves()
    {
        QFETCH(QString, texte);
        std::string cle;
        QVERIFY(!cleCommuneSimple(texte.toUtf8(), Encodage::Utf8, cle));
    }

    void header_names_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("commune");
        QTest::newRow("code postal") << u"Code postal"_s << true << false;
        QTest::newRow("CP") << u"CP"_s << true << false;
        QTest::newRow("code_postal") << u"code_postal"_s << true << false;
        QTest::newRow("CODE-POSTAL") << u" CODE-POSTAL "_s << true << false;
        QTest::newRow("code commune is no postal code") << u"Code commune"_s << false << false;
        QTest::newRow("commune") << u"Commune"_s << false << true;
        QTest::newRow("ville") << u"VILLE"_s << false << true;
        QTest::newRow("localité") << u"Localité"_s << false << true;
        QTest::newRow("LOCALITE") << u"LOCALITE"_s << false << true;
        QTest::newRow("nom") << u"Nom"_s << false << false;
    }

    void header_names()
    {
        QFETCH(QString, nom);
        QFETCH(bool, code);
        QFETCH(bool, commune);
        QCOMPARE(estEnteteCode(nom), code);
        QCOMPARE(estEnteteCommune(nom), commune);
    }

    void files_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("sansEntete");
        QTest::addColumn<char>("separateur");
        QTest::addColumn<QStringList>("statuts");      // the header's "statut" first, "" for an empty line
        QTest::addColumn<QStringList>("propositions"); // in UTF-8

        QTest::newRow("semicolon_crlf_bom")
            << u"semicolon_crlf_bom.csv"_s << false << ';'
            << QStringList{u"statut"_s,       u"correct"_s,           u"correct"_s,    u"ancienne commune"_s,
                           u"code inconnu"_s, u"commune hors code"_s, u"introuvable"_s}
            << QStringList{u"proposition"_s, {}, {}, u"52220 LA PORTE DU DER"_s, u"01000 BOURG-EN-BRESSE"_s,
                           u"21000 DIJON"_s, {}};
        QTest::newRow("comma_lf_quoted") << u"comma_lf_quoted.csv"_s << false << ','
                                         << QStringList{u"statut"_s, u"correct"_s, u"correct"_s, u"correct"_s,
                                                        u"correct"_s}
                                         << QStringList{u"proposition"_s, {}, {}, {}, {}};
        QTest::newRow("tab_windows1252") << u"tab_windows1252.csv"_s << false << '\t'
                                         << QStringList{u"statut"_s, u"correct"_s, u"correct"_s, u"commune hors code"_s}
                                         << QStringList{u"proposition"_s, {}, {}, u"27000 EVREUX"_s};
        QTest::newRow("malformed") << u"malformed.csv"_s << false << ';'
                                   << QStringList{u"statut"_s,  u"ligne illisible"_s, u"ligne illisible"_s, {},
                                                  u"correct"_s, u"ligne illisible"_s, u"correct"_s}
                                   << QStringList{u"proposition"_s, {}, {}, {}, {}, {}, {}};
        QTest::newRow("no_header") << u"no_header.csv"_s << true << ';' << QStringList{u"correct"_s, u"correct"_s}
                                   << QStringList{QString(), QString()};
    }

    void files()
    {
        QFETCH(QString, fichier);
        QFETCH(bool, sansEntete);
        QFETCH(char, separateur);
        QFETCH(QStringList, statuts);
        QFETCH(QStringList, propositions);
        const QByteArray entree = lireFixture(fichier);
        OptionsVerification options;
        if (sansEntete) {
            options.colonnes = std::pair<qsizetype, qsizetype>{0, 1};
            options.entete = false;
        }
        // The input given whole, and a few bytes at a time.
        for (const qint64 pas : {qint64(0), qint64(5)}) {
            QByteArray sortie;
            const auto bilan = verifierFichier(
                *verificateur, sourceDe(entree, pas),
                [&sortie](QByteArrayView o) {
                    sortie += o;
                    return true;
                },
                options);
            QVERIFY2(bilan.ok(), bilan ? "" : qPrintable(bilan.erreur().message));
            const bool windows1252 = fichier.contains(u"1252"_s);

            // Read back, each row is the input's, byte for byte, then the two fields.
            const QList<Rangee> lus = rangees(entree, separateur), ecrits = rangees(sortie, separateur);
            QCOMPARE(ecrits.size(), lus.size());
            QCOMPARE(ecrits.size(), statuts.size());
            qint64 comptees = 0;
            for (qsizetype i = 0; i < lus.size(); ++i) {
                const Rangee &lu = lus[i], &ecrit = ecrits[i];
                QCOMPARE(ecrit.fin, lu.fin);
                if (statuts[i].isEmpty()) {
                    QCOMPARE(ecrit.corps, lu.corps);
                    continue;
                }
                comptees += i > 0 || sansEntete;
                // A row of fewer fields than the header is padded to them.
                const qsizetype vides = sansEntete ? 0 : std::max<qsizetype>(0, lus[0].largeur - lu.largeur);
                QVERIFY2(ecrit.corps.startsWith(lu.corps + QByteArray(vides + 1, separateur)), ecrit.corps.constData());
                const QList<Rangee> ajout = rangees(ecrit.corps.sliced(lu.corps.size() + vides + 1), separateur);
                QCOMPARE(ajout.size(), 1);
                QCOMPARE(ajout[0].champs.size(), 2);
                QCOMPARE(QString::fromLatin1(ajout[0].champs[0]), statuts[i]);
                QCOMPARE(decoder(ajout[0].champs[1], windows1252 ? Encodage::Windows1252 : Encodage::Utf8),
                         propositions[i]);
            }
            QCOMPARE(bilan->lignes, comptees);
        }
    }

    void header_without_the_columns()
    {
        const auto bilan = verifierFichier(*verificateur, sourceDe("Nom;Adresse\nDupont;1 rue Haute\n"),
                                           [](QByteArrayView) { return true; }, {});
        QVERIFY(!bilan);
        QVERIFY(bilan.erreur().message.contains(u"--colonnes"_s));
    }

    void output_that_cannot_be_written()
    {
        const auto bilan = verifierFichier(*verificateur, sourceDe(lireFixture(u"semicolon_crlf_bom.csv"_s)),
                                           [](QByteArrayView) { return false; }, {});
        QVERIFY(!bilan);
        QVERIFY(bilan.erreur().message.contains(u"écrit"_s));
    }

    void counts()
    {
        const auto bilan = verifierFichier(*verificateur, sourceDe(lireFixture(u"malformed.csv"_s)),
                                           [](QByteArrayView) { return true; }, {});
        QVERIFY(bilan.ok());
        QCOMPARE(bilan->lignes, 5); // the empty line aside
        QCOMPARE(bilan->parStatut[size_t(Statut::Correct)], 2);
        QCOMPARE(bilan->parStatut[size_t(Statut::LigneIllisible)], 3);
    }
};

QTEST_GUILESS_MAIN(TstAddressCheck)
#include "tst_address_check.moc"
