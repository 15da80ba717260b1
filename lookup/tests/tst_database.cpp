#include "base_fixture.h"
#include "database.h"
#include "search.h"
#include "test_results.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// Runs SQL on a copy of the fixture.
void changer(const QString &chemin, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(chemin.toUtf8().constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const QString texte = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(texte));
}

} // namespace

class TstDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    QString fixture;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        fixture = ecrireFixture(dossier, u"fixture.mdb"_s);
    }

    void opens_read_only()
    {
        const QByteArray avant = lire(fixture);
        {
            auto o = dravin::ouvrirbase(fixture);
            QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
            // Another reader may hold the file at the same time.
            auto autre = dravin::ouvrirbase(fixture);
            QVERIFY2(autre.ok(), qPrintable(messageErreur(autre)));
            QCOMPARE(dravin::rechercher(*o, u"75"_s, QString())->lignes.size(), 3);
            QCOMPARE(dravin::rechercher(*autre, QString(), u"b"_s)->lignes.size(), 4);
        }
        QCOMPARE(lire(fixture), avant);
        QVERIFY(!QFile::exists(fixture + u"-journal"_s));

        // A file nobody may write to opens all the same.
        const QString protegee = dossier.filePath(u"protégée.mdb"_s);
        QVERIFY(QFile::copy(fixture, protegee));
        QVERIFY(QFile::setPermissions(protegee, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        auto o = dravin::ouvrirbase(protegee);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        QCOMPARE(dravin::rechercher(*o, u"97"_s, QString())->lignes.size(), 3);
    }

    void path_beside_program()
    {
        QCOMPARE(dravin::cheminBase(u"/opt/talvanie"_s), u"/opt/talvanie/dravin.mdb"_s);
        QCOMPARE(dravin::cheminBase(u"/opt/talvanie/"_s), u"/opt/talvanie/dravin.mdb"_s);
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("sql");       // applied to a copy of the fixture
        QTest::addColumn<QByteArray>("octets"); // or the file's whole content
        QTest::addColumn<QString>("attendu");   // in the message

        const QByteArray base = lire(fixture);
        QRandomGenerator hasard(4242);
        QByteArray aleatoire(8192, Qt::Uninitialized);
        hasard.fillRange(reinterpret_cast<quint32 *>(aleatoire.data()), aleatoire.size() / 4);

        QTest::newRow("empty_file") << QString() << QByteArray("") << u"est vide"_s;
        QTest::newRow("random_bytes") << QString() << aleatoire << u"n'est pas une base"_s;
        QTest::newRow("text_file") << QString() << QByteArray("dravinal,ville\n75001,PARIS\n")
                                   << u"n'est pas une base"_s;
        QTest::newRow("header_only") << QString() << base.left(100) << u"incomplet"_s;
        QTest::newRow("truncated_to_one_page") << QString() << base.left(4096) << u"incomplet"_s;
        QTest::newRow("truncated_by_one_byte") << QString() << base.left(base.size() - 1) << u"incomplet"_s;
        QTest::newRow("table_dravinal_missing")
            << u"DROP TABLE dravinal"_s << QByteArray() << u"Il manque la table «\u00A0dravinal\u00A0»"_s;
        QTest::newRow("table_départements_missing")
            << u"DROP TABLE \"départements\""_s << QByteArray() << u"Il manque la table «\u00A0départements\u00A0»"_s;
        QTest::newRow("dravinal_is_a_view")
            << u"ALTER TABLE dravinal RENAME TO x; CREATE VIEW dravinal AS SELECT * FROM x"_s << QByteArray()
            << u"Il manque la table «\u00A0dravinal\u00A0»"_s;
        QTest::newRow("field_ville_missing")
            << u"ALTER TABLE dravinal RENAME COLUMN ville TO nom"_s << QByteArray()
            << u"Il manque le champ «\u00A0ville\u00A0» dans la table «\u00A0dravinal\u00A0»"_s;
        QTest::newRow("field_prefecture_missing") << u"ALTER TABLE \"départements\" DROP COLUMN prefecture"_s
                                                  << QByteArray() << u"Il manque le champ «\u00A0prefecture\u00A0»"_s;
        // A base made before each line had its key and its department.
        QTest::newRow("older_format_without_cle")
            << u"DROP INDEX iville; DROP INDEX idravinal; ALTER TABLE dravinal DROP COLUMN cle;"
               " ALTER TABLE dravinal DROP COLUMN nodepartement;"
               " CREATE INDEX idravinal ON dravinal (dravinal, ville); CREATE INDEX iville ON dravinal (ville, dravinal)"_s
            << QByteArray() << u"est d'un format plus ancien que ce programme : il manque le champ «\u00A0cle\u00A0»"_s;
        QTest::newRow("older_format_without_nodepartement")
            << u"DROP INDEX iville; DROP INDEX idravinal; ALTER TABLE dravinal DROP COLUMN nodepartement;"
               " CREATE INDEX idravinal ON dravinal (dravinal, cle); CREATE INDEX iville ON dravinal (cle, dravinal)"_s
            << QByteArray() << u"il manque le champ «\u00A0nodepartement\u00A0»"_s;
        QTest::newRow("index_iville_missing")
            << u"DROP INDEX iville"_s << QByteArray() << u"Il manque l'index «\u00A0iville\u00A0»"_s;
        QTest::newRow("index_primarykey_missing")
            << u"DROP INDEX primarykey"_s << QByteArray() << u"Il manque l'index «\u00A0primarykey\u00A0»"_s;
    }

    void damaged()
    {
        QFETCH(QString, sql);
        QFETCH(QByteArray, octets);
        QFETCH(QString, attendu);
        // The name would trip a message built with .arg().arg().
        const QString chemin = dossier.filePath(u"abîmée %1 %2.mdb"_s);
        QFile::remove(chemin);
        if (sql.isEmpty()) {
            ecrire(chemin, octets);
        } else {
            QVERIFY(QFile::copy(fixture, chemin));
            QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            changer(chemin, sql.toUtf8().constData());
        }
        const auto o = dravin::ouvrirbase(chemin);
        QVERIFY(!o.ok());
        QVERIFY2(o.erreur().message.contains(attendu), qPrintable(messageErreur(o)));
        QVERIFY2(o.erreur().message.contains(QDir::toNativeSeparators(chemin)), qPrintable(messageErreur(o)));
    }

    void missing_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("no_such_file") << dossier.filePath(u"absente.mdb"_s) << u"introuvable"_s;
        QTest::newRow("folder") << dossier.path() << u"est un dossier"_s;
        QTest::newRow("empty_path") << QString() << u"introuvable"_s;
    }

    void missing()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, attendu);
        const auto o = dravin::ouvrirbase(chemin);
        QVERIFY(!o.ok());
        QVERIFY2(o.erreur().message.contains(attendu) && o.erreur().message.contains(QDir::toNativeSeparators(chemin)),
                 qPrintable(messageErreur(o)));
    }

    // Pages past the first spoilt: the base may open, but a search that
    // reaches them reports the damage instead of lines made of rubbish.
    void damaged_pages()
    {
        const QString chemin = dossier.filePath(u"pages.mdb"_s);
        QByteArray octets = lire(fixture);
        QVERIFY(octets.size() > 3 * 4096);
        for (qsizetype i = 4096; i < octets.size(); ++i)
            octets[i] = char((i * 131) ^ 0x5A);
        ecrire(chemin, octets);
        auto o = dravin::ouvrirbase(chemin);
        if (!o.ok()) {
            QVERIFY(o.erreur().message.contains(QDir::toNativeSeparators(chemin)));
            return;
        }
        for (const auto &[code, commune] : {std::pair{u"0"_s, QString()}, {QString(), u"p"_s}}) {
            const talvanie::Resultat<dravin::Recherche> r = dravin::rechercher(*o, code, commune);
            QVERIFY2(!r, qPrintable(r ? dravin::textes(r->lignes).join(u'|') : QString()));
            // Said in French, not in the engine's English.
            QVERIFY2(r.erreur().message.contains(u"le fichier est endommagé"_s), qPrintable(r.erreur().message));
        }
    }

    void conventions_data()
    {
        QTest::addColumn<QList<dravin::Commune>>("communes");
        QTest::addColumn<QList<dravin::Departement>>("departements");
        QTest::addColumn<QStringList>("fautes");

        const QList<dravin::Departement> deps = departementsFixture();
        QTest::newRow("fixture") << communesFixture() << deps << QStringList();
        QTest::newRow("corsica_needs_no_row")
            << QList<dravin::Commune>{{u"20000"_s, u"AJACCIO"_s, u"2A"_s, {}}} << deps << QStringList();
        QTest::newRow("four_digits")
            << QList<dravin::Commune>{{u"1000"_s, u"BOURG"_s, u"01"_s, {}}} << deps
            << QStringList{u"commune 1 (« 1000 BOURG ») : le code postal n'est pas fait de 5 chiffres"_s};
        QTest::newRow("letter_in_the_code")
            << QList<dravin::Commune>{{u"2A004"_s, u"AJACCIO"_s, u"2A"_s, {}}} << deps
            << QStringList{u"commune 1 (« 2A004 AJACCIO ») : le code postal n'est pas fait de 5 chiffres"_s};
        QTest::newRow("no_department") << QList<dravin::Commune>{{u"13001"_s, u"MARSEILLE"_s, u"13"_s, {}},
                                                                 {u"99000"_s, u"X"_s, u"99"_s, {}}}
                                       << deps
                                       << QStringList{u"commune 2 (« 99000 X ») : aucun département numéroté « 99 »"_s};
        QTest::newRow("overseas_department_without_its_row")
            << QList<dravin::Commune>{{u"97200"_s, u"FORT-DE-FRANCE"_s, u"972"_s, {}}}
            << QList<dravin::Departement>{{u"97"_s, u"OUTRE-MER"_s, u""_s}}
            << QStringList{u"commune 1 (« 97200 FORT-DE-FRANCE ») : aucun département numéroté « 972 »"_s};
        // A line's department need not be that of its code's first characters.
        QTest::newRow("department_of_a_neighbour")
            << QList<dravin::Commune>{{u"01000"_s, u"SAINT-DENIS-LÈS-BOURG"_s, u"13"_s, {}}} << deps << QStringList();
        QTest::newRow("empty_department") << QList<dravin::Commune>{{u"01000"_s, u"BOURG"_s, QString(), {}}} << deps
                                          << QStringList{u"commune 1 (« 01000 BOURG ») : le département est vide"_s};
        QTest::newRow("small_letters")
            << QList<dravin::Commune>{{u"01000"_s, u"Bourg-en-Bresse"_s, u"01"_s, {}}} << deps
            << QStringList{u"commune 1 (« 01000 Bourg-en-Bresse ») : le nom de la commune n'est pas en capitales"_s};
        QTest::newRow("small_accented_letter")
            << QList<dravin::Commune>{{u"01000"_s, u"SAINT-DENIS-lÈS"_s, u"01"_s, {}}} << deps
            << QStringList{u"commune 1 (« 01000 SAINT-DENIS-lÈS ») : le nom de la commune n'est pas en capitales"_s};
        QTest::newRow("current_commune_in_small_letters")
            << QList<dravin::Commune>{{u"52220"_s, u"MONTIER-EN-DER"_s, u"52"_s, u"La Porte du Der"_s}}
            << QList<dravin::Departement>{{u"52"_s, u"HAUTE-MARNE"_s, u"CHAUMONT"_s}}
            << QStringList{u"commune 1 (« 52220 MONTIER-EN-DER (La Porte du Der) ») : le nom de la commune n'est pas"
                           " en capitales"_s};
        QTest::newRow("empty_name") << QList<dravin::Commune>{{u"01000"_s, QString(), u"01"_s, {}}} << deps
                                    << QStringList{u"commune 1 (« 01000  ») : le nom de la commune est vide"_s};
        // The search reads them SAINT and SAINTE: typed as stored, the name would not be found.
        QTest::newRow("word_st") << QList<dravin::Commune>{{u"01000"_s, u"ST-DENIS"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"DENIS-STE-ANNE"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"DENIS ST"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"STE"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"STES-MARIES"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"STRASBOURG"_s, u"01"_s, {}},
                                                           {u"01000"_s, u"EST-STEIN"_s, u"01"_s, {}}}
                                 << deps <<
            [] {
                QStringList fautes;
                for (const char *ligne : {"1 (« 01000 ST-DENIS »)", "2 (« 01000 DENIS-STE-ANNE »)",
                                          "3 (« 01000 DENIS ST »)", "4 (« 01000 STE »)", "5 (« 01000 STES-MARIES »)"})
                    fautes << u"commune "_s + QString::fromUtf8(ligne)
                            + u" : le nom contient le mot ST, STE, STS ou STES, que la recherche lit SAINT,"
                              " SAINTE, SAINTS ou SAINTES"_s;
                return fautes;
            }();
        // A hyphen with a space beside it, in the name or its current commune's.
        QTest::newRow("spaced_hyphen")
            << QList<dravin::Commune>{{u"01000"_s, u"SAINTE - ANNE"_s, u"01"_s, u"SAINT-BENOÎT"_s},
                                      {u"01000"_s, u"SARROUX"_s, u"01"_s, u"SARROUX -SAINT JULIEN"_s},
                                      {u"01000"_s, u"SAINT-PATERNE-LE CHEVAIN"_s, u"01"_s, {}}}
            << deps
            << QStringList{u"commune 1 (« 01000 SAINTE - ANNE (SAINT-BENOÎT) ») : un nom contient un tiret précédé ou"
                           " suivi d'une espace (SAINTE - ANNE s'écrit SAINTE-ANNE)"_s,
                           u"commune 2 (« 01000 SARROUX (SARROUX -SAINT JULIEN) ») : un nom contient un tiret précédé"
                           " ou suivi d'une espace (SAINTE - ANNE s'écrit SAINTE-ANNE)"_s};
        // One pair of brackets at most in a name, closing it; a name with its
        // current commune in brackets has none of its own, though that
        // commune's name may.
        QTest::newRow("brackets")
            << QList<dravin::Commune>{{u"01000"_s, u"BORS (CANTON DE CHARENTE-SUD)"_s, u"01"_s, {}},
                                      {u"01000"_s, u"BORS-DE-BAIGNES"_s, u"01"_s, u"BORS (CANTON DE CHARENTE-SUD)"_s},
                                      {u"01000"_s, u"CASTILLON (CANTON ARTHEZ BEARN"_s, u"01"_s,
                                       u"CASTILLON (CANTON D'ARTHEZ)"_s},
                                      {u"01000"_s, u"BORS (CANTON DE BAIGNES)"_s, u"01"_s,
                                       u"BORS (CANTON DE CHARENTE-SUD)"_s},
                                      {u"01000"_s, u"X (A) (B)"_s, u"01"_s, {}},
                                      {u"01000"_s, u"X (A) B"_s, u"01"_s, {}},
                                      {u"01000"_s, u"X"_s, u"01"_s, u"Y (A))"_s}}
            << deps <<
            [] {
                const QString plusDUnePaire =
                    u" : un nom porte plus d'une paire de parenthèses, une parenthèse seule ou du texte après elles"_s;
                return QStringList{
                    u"commune 3 (« 01000 CASTILLON (CANTON ARTHEZ BEARN (CASTILLON (CANTON D'ARTHEZ)) »)"_s
                        + plusDUnePaire,
                    u"commune 4 (« 01000 BORS (CANTON DE BAIGNES) (BORS (CANTON DE CHARENTE-SUD)) ») : le nom porte"
                    " des parenthèses avant celles de sa commune actuelle"_s,
                    u"commune 5 (« 01000 X (A) (B) »)"_s + plusDUnePaire,
                    u"commune 6 (« 01000 X (A) B »)"_s + plusDUnePaire,
                    u"commune 7 (« 01000 X (Y (A))) »)"_s + plusDUnePaire};
            }();
        QTest::newRow("department_twice")
            << QList<dravin::Commune>{}
            << QList<dravin::Departement>{{u"01"_s, u"AIN"_s, u"X"_s}, {u"01"_s, u"AIN"_s, u"Y"_s}}
            << QStringList{u"département 2 (« 01 ») : ce numéro figure déjà plus haut"_s};
        QTest::newRow("department_without_number_or_name")
            << QList<dravin::Commune>{} << QList<dravin::Departement>{{QString(), QString(), u"X"_s}}
            << QStringList{u"département 1 («  ») : le numéro est vide"_s, u"département 1 («  ») : le nom est vide"_s};
    }

    void conventions()
    {
        QFETCH(QList<dravin::Commune>, communes);
        QFETCH(QList<dravin::Departement>, departements);
        QTEST(dravin::verifierConventions(communes, departements), "fautes");
    }

    // The sources as written, in their order; none for a base made before
    // the table, or whose table is not the one this program writes.
    void sources_data()
    {
        QTest::addColumn<QByteArray>("sql"); // run on a copy of the fixture
        QTest::addColumn<QList<dravin::Source>>("sources");
        QTest::newRow("listed") << QByteArray() << sourcesFixture();
        QTest::newRow("base_made_before_the_table") << QByteArray("DROP TABLE sources") << QList<dravin::Source>();
        QTest::newRow("table_of_other_fields")
            << QByteArray("DROP TABLE sources; CREATE TABLE sources (paquet TEXT, version TEXT)")
            << QList<dravin::Source>();
        QTest::newRow("empty_table") << QByteArray("DELETE FROM sources") << QList<dravin::Source>();
    }
    void sources()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QList<dravin::Source>, sources);
        const QString chemin = dossier.filePath(u"sources.mdb"_s);
        QFile::remove(chemin);
        QVERIFY(QFile::copy(fixture, chemin));
        if (!sql.isEmpty())
            changer(chemin, sql.constData());
        auto o = dravin::ouvrirbase(chemin);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        const auto lues = o->sources();
        QVERIFY2(lues.ok(), qPrintable(messageErreur(lues)));
        QCOMPARE(lues->size(), sources.size());
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const dravin::Source &a = (*lues)[i];
            const dravin::Source &b = sources[i];
            QCOMPARE(QStringList({a.paquet, a.version, a.millesime, a.donnees, a.licence, a.producteur}),
                     QStringList({b.paquet, b.version, b.millesime, b.donnees, b.licence, b.producteur}));
        }
        // The rest of the base reads as ever.
        QCOMPARE(dravin::textes(dravin::rechercher(*o, u"750"_s, QString())->lignes).size(), 2);
    }

    void rewrite_replaces_whole_file()
    {
        const QString chemin = dossier.filePath(u"remplacée.mdb"_s);
        ecrire(chemin, QByteArray(100000, 'x'));
        const auto ecrite = dravin::ecrireBase(chemin, {{u"01000"_s, u"BOURG-EN-BRESSE"_s, u"01"_s, {}}},
                                               departementsFixture());
        QVERIFY2(ecrite, qPrintable(messageErreur(ecrite)));
        auto o = dravin::ouvrirbase(chemin);
        QVERIFY2(o.ok(), qPrintable(messageErreur(o)));
        QCOMPARE(dravin::textes(dravin::rechercher(*o, u"0"_s, QString())->lignes),
                 QStringList{u"01000 BOURG-EN-BRESSE"_s});
        // Nothing is left beside it.
        QCOMPARE(QDir(dossier.path()).entryList({u".dravin-*"_s}, QDir::Files | QDir::Hidden), QStringList());
    }

    void rewrite_into_missing_folder()
    {
        const auto ecrite = dravin::ecrireBase(dossier.filePath(u"nulle/part.mdb"_s), communesFixture(),
                                               departementsFixture());
        QVERIFY(!ecrite);
        QVERIFY2(ecrite.erreur().message.contains(dossier.filePath(u"nulle"_s)), qPrintable(ecrite.erreur().message));
    }

    // Whether the file at the base's path is still the one opened.
    void file_changed_data()
    {
        QTest::addColumn<QString>("changement");
        QTest::newRow("untouched") << QString();
        QTest::newRow("rewritten_in_place") << u"rewritten"_s;
#ifndef Q_OS_WIN
        // Windows neither removes nor replaces a file that is open.
        QTest::newRow("another_file_renamed_over_it") << u"renamed"_s;
        QTest::newRow("removed") << u"removed"_s;
#endif
    }
    void file_changed()
    {
        QFETCH(QString, changement);
        QTemporaryDir ici;
        const QString chemin = ecrireFixture(ici);
        QFile lu(chemin);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        const QByteArray octets = lu.readAll();
        lu.close();
        auto base = dravin::ouvrirbase(chemin);
        QVERIFY2(base, qPrintable(messageErreur(base)));
        QVERIFY(!base->fichierChange());
        QThread::msleep(20); // a time of its own for the new file
        if (changement == u"rewritten"_s) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
        } else if (changement == u"renamed"_s) {
            const QString autre = ici.filePath(u"autre.mdb"_s);
            QFile f(autre);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
            f.close();
            QVERIFY(QFile::remove(chemin) && QFile::rename(autre, chemin));
        } else if (changement == u"removed"_s) {
            QVERIFY(QFile::remove(chemin));
        }
        QCOMPARE(base->fichierChange(), !changement.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
