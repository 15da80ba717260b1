// dravin-cli --verifier on real files as careless users and hostile ones
// leave them: what --sortie names (a file, a link, a named pipe, a device),
// inputs it must not take for read (cut or replaced while read, UTF-16 and
// UTF-32, old Mac line ends, a first line too long), rows whose fields or
// bytes are not what the header says, and the progress bar on a terminal.
#include "address_command.h"
#include "base_fixture.h"
#include "hostile_files.h"
#include "ordinary_user.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <QThread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// One run in process: its status and what it wrote on each stream.
struct Execution {
    int code = -1;
    QByteArray sortie, erreur;
};

// An address file of the fixture's communes, `lignes` rows after its header.
QByteArray fichierAdresses(int lignes)
{
    QByteArray f = "Nom;CP;Ville\n";
    for (int i = 0; i < lignes; ++i)
        f += "Client " + QByteArray::number(i) + ";21000;Dijon\n";
    return f;
}

// What stands at --sortie in `output_onto`.
enum class Sortie {
    Fichier,         // a regular file, replaced
    Nouveau,         // nothing yet
    LienFichier,     // a link to another file: refused
    LienMort,        // a link to nothing: refused
    LienAppareil,    // a link to the system's null device: written into
    Tube,            // a named pipe with a reader: written into
    Appareil,        // a device node of the null device: written into
    NullUtilisateur, // /dev/null, as an ordinary user
};

} // namespace

class TstLookupCliFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier; // the program's folder, with the fixture base in it
    QString base;

    Execution verifier(const QStringList &arguments, const QByteArray &entree = {},
                       const std::function<void()> &pendantEcriture = {}) const
    {
        Execution e;
        dravin::FluxVerification flux;
        qsizetype lu = 0;
        flux.lireEntree = [&](char *tampon, qint64 taille) {
            const qint64 n = std::min<qint64>(taille, entree.size() - lu);
            std::memcpy(tampon, entree.constData() + lu, size_t(n));
            lu += qsizetype(n);
            return n;
        };
        bool premiere = true;
        flux.ecrireSortie = [&](QByteArrayView o) {
            if (premiere && pendantEcriture)
                pendantEcriture();
            premiere = false;
            e.sortie += o;
            return true;
        };
        flux.ecrireErreur = [&](QByteArrayView o) {
            e.erreur += o;
            return true;
        };
        e.code = dravin::executerVerification(QStringList{u"--base"_s, base} + arguments, dossier.path(), flux);
        return e;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        base = ecrireFixture(dossier);
    }

    void output_onto_data()
    {
        QTest::addColumn<Sortie>("sortie");
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<int>("code");
        for (const bool tmpfs : {false, true}) {
            const char *disque = tmpfs ? "_on_tmpfs" : "";
            QTest::addRow("regular_file_replaced%s", disque) << Sortie::Fichier << tmpfs << 0;
            QTest::addRow("new_file%s", disque) << Sortie::Nouveau << tmpfs << 0;
            QTest::addRow("link_to_a_file_refused%s", disque) << Sortie::LienFichier << tmpfs << 1;
            QTest::addRow("dangling_link_refused%s", disque) << Sortie::LienMort << tmpfs << 1;
            QTest::addRow("named_pipe_written_into%s", disque) << Sortie::Tube << tmpfs << 0;
        }
        // A device node opens on a disk that allows them: not a tmpfs mounted nodev.
        QTest::newRow("device_node_written_into") << Sortie::Appareil << false << 0;
        QTest::newRow("link_to_a_device_written_into") << Sortie::LienAppareil << false << 0;
        // /dev/null as an ordinary user; NUL on Windows.
        QTest::newRow("null_device_as_an_ordinary_user") << Sortie::NullUtilisateur << false << 0;
    }
    void output_onto()
    {
        QFETCH(Sortie, sortie);
        QFETCH(bool, tmpfs);
        QFETCH(int, code);
        const QString disque = tmpfs ? dossierTmpfs() : QDir::tempPath();
        if (disque.isEmpty())
            QSKIP("no tmpfs on this system");
        QTemporaryDir racine(disque + u"/tst_lookup_cli_files-XXXXXX"_s);
        QVERIFY(racine.isValid());
        const QString entree = racine.filePath(u"clients.csv"_s);
        QVERIFY(ecrireTout(entree, fichierAdresses(3)));
        const QString autre = racine.filePath(u"autre.txt"_s);
        const QByteArray contenuAutre = "le fichier d'un autre\n";
        QVERIFY(ecrireTout(autre, contenuAutre));
        QString chemin = racine.filePath(u"resultat.csv"_s);
        const QByteArray attendu = "Nom;CP;Ville;statut;proposition\nClient 0;21000;Dijon;correct;\n"
                                   "Client 1;21000;Dijon;correct;\nClient 2;21000;Dijon;correct;\n";

        std::optional<Noeud> noeud;
        QString cible;
        QProcess lecteur;
        switch (sortie) {
        case Sortie::Fichier: QVERIFY(ecrireTout(chemin, "ancien contenu\n")); break;
        case Sortie::Nouveau: break;
        case Sortie::LienFichier: noeud = Noeud::Lien, cible = autre; break;
        case Sortie::LienMort: noeud = Noeud::LienMort, cible = racine.filePath(u"absent"_s); break;
        case Sortie::LienAppareil: noeud = Noeud::Lien, cible = u"/dev/null"_s; break;
        case Sortie::Tube: noeud = Noeud::Tube; break;
        case Sortie::Appareil: noeud = Noeud::Appareil; break;
        case Sortie::NullUtilisateur:
#ifdef Q_OS_WIN
            chemin = u"NUL"_s;
#else
            chemin = u"/dev/null"_s;
#endif
            break;
        }
        if (noeud) {
            if (const QString pourquoi = faireNoeud(*noeud, chemin, cible); !pourquoi.isEmpty())
                QSKIP(qPrintable(pourquoi));
        }
        if (sortie == Sortie::Tube) {
            // Its reader, a process of its own, keeps what comes.
            lecteur.setStandardOutputFile(racine.filePath(u"lu.csv"_s));
            lecteur.start(u"cat"_s, {chemin});
            QVERIFY(lecteur.waitForStarted());
        }

        Execution e;
        {
            std::optional<CommeUtilisateur> utilisateur;
            if (sortie == Sortie::NullUtilisateur) {
                QVERIFY(QFile::setPermissions(racine.path(),
                                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
                if (!utilisateur.emplace(dossier.path()).ok())
                    QSKIP("no ordinary user to run as");
            }
            e = verifier({u"--verifier"_s, entree, u"--sortie"_s, chemin});
        }
        QVERIFY2(e.code == code, e.erreur.constData());
        QCOMPARE(e.sortie, QByteArray());
        QCOMPARE(lireTout(autre), contenuAutre);
        QVERIFY(!QFileInfo::exists(racine.filePath(u"absent"_s)));
        // Nothing left beside it: no temporary file.
        QStringList restes =
            QDir(racine.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        restes.removeOne(u"lu.csv"_s);
        QCOMPARE(restes.size(), sortie == Sortie::NullUtilisateur ? 2 : 3);
        switch (sortie) {
        case Sortie::Fichier:
        case Sortie::Nouveau:
            QVERIFY(!QFileInfo(chemin).isSymLink());
            QCOMPARE(lireTout(chemin), attendu);
            break;
        case Sortie::LienFichier:
        case Sortie::LienMort:
            QVERIFY2(e.erreur.contains("n'est pas écrit à travers un lien"), e.erreur.constData());
            QVERIFY(resteNoeud(*noeud, chemin, cible));
            break;
        case Sortie::LienAppareil:
        case Sortie::Appareil:
            QVERIFY(resteNoeud(*noeud == Noeud::Lien ? Noeud::Lien : Noeud::Appareil, chemin, cible));
            break;
        case Sortie::Tube:
            QVERIFY(lecteur.waitForFinished());
            QCOMPARE(lireTout(racine.filePath(u"lu.csv"_s)), attendu);
            QVERIFY(resteNoeud(Noeud::Tube, chemin));
            break;
        case Sortie::NullUtilisateur:
#ifdef Q_OS_UNIX
            QVERIFY(resteNoeud(Noeud::Appareil, chemin));
#endif
            break;
        }
    }

#ifdef Q_OS_UNIX
    // A file that a second process cuts, lengthens or replaces while it is
    // read is not reported as checked: status 1, and why.
    void input_changed_while_read_data()
    {
        QTest::addColumn<QStringList>("commande"); // {F}: the file being read, {A}: another file
        QTest::newRow("cut") << QStringList{u"truncate"_s, u"-s"_s, u"3M"_s, u"{F}"_s};
        QTest::newRow("replaced") << QStringList{u"mv"_s, u"{A}"_s, u"{F}"_s};
        QTest::newRow("lengthened") << QStringList{u"sh"_s, u"-c"_s,  u"cat \"$1\" >> \"$2\""_s,
                                                   u"sh"_s, u"{A}"_s, u"{F}"_s};
    }
    void input_changed_while_read()
    {
        QFETCH(QStringList, commande);
        QTemporaryDir racine;
        const QString fichier = racine.filePath(u"clients.csv"_s), autre = racine.filePath(u"autre.csv"_s);
        // Larger than the reader takes at first, so that it reads on after the change.
        QVERIFY(ecrireTout(fichier, fichierAdresses(300000)));
        QVERIFY(ecrireTout(autre, fichierAdresses(10)));
        commande.replaceInStrings(u"{F}"_s, fichier).replaceInStrings(u"{A}"_s, autre);
        const Execution e = verifier({u"--verifier"_s, fichier}, {}, [&commande] {
            QCOMPARE(QProcess::execute(commande.first(), commande.mid(1)), 0);
        });
        QCOMPARE(e.code, 1);
        QVERIFY2(e.erreur.contains("a changé pendant sa lecture"), e.erreur.constData());
        QVERIFY(!e.erreur.contains("Lignes lues"));
    }

    // A named pipe given as the file is read to its end as it comes.
    void input_a_named_pipe()
    {
        QTemporaryDir racine;
        const QString tube = racine.filePath(u"tube.csv"_s), fichier = racine.filePath(u"clients.csv"_s);
        QVERIFY(faireNoeud(Noeud::Tube, tube).isEmpty());
        QVERIFY(ecrireTout(fichier, fichierAdresses(2)));
        // Its writer, a process of its own, opens it as the reader does.
        QProcess ecrivain;
        ecrivain.start(u"sh"_s, {u"-c"_s, u"cat \"$1\" > \"$2\""_s, u"sh"_s, fichier, tube});
        const Execution e = verifier({u"--verifier"_s, tube});
        QVERIFY(ecrivain.waitForFinished());
        QVERIFY2(e.code == 0, e.erreur.constData());
        QVERIFY2(e.erreur.contains("Lignes lues : 2\n"), e.erreur.constData());
    }
#endif

    // Inputs that are not what they seem and rows that are not what the
    // header says: each read right or refused, never taken for read.
    void inputs_data()
    {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QByteArray>("erreur"); // a part of standard error
        const QString texte = u"CP;Ville\n21000;Dijon\n"_s;
        const auto en = [&texte](QStringConverter::Encoding e, bool marque) {
            QStringEncoder encodeur(e, marque ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(encodeur.encode(texte));
        };
        const QByteArray refusUtf16 = "le fichier est en UTF-16, que la vérification ne lit pas";
        const QByteArray refusUtf32 = "le fichier est en UTF-32, que la vérification ne lit pas";
        QTest::newRow("utf16le_with_bom")
            << en(QStringConverter::Utf16LE, true) << QStringList() << 1 << QByteArray() << refusUtf16;
        QTest::newRow("utf16le_without_bom")
            << en(QStringConverter::Utf16LE, false) << QStringList() << 1 << QByteArray() << refusUtf16;
        QTest::newRow("utf16be_without_bom")
            << en(QStringConverter::Utf16BE, false) << QStringList() << 1 << QByteArray() << refusUtf16;
        QTest::newRow("utf32le_with_bom")
            << en(QStringConverter::Utf32LE, true) << QStringList() << 1 << QByteArray() << refusUtf32;
        QTest::newRow("utf32be_without_bom")
            << en(QStringConverter::Utf32BE, false) << QStringList() << 1 << QByteArray() << refusUtf32;
        QTest::newRow("utf16le_without_bom_given_columns")
            << en(QStringConverter::Utf16LE, false) << QStringList{u"--colonnes"_s, u"1,2"_s} << 1 << QByteArray()
            << refusUtf16;

        QTest::newRow("mac_line_ends") << "CP;Ville\r21000;Dijon\r27000;Evreuxx\r"_ba << QStringList() << 0
                                       << "CP;Ville;statut;proposition\r21000;Dijon;correct;\r"
                                          "27000;Evreuxx;commune hors code;27000 EVREUX\r"_ba
                                       << "Lignes lues : 2\n"_ba;
        QTest::newRow("mac_line_ends_given_columns")
            << "CP;Ville\r21000;Dijon\r"_ba << QStringList{u"--colonnes"_s, u"1,2"_s} << 0
            << "CP;Ville;statut;proposition\r21000;Dijon;correct;\r"_ba
            << "Lignes lues : 1\n"_ba;
        QTest::newRow("first_line_too_long_refused_before_writing")
            << "CP;Ville;" + QByteArray(2 << 20, 'x') + "\n21000;Dijon\n"
            << QStringList() << 1 << QByteArray() << "la première ligne dépasse"_ba;

        // statut always in the column after the header's last.
        QTest::newRow("short_row_padded")
            << "Nom;CP;Ville;Tel\nA;21000;Dijon\nB;21000;Dijon;0102\nC;21000;Dijon;0102;en trop\n"_ba << QStringList()
            << 0
            << "Nom;CP;Ville;Tel;statut;proposition\nA;21000;Dijon;;correct;\nB;21000;Dijon;0102;correct;\n"
               "C;21000;Dijon;0102;en trop;correct;\n"_ba
            << "  correct : 3\n"_ba;
        QTest::newRow("short_unreadable_row_padded")
            << "Nom;CP;Ville;Tel\nA;\"21000\"x;Dijon\n"_ba << QStringList() << 0
            << "Nom;CP;Ville;Tel;statut;proposition\nA;\"21000\"x;Dijon;;ligne illisible;\n"_ba
            << "  ligne illisible : 1\n"_ba;

        // Two stray quotes, rows 3 and 15: those two rows alone are unreadable.
        QByteArray egares = "Nom;CP;Ville\n", egaresLus = "Nom;CP;Ville;statut;proposition\n";
        for (int i = 1; i <= 16; ++i) {
            const QByteArray nom = i == 3 || i == 15 ? "\"Client " + QByteArray::number(i)
                                                     : "Client " + QByteArray::number(i);
            egares += nom + ";21000;Dijon\n";
            egaresLus += nom + ";21000;Dijon;" + (i == 3 || i == 15 ? "ligne illisible" : "correct") + ";\n";
        }
        QTest::newRow("stray_quotes") << egares << QStringList() << 0 << egaresLus << "  ligne illisible : 2\n"_ba;
        // A cell of a few lines is no stray quote.
        QTest::newRow("cell_of_two_lines") << "Nom;CP;Ville\n\"Dupont\nBât. B\";21000;Dijon\n"_ba << QStringList() << 0
                                           << "Nom;CP;Ville;statut;proposition\n\"Dupont\nBât. B\";21000;Dijon;"
                                              "correct;\n"_ba
                                           << "  correct : 1\n"_ba;

        // A UTF-8 file with one row of Windows-1252 among many: that row
        // alone read, and its proposition written, in Windows-1252.
        QByteArray melange = "Nom;CP;Ville\n", melangeLu = "Nom;CP;Ville;statut;proposition\n";
        for (int i = 0; i < 900; ++i) {
            const QByteArray ligne = i == 5 ? "Lefèvre \xE9;27000;\xC9"
                                              "couis"
                                            : "Lefèvre;27000;Écouis";
            melange += ligne + '\n';
            melangeLu += ligne + ";commune hors code;"
                + (i == 5 ? "27440 \xC9"
                            "COUIS"
                          : "27440 ÉCOUIS")
                + '\n';
        }
        QTest::newRow("utf8_file_with_a_windows1252_row")
            << melange << QStringList() << 0 << melangeLu
            << "  commune hors code : 900\n  code inconnu : 0\n  introuvable : 0\n  ligne illisible : 0\n"
               "Lignes lues en Windows-1252 dans un fichier en UTF-8 : 1\n"_ba;
        QByteArray ansi = "Nom;CP;Ville\nDur\xE9;27000;\xC9"
                          "couis\nMartin;27000;Écouis\nPetit;27000;Ecouis\n";
        QTest::newRow("windows1252_file_with_a_utf8_row")
            << ansi << QStringList() << 0
            << "Nom;CP;Ville;statut;proposition\nDur\xE9;27000;\xC9"
               "couis;commune hors code;27440 \xC9"
               "COUIS\n"
               "Martin;27000;Écouis;commune hors code;27440 ÉCOUIS\n"
               "Petit;27000;Ecouis;commune hors code;27440 \xC9"
               "COUIS\n"_ba
            << "Lignes lues en UTF-8 dans un fichier en Windows-1252 : 1\n"_ba;
        // An encoding given is the whole file's.
        QTest::newRow("windows1252_given")
            << "Nom;CP;Ville\nMartin;27000;Écouis\n"_ba << QStringList{u"--encodage"_s, u"windows-1252"_s} << 0
            << "Nom;CP;Ville;statut;proposition\nMartin;27000;Écouis;commune hors code;\n"_ba
            << "  commune hors code : 1\n"_ba;
    }
    void inputs()
    {
        QFETCH(QByteArray, entree);
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QByteArray, sortie);
        QFETCH(QByteArray, erreur);
        QTemporaryDir racine;
        const QString fichier = racine.filePath(u"clients.csv"_s);
        QVERIFY(ecrireTout(fichier, entree));
        // From a file, and from standard input.
        for (const QString &source : {fichier, u"-"_s}) {
            const Execution e = verifier(QStringList{u"--verifier"_s, source} + options, entree);
            QVERIFY2(e.code == code, e.erreur.constData());
            QCOMPARE(e.sortie, sortie);
            QVERIFY2(e.erreur.contains(erreur), e.erreur.constData());
        }
    }

#ifdef Q_OS_LINUX
    // The progress bar is drawn on a terminal that standard output does not
    // write to; on the terminal of the rows themselves, it is not.
    void progress_bar_data()
    {
        QTest::addColumn<bool>("sortieSurTerminal");
        QTest::addColumn<bool>("barre");
        QTest::newRow("output_to_a_file") << false << true;
        QTest::newRow("output_on_the_same_terminal") << true << false;
    }
    void progress_bar()
    {
        QFETCH(bool, sortieSurTerminal);
        QFETCH(bool, barre);
        QTemporaryDir racine;
        const QString fichier = racine.filePath(u"clients.csv"_s);
        QVERIFY(ecrireTout(fichier, fichierAdresses(700000))); // over the 16 MiB of the bar
        int maitre = -1, esclave = -1;
        QCOMPARE(::openpty(&maitre, &esclave, nullptr, nullptr, nullptr), 0);
        const QString terminal = QString::fromLocal8Bit(::ttyname(esclave));
        QProcess p;
        p.setStandardErrorFile(terminal);
        p.setStandardOutputFile(sortieSurTerminal ? terminal : racine.filePath(u"resultat.csv"_s));
        p.start(QStringLiteral(DRAVIN_CLI), {u"--base"_s, base, u"--verifier"_s, fichier});
        QVERIFY(p.waitForStarted());
        ::close(esclave);
        // The terminal read as it is written, so that the program never
        // waits on it; a bar looked for in each piece and the end of the last.
        static const QRegularExpression dessin(u"\r\\[[#.]+\\] +\\d+ %"_s);
        bool vue = false;
        QByteArray fin;
        char tampon[1 << 16];
        for (;;) {
            pollfd attente{maitre, POLLIN, 0};
            if (::poll(&attente, 1, 100) > 0) {
                const ssize_t n = ::read(maitre, tampon, sizeof tampon);
                if (n <= 0)
                    break;
                fin += QByteArray(tampon, n);
                vue = vue || dessin.match(QString::fromLatin1(fin)).hasMatch();
                fin = fin.right(80);
                continue;
            }
            if (p.state() == QProcess::NotRunning)
                break;
        }
        ::close(maitre);
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(vue, barre);
    }
#endif
};

QTEST_GUILESS_MAIN(TstLookupCliFiles)
#include "tst_lookup_cli_files.moc"
