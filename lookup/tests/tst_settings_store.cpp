#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "hostile_files.h"
#include "ordinary_user.h"
#include "settings_store.h"
#include "test_results.h"

using namespace Qt::StringLiterals;
using namespace dravin;

namespace {

QByteArray lireTout(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

bool ecrireTout(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

// What stands in the store's way in `store_inaccessible`.
enum class Obstacle {
    DossierAuLieuDuFichier, // a folder where the file goes
    FichierAuLieuDuDossier, // a file where the folder goes
    DossierLectureSeule,    // the folder cannot be written to
    FichierIllisible,       // the file cannot be read
    FichierLectureSeule,    // the file cannot be written to, its folder can
    LienMort,               // the file is a link to a file that is not there
};

} // namespace

class TstSettingsStore : public QObject
{
    Q_OBJECT

private:
    const QString app = u"TALVANIE"_s;

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<bool>("tenue");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("held") << QByteArray("[BASE]\nAPPLICATION=/opt/talvanie\n") << u"BASE"_s << u"APPLICATION"_s
                              << true << u"/opt/talvanie"_s;
        QTest::newRow("names_ignore_case")
            << QByteArray("[base]\napplication=/h\n") << u"BASE"_s << u"Application"_s << true << u"/h"_s;
        QTest::newRow("empty_value_is_held")
            << QByteArray("[TOOLS]\nCOMMANDE1=\n") << u"TOOLS"_s << u"COMMANDE1"_s << true << QString();
        QTest::newRow("absent_key") << QByteArray("[TOOLS]\nCOMMANDE1=x\n") << u"TOOLS"_s << u"COMMANDE2"_s << false
                                    << u"défaut"_s;
        QTest::newRow("key_of_another_section")
            << QByteArray("[BASE]\nCOMMANDE1=x\n[TOOLS]\n") << u"TOOLS"_s << u"COMMANDE1"_s << false << u"défaut"_s;
        QTest::newRow("first_key_wins") << QByteArray("[TOOLS]\nK=1\nK=2\n") << u"TOOLS"_s << u"K"_s << true << u"1"_s;
        QTest::newRow("blanks_around") << QByteArray("[TOOLS]\n  K \t=  a b  \n") << u"TOOLS"_s << u"K"_s << true
                                       << u"a b"_s;
        QTest::newRow("quoted_blanks_kept")
            << QByteArray("[TOOLS]\nK=\" a \"\n") << u"TOOLS"_s << u"K"_s << true << u" a "_s;
        QTest::newRow("comments") << QByteArray("[TOOLS]\n;K=1\n#K=2\nK=3\n") << u"TOOLS"_s << u"K"_s << true << u"3"_s;
        QTest::newRow("utf8") << QByteArray("[TOOLS]\nINFO-BULLE1=Codes postaux \xc3\xa9t\xc3\xa9\n") << u"TOOLS"_s
                              << u"INFO-BULLE1"_s << true << u"Codes postaux été"_s;
        QTest::newRow("bom_and_cr_lf") << QByteArray("\xef\xbb\xbf[TOOLS]\r\nK=v\r\n") << u"TOOLS"_s << u"K"_s << true
                                       << u"v"_s;
    }
    void read()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(bool, tenue);
        QFETCH(QString, valeur);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        QVERIFY(ecrireTout(m.cheminFichier(app), contenu));
        const auto lu = m.lire(app, section, cle, u"défaut"_s);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        QCOMPARE(lu->tenue, tenue);
        QCOMPARE(lu->valeur, valeur);
    }

    void without_file()
    {
        QTemporaryDir dossier;
        MagasinIni m(dossier.filePath(u"pas/encore"_s));
        const auto lu = m.lire(app, u"BASE"_s, u"APPLICATION"_s, u"d"_s);
        QVERIFY(lu);
        QCOMPARE(*lu, (Reglage{.valeur = u"d"_s, .tenue = false}));
        // The first write makes the folder and the file.
        QVERIFY(m.ecrire(app, u"TOOLS"_s, u"NOMBRE"_s, u"4"_s));
        QCOMPARE(lireTout(m.cheminFichier(app)), QByteArray("[TOOLS]\nNOMBRE=4\n"));
    }

    // A write changes or adds one line and keeps every other byte.
    void write_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QByteArray>("apres");
        const QByteArray hote = "; réglages de l'hôte\n[BASE]\nAPPLICATION = /opt/talvanie  \n\n[TOOLS]\n"
                                "COMMANDE1=calc\n# note\nNOMBRE=1\n\n[AUTRE]\nX=y\n";
        QTest::newRow("change_a_value_spacing_kept")
            << hote << u"BASE"_s << u"APPLICATION"_s << u"/srv/h"_s
            << QByteArray("; réglages de l'hôte\n[BASE]\nAPPLICATION = /srv/h\n\n[TOOLS]\n"
                          "COMMANDE1=calc\n# note\nNOMBRE=1\n\n[AUTRE]\nX=y\n");
        QTest::newRow("add_a_key_at_the_end_of_its_section")
            << hote << u"tools"_s << u"COMMANDE2"_s << u"dravin"_s
            << QByteArray("; réglages de l'hôte\n[BASE]\nAPPLICATION = /opt/talvanie  \n\n[TOOLS]\n"
                          "COMMANDE1=calc\n# note\nNOMBRE=1\nCOMMANDE2=dravin\n\n[AUTRE]\nX=y\n");
        QTest::newRow("add_a_section") << QByteArray("[BASE]\nAPPLICATION=/h") << u"TOOLS"_s << u"PARAM1"_s << QString()
                                       << QByteArray("[BASE]\nAPPLICATION=/h\n[TOOLS]\nPARAM1=\n");
        QTest::newRow("add_to_a_last_section_without_line_end")
            << QByteArray("[TOOLS]\nA=1") << u"TOOLS"_s << u"B"_s << u"2"_s << QByteArray("[TOOLS]\nA=1\nB=2\n");
        QTest::newRow("cr_lf_file_stays_cr_lf") << QByteArray("[TOOLS]\r\nA=1\r\n") << u"TOOLS"_s << u"B"_s << u"2"_s
                                                << QByteArray("[TOOLS]\r\nA=1\r\nB=2\r\n");
        QTest::newRow("change_keeps_cr_lf") << QByteArray("[TOOLS]\r\nA=1\r\nB=2\r\n") << u"TOOLS"_s << u"a"_s
                                            << u"10"_s << QByteArray("[TOOLS]\r\nA=10\r\nB=2\r\n");
        QTest::newRow("only_the_first_of_two_keys")
            << QByteArray("[T]\nK=1\nK=2\n") << u"T"_s << u"K"_s << u"3"_s << QByteArray("[T]\nK=3\nK=2\n");
        QTest::newRow("to_empty") << QByteArray("[T]\nK=1\n") << u"T"_s << u"K"_s << QString()
                                  << QByteArray("[T]\nK=\n");
        QTest::newRow("blanks_quoted") << QByteArray() << u"T"_s << u"K"_s << u" dravin"_s
                                       << QByteArray("[T]\nK=\" dravin\"\n");
        QTest::newRow("leading_quote_quoted")
            << QByteArray() << u"T"_s << u"K"_s << u"\"x\""_s << QByteArray("[T]\nK=\"\"x\"\"\n");
        QTest::newRow("bytes_that_are_not_utf8_kept") << QByteArray("[T]\nK=1\nL=\xff\xfe\n") << u"T"_s << u"K"_s
                                                      << u"é"_s << QByteArray("[T]\nK=\xc3\xa9\nL=\xff\xfe\n");
        QTest::newRow("same_value_same_file") << hote << u"TOOLS"_s << u"NOMBRE"_s << u"1"_s << hote;
    }
    void write()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QByteArray, apres);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        if (!avant.isEmpty())
            QVERIFY(ecrireTout(m.cheminFichier(app), avant));
        const auto ecrit = m.ecrire(app, section, cle, valeur);
        QVERIFY2(ecrit, qPrintable(messageErreur(ecrit)));
        QCOMPARE(lireTout(m.cheminFichier(app)), apres);
        const auto lu = m.lire(app, section, cle, u"défaut"_s);
        QVERIFY(lu);
        QCOMPARE(*lu, (Reglage{.valeur = valeur, .tenue = true}));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"TALVANIE.ini"_s});
    }

    // A removal takes out the key's line and keeps every other byte; a
    // section left with no line goes too, so that a key written then removed
    // leaves the file as it was.
    void remove_data()
    {
        QTest::addColumn<QByteArray>("avant"); // none when empty
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QByteArray>("apres"); // "<illisible>": no file
        const QByteArray hote = "; hôte\n[BASE]\nAPPLICATION=/h\n\n[TOOLS]\nCOMMANDE1=calc\n# note\nNOMBRE=1\n\n"
                                "[AUTRE]\nX=y\n";
        QTest::newRow("a_key_among_others")
            << hote << u"tools"_s << u"commande1"_s
            << QByteArray("; hôte\n[BASE]\nAPPLICATION=/h\n\n[TOOLS]\n# note\nNOMBRE=1\n\n[AUTRE]\nX=y\n");
        QTest::newRow("key_absent") << hote << u"TOOLS"_s << u"COMMANDE2"_s << hote;
        QTest::newRow("section_absent") << hote << u"OUTILS"_s << u"COMMANDE1"_s << hote;
        QTest::newRow("file_absent") << QByteArray() << u"TOOLS"_s << u"COMMANDE1"_s << QByteArray("<illisible>");
        QTest::newRow("only_the_first_of_two_keys")
            << QByteArray("[T]\nK=1\nK=2\n") << u"T"_s << u"K"_s << QByteArray("[T]\nK=2\n");
        QTest::newRow("last_line_without_line_end")
            << QByteArray("[T]\nA=1\nK=2") << u"T"_s << u"K"_s << QByteArray("[T]\nA=1\n");
        QTest::newRow("cr_lf_line") << QByteArray("[T]\r\nK=1\r\nA=2\r\n") << u"T"_s << u"K"_s
                                    << QByteArray("[T]\r\nA=2\r\n");
        QTest::newRow("section_left_empty_at_the_end")
            << QByteArray("[BASE]\nAPPLICATION=/h\n[TOOLS]\nPARAM1=\n") << u"TOOLS"_s << u"PARAM1"_s
            << QByteArray("[BASE]\nAPPLICATION=/h\n");
        QTest::newRow("section_left_empty_before_another")
            << QByteArray("[TOOLS]\nK=1\n[AUTRE]\nX=y\n") << u"TOOLS"_s << u"K"_s << QByteArray("[AUTRE]\nX=y\n");
        QTest::newRow("section_with_a_comment_stays")
            << QByteArray("[TOOLS]\nK=1\n; à garder\n") << u"TOOLS"_s << u"K"_s << QByteArray("[TOOLS]\n; à garder\n");
        // Without its line, the second [T] would be read in its place.
        QTest::newRow("empty_section_stays_before_one_of_its_name")
            << QByteArray("[T]\nK=1\n[T]\nK=2\n") << u"T"_s << u"K"_s << QByteArray("[T]\n[T]\nK=2\n");
    }
    void remove()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QByteArray, apres);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        if (!avant.isEmpty())
            QVERIFY(ecrireTout(m.cheminFichier(app), avant));
        const auto efface = m.effacer(app, section, cle);
        QVERIFY2(efface, qPrintable(messageErreur(efface)));
        QCOMPARE(lireTout(m.cheminFichier(app)), apres);
        const auto relu = m.lire(app, section, cle, u"défaut"_s);
        QVERIFY(relu);
        // The next key of that name in the section, if any, else the default.
        const Reglage attendu = apres == "[T]\nK=2\n" ? Reglage{.valeur = u"2"_s, .tenue = true}
                                                      : Reglage{.valeur = u"défaut"_s, .tenue = false};
        QCOMPARE(*relu, attendu);
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                 avant.isEmpty() ? QStringList() : QStringList{u"TALVANIE.ini"_s});
    }

    // What was there before a write comes back after its removal, byte for byte.
    void write_then_remove_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::newRow("section_there") << QByteArray("[BASE]\nAPPLICATION=/h\n\n[TOOLS]\nCOMMANDE1=calc\n\n[X]\n");
        QTest::newRow("section_absent") << QByteArray("[BASE]\nAPPLICATION=/h\n");
        QTest::newRow("cr_lf") << QByteArray("[BASE]\r\nAPPLICATION=/h\r\n");
    }
    void write_then_remove()
    {
        QFETCH(QByteArray, avant);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        QVERIFY(ecrireTout(m.cheminFichier(app), avant));
        for (const QString &cle : {u"COMMANDE2"_s, u"CHEMIN2"_s, u"PARAM2"_s})
            QVERIFY(m.ecrire(app, u"TOOLS"_s, cle, u"v"_s));
        for (const QString &cle : {u"PARAM2"_s, u"CHEMIN2"_s, u"COMMANDE2"_s}) {
            const auto efface = m.effacer(app, u"TOOLS"_s, cle);
            QVERIFY2(efface, qPrintable(messageErreur(efface)));
        }
        QCOMPARE(lireTout(m.cheminFichier(app)), avant);
    }

#ifdef Q_OS_UNIX
    // Windows ignores a folder's read-only attribute when files are made in it.
    void remove_refused()
    {
        // A file that cannot be replaced: the error names the key and the
        // file, and the file stays.
        QTemporaryDir racine;
        const CommeUtilisateur utilisateur(racine.path());
        if (!utilisateur.ok())
            QSKIP("no ordinary user to run as");
        const QString dossier = racine.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(dossier));
        MagasinIni m(dossier);
        const QString fichier = m.cheminFichier(app);
        QVERIFY(ecrireTout(fichier, "[TOOLS]\nCOMMANDE1=calc\n"));
        QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
        const auto efface = m.effacer(app, u"TOOLS"_s, u"COMMANDE1"_s);
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!efface);
        QCOMPARE(efface.erreur().message,
                 u"Le réglage \u00AB\u00A0TOOLS/COMMANDE1\u00A0\u00BB ne peut pas être effacé dans "
                 "\u00AB\u00A0%1\u00A0\u00BB : le dossier \u00AB\u00A0%2\u00A0\u00BB n'accepte pas l'écriture."_s.arg(
                     fichier, dossier));
        QCOMPARE(lireTout(fichier), QByteArray("[TOOLS]\nCOMMANDE1=calc\n"));
    }
#endif

    void values_read_back_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::newRow("leading_space") << u" a"_s;
        QTest::newRow("trailing_space") << u"a "_s;
        QTest::newRow("tab_alone") << u"\t"_s;
        QTest::newRow("quote_alone") << u"\""_s;
        QTest::newRow("two_quotes") << u"\"\""_s;
        QTest::newRow("quote_at_the_end") << u"a\""_s;
        QTest::newRow("quote_at_the_start") << u"\"a"_s;
        QTest::newRow("equals_sign") << u"x=y"_s;
        QTest::newRow("semicolon_first") << u";pas un commentaire"_s;
        QTest::newRow("brackets") << u"[x]"_s;
        QTest::newRow("beyond_latin_1") << u"€ œ ÿ 𝄞"_s;
    }
    void values_read_back()
    {
        QFETCH(QString, valeur);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        QVERIFY(m.ecrire(app, u"T"_s, u"K"_s, valeur));
        QVERIFY(m.ecrire(app, u"T"_s, u"L"_s, u"suite"_s));
        QCOMPARE(m.lire(app, u"T"_s, u"K"_s, {})->valeur, valeur);
        QCOMPARE(m.lire(app, u"T"_s, u"L"_s, {})->valeur, u"suite"_s);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("line_feed_in_value") << u"T"_s << u"K"_s << u"a\nK2=b"_s;
        QTest::newRow("cr_in_value") << u"T"_s << u"K"_s << u"a\rb"_s;
        QTest::newRow("nul_in_value") << u"T"_s << u"K"_s << (u"a"_s + QChar(0));
        QTest::newRow("equals_in_key") << u"T"_s << u"K=1"_s << u"v"_s;
        QTest::newRow("key_begins_a_section") << u"T"_s << u"[K]"_s << u"v"_s;
        QTest::newRow("key_begins_a_comment") << u"T"_s << u";K"_s << u"v"_s;
        QTest::newRow("empty_key") << u"T"_s << QString() << u"v"_s;
        QTest::newRow("key_with_blanks_around") << u"T"_s << u" K"_s << u"v"_s;
        QTest::newRow("bracket_in_section") << u"T]"_s << u"K"_s << u"v"_s;
        QTest::newRow("line_feed_in_section") << u"T\n[U"_s << u"K"_s << u"v"_s;
    }
    void refused()
    {
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QTemporaryDir dossier;
        MagasinIni m(dossier.path());
        const QByteArray avant = "[T]\nK=ancien\n";
        QVERIFY(ecrireTout(m.cheminFichier(app), avant));
        QVERIFY(!m.ecrire(app, section, cle, valeur));
        QCOMPARE(lireTout(m.cheminFichier(app)), avant);
    }

    // A store that cannot be read or written says so, and loses nothing.
    void store_inaccessible_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::newRow("a_folder_in_place_of_the_file") << Obstacle::DossierAuLieuDuFichier;
        QTest::newRow("a_file_in_place_of_the_folder") << Obstacle::FichierAuLieuDuDossier;
#ifdef Q_OS_UNIX
        // Windows has neither: a folder's read-only attribute does not stop
        // files being made in it, and no attribute makes a file unreadable.
        QTest::newRow("read_only_folder") << Obstacle::DossierLectureSeule;
        QTest::newRow("unreadable_file") << Obstacle::FichierIllisible;
#endif
    }
    void store_inaccessible()
    {
        QFETCH(Obstacle, obstacle);
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const CommeUtilisateur utilisateur(racine.path());
        if (!utilisateur.ok())
            QSKIP("no ordinary user to run as");
        QString dossier = racine.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(dossier));
        const QByteArray avant = "; hôte\n[TOOLS]\nCOMMANDE1=calc\n";
        const QString fichier = dossier + u"/TALVANIE.ini"_s;
        bool lectureEnErreur = true;
        if (obstacle == Obstacle::DossierAuLieuDuFichier) {
            QVERIFY(QDir().mkpath(fichier));
        } else if (obstacle == Obstacle::FichierAuLieuDuDossier) {
            QVERIFY(ecrireTout(racine.filePath(u"plat"_s), avant));
            dossier = racine.filePath(u"plat"_s);
            lectureEnErreur = false; // nothing there to read: the defaults
        } else {
            QVERIFY(ecrireTout(fichier, avant));
            if (obstacle == Obstacle::DossierLectureSeule) {
                QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
                lectureEnErreur = false;
            } else {
                QVERIFY(QFile::setPermissions(fichier, QFile::WriteOwner));
            }
        }
        MagasinIni m(dossier);
        const auto lu = m.lire(app, u"TOOLS"_s, u"COMMANDE1"_s, u"d"_s);
        QCOMPARE(!lu, lectureEnErreur);
        if (lectureEnErreur)
            QVERIFY2(messageErreur(lu).contains(QDir::toNativeSeparators(fichier)), qPrintable(messageErreur(lu)));
        const auto ecrit = m.ecrire(app, u"TOOLS"_s, u"COMMANDE2"_s, u"dravin"_s);
        QVERIFY(!ecrit);
        const QString erreur = ecrit.erreur().message;
        QVERIFY2(erreur.contains(u"COMMANDE2"_s) && erreur.contains(u"ne peut pas être enregistré"_s),
                 qPrintable(erreur));

        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
        if (obstacle == Obstacle::FichierAuLieuDuDossier)
            QCOMPARE(lireTout(dossier), avant);
        else if (obstacle != Obstacle::DossierAuLieuDuFichier)
            QCOMPARE(lireTout(fichier), avant);
        // No temporary file left behind.
        QCOMPARE(
            QDir(QFileInfo(dossier).isDir() ? dossier : racine.path()).entryList(QDir::Files | QDir::Hidden).size(),
            obstacle == Obstacle::DossierAuLieuDuFichier ? 0 : 1);
    }

#ifdef Q_OS_UNIX
    // What a failed read or write says is wrong: the actual fault, once.
    void failure_reasons_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("raisonLecture"); // empty: the store reads
        QTest::addColumn<QString>("raisonEcriture");
        // D stands for the settings folder.
        QTest::newRow("read_only_file_in_a_writable_folder")
            << Obstacle::FichierLectureSeule << QString() << u"le fichier est en lecture seule"_s;
        QTest::newRow("link_to_a_file_that_is_not_there")
            << Obstacle::LienMort << u"c'est un lien vers «\u00A0D/ailleurs.ini\u00A0», qui n'existe pas"_s
            << u"c'est un lien vers «\u00A0D/ailleurs.ini\u00A0», qui n'existe pas"_s;
        QTest::newRow("read_only_folder")
            << Obstacle::DossierLectureSeule << QString() << u"le dossier «\u00A0D\u00A0» n'accepte pas l'écriture"_s;
        QTest::newRow("file_that_may_not_be_read")
            << Obstacle::FichierIllisible << u"la lecture du fichier n'est pas permise"_s
            << u"la lecture du fichier n'est pas permise"_s;
        QTest::newRow("a_folder_in_place_of_the_file")
            << Obstacle::DossierAuLieuDuFichier << u"un dossier porte ce nom"_s << u"un dossier porte ce nom"_s;
    }
    void failure_reasons()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, raisonLecture);
        QFETCH(QString, raisonEcriture);
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const CommeUtilisateur utilisateur(racine.path());
        if (!utilisateur.ok())
            QSKIP("no ordinary user to run as");
        const QString dossier = racine.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(dossier));
        const QString fichier = dossier + u"/TALVANIE.ini"_s;
        switch (obstacle) {
        case Obstacle::LienMort: QVERIFY(QFile::link(dossier + u"/ailleurs.ini"_s, fichier)); break;
        case Obstacle::DossierAuLieuDuFichier: QVERIFY(QDir().mkpath(fichier)); break;
        case Obstacle::FichierAuLieuDuDossier: QFAIL("not a case of this test"); break;
        case Obstacle::DossierLectureSeule:
        case Obstacle::FichierIllisible:
        case Obstacle::FichierLectureSeule:
            QVERIFY(ecrireTout(fichier, "[TOOLS]\nCOMMANDE1=calc\n"));
            if (obstacle == Obstacle::DossierLectureSeule)
                QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
            else
                QVERIFY(QFile::setPermissions(
                    fichier, obstacle == Obstacle::FichierIllisible ? QFile::WriteOwner : QFile::ReadOwner));
            break;
        }

        MagasinIni m(dossier);
        const auto lu = m.lire(app, u"TOOLS"_s, u"COMMANDE1"_s, u"d"_s);
        const auto ecrit = m.ecrire(app, u"TOOLS"_s, u"COMMANDE2"_s, u"dravin"_s);
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        raisonLecture.replace(u"D"_s, dossier);
        raisonEcriture.replace(u"D"_s, dossier);
        QCOMPARE(messageErreur(lu),
                 raisonLecture.isEmpty() ? QString()
                                         : u"Les réglages ne peuvent pas être lus dans «\u00A0%1\u00A0» : %2."_s.arg(
                                             fichier, raisonLecture));
        QVERIFY(!ecrit);
        QCOMPARE(
            ecrit.erreur().message,
            u"Le réglage «\u00A0TOOLS/COMMANDE2\u00A0» ne peut pas être enregistré dans «\u00A0%1\u00A0» : %2."_s.arg(
                fichier, raisonEcriture));
    }

#ifdef Q_OS_UNIX
    // A settings file that is a link to another file: the store reads what
    // the link names, then writes a file of its own in the link's place; the
    // file named is never written to.
    void settings_file_a_link_data()
    {
        QTest::addColumn<QString>("disque");
        QTest::newRow("temporary_folder") << QDir::tempPath();
        QTest::newRow("tmpfs") << dossierTmpfs();
    }
    void settings_file_a_link()
    {
        QFETCH(QString, disque);
        if (disque.isEmpty())
            QSKIP("no tmpfs on this system");
        QTemporaryDir racine(disque + u"/tst_settings_store-XXXXXX"_s);
        QVERIFY(racine.isValid());
        const QString autre = racine.filePath(u"autre.ini"_s);
        const QByteArray contenu = "[TOOLS]\nCOMMANDE1=calc\n";
        QVERIFY(ecrireTout(autre, contenu));
        QVERIFY(QFile::setPermissions(autre, QFile::ReadOwner | QFile::WriteOwner));
        const QString dossier = racine.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(dossier));
        const QString fichier = dossier + u"/TALVANIE.ini"_s;
        QVERIFY(QFile::link(autre, fichier));

        MagasinIni m(dossier);
        const auto ecrit = m.ecrire(app, u"TOOLS"_s, u"COMMANDE2"_s, u"dravin"_s);
        QVERIFY2(ecrit, qPrintable(messageErreur(ecrit)));
        QCOMPARE(lireTout(autre), contenu);
        QCOMPARE(QFileInfo(autre).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QVERIFY(!QFileInfo(fichier).isSymLink());
        QCOMPARE(lireTout(fichier), contenu + "COMMANDE2=dravin\n");
        const auto efface = m.effacer(app, u"TOOLS"_s, u"COMMANDE1"_s);
        QVERIFY2(efface, qPrintable(messageErreur(efface)));
        QCOMPARE(lireTout(autre), contenu);
    }
#endif

    // A settings folder that the first write makes is its owner's alone, and
    // so is any folder above it that was missing too.
    void settings_folder_private_data()
    {
        QTest::addColumn<QString>("xdg");  // XDG_CONFIG_HOME under the temporary folder, or empty
        QTest::addColumn<QString>("home"); // HOME under it
        QTest::addColumn<QStringList>("crees");
        QTest::newRow("xdg_config_home") << u"a/config"_s << u"maison"_s << QStringList{u"a"_s, u"a/config"_s};
        QTest::newRow("home_dot_config") << QString() << u"maison"_s << QStringList{u"maison/.config"_s};
    }
    void settings_folder_private()
    {
        QFETCH(QString, xdg);
        QFETCH(QString, home);
        QFETCH(QStringList, crees);
        QTemporaryDir racine;
        QVERIFY(racine.isValid() && QDir().mkpath(racine.filePath(home)));
        const QByteArray ancienXdg = qgetenv("XDG_CONFIG_HOME"), ancienHome = qgetenv("HOME");
        if (xdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(racine.filePath(xdg)));
        qputenv("HOME", QFile::encodeName(racine.filePath(home)));
        const mode_t ancienMasque = umask(022);
        const auto ecrit = magasinDuSysteme()->ecrire(app, u"TOOLS"_s, u"NOMBRE"_s, u"3"_s);
        umask(ancienMasque);
        qputenv("XDG_CONFIG_HOME", ancienXdg);
        qputenv("HOME", ancienHome);
        QVERIFY2(ecrit, qPrintable(messageErreur(ecrit)));
        for (const QString &d : crees) {
            QCOMPARE(QFileInfo(racine.filePath(d)).permissions()
                         & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(lireTout(racine.filePath(crees.last() + u"/TALVANIE.ini"_s)), QByteArray("[TOOLS]\nNOMBRE=3\n"));
    }

#endif

#ifndef Q_OS_WIN
    // On Windows the system's store is the registry (tst_settings_store_win).
    void system_store_follows_xdg()
    {
        QTemporaryDir dossier;
        const QByteArray ancien = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.path()));
        const auto m = magasinDuSysteme();
        QVERIFY(m->ecrire(app, u"TOOLS"_s, u"NOMBRE"_s, u"3"_s));
        qputenv("XDG_CONFIG_HOME", ancien);
        QCOMPARE(lireTout(dossier.filePath(u"TALVANIE.ini"_s)), QByteArray("[TOOLS]\nNOMBRE=3\n"));
        QCOMPARE(m->lire(app, u"TOOLS"_s, u"NOMBRE"_s, {})->valeur, u"3"_s);
    }
#endif

    void memory_store()
    {
        MagasinMemoire m;
        QVERIFY(!m.lire(app, u"T"_s, u"K"_s, u"d"_s)->tenue);
        QVERIFY(m.ecrire(app, u"T"_s, u"K"_s, QString()));
        QCOMPARE(m.lire(app, u"t"_s, u"k"_s, u"d"_s)->valeur, QString());
        QVERIFY(m.lire(app, u"t"_s, u"k"_s, u"d"_s)->tenue);
        m.refus = talvanie::Erreur{u"non"_s};
        const auto refuse = m.ecrire(app, u"T"_s, u"K"_s, u"v"_s);
        QVERIFY(!refuse);
        QCOMPARE(refuse.erreur().message, u"non"_s);
        QCOMPARE(m.lire(app, u"T"_s, u"K"_s, u"d"_s)->valeur, QString());
        QVERIFY(!m.effacer(app, u"T"_s, u"K"_s));
        QVERIFY(m.lire(app, u"T"_s, u"K"_s, u"d"_s)->tenue);
        m.refus.reset();
        QVERIFY(m.effacer(app, u"t"_s, u"k"_s));
        QCOMPARE(*m.lire(app, u"T"_s, u"K"_s, u"d"_s), (Reglage{.valeur = u"d"_s, .tenue = false}));
        QVERIFY(m.effacer(app, u"T"_s, u"K"_s)); // absent: no error
        QCOMPARE(m.journal, (QStringList{u"TALVANIE/T/K="_s, u"TALVANIE/t/k"_s, u"TALVANIE/T/K"_s}));
    }
};

QTEST_GUILESS_MAIN(TstSettingsStore)
#include "tst_settings_store.moc"
