#include <QTemporaryDir>
#include <QTest>

#include "master_ini.h"

using namespace Qt::StringLiterals;
using namespace dravin;

Q_DECLARE_METATYPE(std::optional<QString>)

class TstMasterIni : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dossier;

    QString ecrireFichier(const QByteArray &contenu)
    {
        const QString chemin = m_dossier.filePath(u"master.ini"_s);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size())
            qFatal("cannot write the fixture");
        return chemin;
    }

private Q_SLOTS:
    void valeur_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<std::optional<QString>>("attendu");
        const std::optional<QString> absente;
        const auto v = [](const QString &s) { return std::optional<QString>(s); };

        QTest::newRow("plain") << QByteArray("[TOOLS]\nCOMMANDE1=calc.exe\n") << u"TOOLS"_s << u"COMMANDE1"_s
                               << v(u"calc.exe"_s);
        QTest::newRow("names ignore case")
            << QByteArray("[tools]\ncommande1=calc.exe\n") << u"TOOLS"_s << u"Commande1"_s << v(u"calc.exe"_s);
        QTest::newRow("accented names ignore case")
            << QByteArray("[\xc9T\xc9]\nCL\xc9=1\n") << u"été"_s << u"clé"_s << v(u"1"_s);
        QTest::newRow("value keeps its case") << QByteArray("[T]\nK=DrAvIn\n") << u"t"_s << u"k"_s << v(u"DrAvIn"_s);
        QTest::newRow("blanks trimmed") << QByteArray("  [ TOOLS ]  \n\t COMMANDE1 \t=  calc exe \t \n") << u"TOOLS"_s
                                        << u"COMMANDE1"_s << v(u"calc exe"_s);
        QTest::newRow("first key wins") << QByteArray("[T]\nK=un\nK=deux\n") << u"T"_s << u"K"_s << v(u"un"_s);
        QTest::newRow("first empty key wins") << QByteArray("[T]\nK=\nK=deux\n") << u"T"_s << u"K"_s << v(QString());
        QTest::newRow("first section wins")
            << QByteArray("[T]\nA=1\n[U]\nK=u\n[t]\nK=2\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("key of another section") << QByteArray("[U]\nK=u\n[T]\nA=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("key before any section") << QByteArray("K=0\n[T]\nA=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("absent section") << QByteArray("[U]\nK=1\n") << u"T"_s << u"K"_s << absente;
        QTest::newRow("empty file") << QByteArray() << u"T"_s << u"K"_s << absente;
        QTest::newRow("double quotes removed")
            << QByteArray("[T]\nK=  \" a b \"  \n") << u"T"_s << u"K"_s << v(u" a b "_s);
        QTest::newRow("single quotes removed") << QByteArray("[T]\nK='x'\n") << u"T"_s << u"K"_s << v(u"x"_s);
        QTest::newRow("only one pair removed") << QByteArray("[T]\nK=\"\"x\"\"\n") << u"T"_s << u"K"_s << v(u"\"x\""_s);
        QTest::newRow("mixed quotes kept") << QByteArray("[T]\nK=\"x'\n") << u"T"_s << u"K"_s << v(u"\"x'"_s);
        QTest::newRow("lone quote kept") << QByteArray("[T]\nK=\"\n") << u"T"_s << u"K"_s << v(u"\""_s);
        QTest::newRow("comment line ignored")
            << QByteArray("[T]\n;K=commentaire\nK=vrai\n") << u"T"_s << u"K"_s << v(u"vrai"_s);
        QTest::newRow("commented section ignored")
            << QByteArray(";[T]\nK=1\n[T]\nK=2\n") << u"T"_s << u"K"_s << v(u"2"_s);
        QTest::newRow("second equals sign kept") << QByteArray("[T]\nK=a=b\n") << u"T"_s << u"K"_s << v(u"a=b"_s);
        QTest::newRow("line without equals") << QByteArray("[T]\nK\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        QTest::newRow("CR LF") << QByteArray("[T]\r\nK=v\r\nL=w\r\n") << u"T"_s << u"K"_s << v(u"v"_s);
        QTest::newRow("CR alone") << QByteArray("[T]\rK=v\r") << u"T"_s << u"K"_s << v(u"v"_s);
        QTest::newRow("no final line end") << QByteArray("[T]\nK=fin") << u"T"_s << u"K"_s << v(u"fin"_s);
        QTest::newRow("unclosed bracket is no section")
            << QByteArray("[T]\n[U\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        QTest::newRow("unclosed bracket at end") << QByteArray("[T") << u"T"_s << u"K"_s << absente;
        QTest::newRow("text after the bracket") << QByteArray("[T] ; outils\nK=1\n") << u"T"_s << u"K"_s << v(u"1"_s);
        QTest::newRow("NUL ends the value") << QByteArray("[T]\nK=ab\0cd\n", 12) << u"T"_s << u"K"_s << v(u"ab"_s);
        QTest::newRow("end-of-file mark is a blank") << QByteArray("[T]\nK=v\x1a\n") << u"T"_s << u"K"_s << v(u"v"_s);
        QTest::newRow("Windows-1252") << QByteArray("[T]\nK=\xe9t\xe9 \x80 \x9c \x81\n") << u"T"_s << u"K"_s
                                      << v(u"été € œ \u0081"_s);
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf[T]\nK=\xc3\xa9t\xc3\xa9 \xe2\x82\xac\n") << u"T"_s
                                        << u"K"_s << v(u"été €"_s);
        QTest::newRow("UTF-8 without BOM read as 1252")
            << QByteArray("[T]\nK=\xc3\xa9\n") << u"T"_s << u"K"_s << v(u"Ã©"_s);
    }
    void valeur()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(std::optional<QString>, attendu);
        QCOMPARE(valeurIni(contenu, section, cle), attendu);
    }

    void depuis1252Tout()
    {
        // Every byte has its character, and the upper half outside 0x80-0x9F is Latin-1.
        QByteArray tous;
        for (int b = 0; b < 256; ++b)
            tous.append(char(b));
        const QString t = depuis1252(tous);
        QCOMPARE(t.size(), 256);
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80 || b >= 0xA0)
                QCOMPARE(t.at(b).unicode(), char16_t(b));
        }
        QCOMPARE(t.at(0x8A), u'Š');
        QCOMPARE(t.at(0x9F), u'Ÿ');
    }

    void sreadiniLongueur_data()
    {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("attendu");
        QTest::newRow("998") << 998 << 998;
        QTest::newRow("999") << 999 << 999;
        QTest::newRow("1000") << 1000 << 999;
        QTest::newRow("1200") << 1200 << 999;
    }
    void sreadiniLongueur()
    {
        QFETCH(int, longueur);
        QFETCH(int, attendu);
        QByteArray valeur;
        for (int i = 0; i < longueur; ++i)
            valeur.append(char('a' + i % 26));
        const QString chemin = ecrireFichier("[TOOLS]\nCOMMANDE1=" + valeur + "\n");
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin), QString::fromLatin1(valeur.first(attendu)));
    }

    void sreadiniSansFichier_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::newRow("absent file") << m_dossier.filePath(u"absent.ini"_s);
        QTest::newRow("folder") << m_dossier.path();
        QTest::newRow("empty path") << QString();
        QTest::newRow("a device") << u"/dev/zero"_s;
    }
    void sreadiniSansFichier()
    {
        QFETCH(QString, chemin);
        QCOMPARE(sreadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin), QString());
        QCOMPARE(ireadini(u"TOOLS"_s, u"COMMANDE1"_s, chemin, 7), 7);
    }

    void entier_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<qint32>("attendu");
        QTest::newRow("decimal") << u"12"_s << 12;
        QTest::newRow("leading digits") << u"12abc"_s << 12;
        QTest::newRow("no digit") << u"abc"_s << 0;
        QTest::newRow("plus") << u"+5"_s << 5;
        QTest::newRow("minus") << u"-5"_s << -5;
        QTest::newRow("sign alone") << u"-"_s << 0;
        QTest::newRow("two signs") << u"--5"_s << 0;
        QTest::newRow("leading controls skipped") << u"\t\u0001 42"_s << 42;
        QTest::newRow("hex") << u"0x1F"_s << 31;
        QTest::newRow("negative hex") << u"-0xff"_s << -255;
        QTest::newRow("upper X is no prefix") << u"0X1F"_s << 0;
        QTest::newRow("octal") << u"0o17"_s << 15;
        QTest::newRow("binary") << u"0b101"_s << 5;
        QTest::newRow("prefix without digits") << u"0x"_s << 0;
        QTest::newRow("leading zero decimal") << u"012"_s << 12;
        QTest::newRow("decimal comma stops") << u"1,5"_s << 1;
        QTest::newRow("max") << u"2147483647"_s << 2147483647;
        QTest::newRow("max + 1 wraps") << u"2147483648"_s << qint32(-2147483647 - 1);
        QTest::newRow("2^32 - 1 wraps") << u"4294967295"_s << -1;
        QTest::newRow("2^32 + 1 wraps") << u"4294967297"_s << 1;
        QTest::newRow("digit 30 ignored") << (QString(28, u'0') + u"12"_s) << 1;
        QTest::newRow("fullwidth digit is no digit") << u"\uFF11"_s << 0;
    }
    void entier()
    {
        QFETCH(QString, valeur);
        QFETCH(qint32, attendu);
        QCOMPARE(entierProfil(valeur), attendu);
    }

    void ireadiniFichier_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<qint32>("attendu");
        QTest::newRow("present") << QByteArray("[T]\nN=12\n") << 12;
        QTest::newRow("quoted") << QByteArray("[T]\nN=\"12\"\n") << 12;
        QTest::newRow("empty gives default") << QByteArray("[T]\nN=\n") << 5;
        QTest::newRow("absent gives default") << QByteArray("[T]\nM=1\n") << 5;
        QTest::newRow("text gives 0") << QByteArray("[T]\nN=abc\n") << 0;
    }
    void ireadiniFichier()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(qint32, attendu);
        QCOMPARE(ireadini(u"T"_s, u"N"_s, ecrireFichier(contenu), 5), attendu);
    }

    void liremasterBranches_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("defaut");
        QTest::addColumn<QVariant>("attendu"); // QString or qint32
        QTest::newRow("text default, key absent") << QByteArray("[T]\n") << QString() << QVariant(QString());
        QTest::newRow("text default, key present") << QByteArray("[T]\nK=calc\n") << QString() << QVariant(u"calc"_s);
        QTest::newRow("text default, key empty") << QByteArray("[T]\nK=\n") << u"rien"_s << QVariant(u"rien"_s);
        QTest::newRow("numeric text default 5, absent") << QByteArray("[T]\n") << u"5"_s << QVariant(qint32(5));
        QTest::newRow("numeric text default, present 12")
            << QByteArray("[T]\nK=12\n") << u"5"_s << QVariant(qint32(12));
        QTest::newRow("numeric text default, not a number")
            << QByteArray("[T]\nK=abc\n") << u"5"_s << QVariant(qint32(0));
        QTest::newRow("French decimal default rounds to even")
            << QByteArray("[T]\n") << u" 2,5 "_s << QVariant(qint32(2));
        QTest::newRow("negative default") << QByteArray("[T]\n") << u"-3"_s << QVariant(qint32(-3));
        QTest::newRow("point is no French decimal") << QByteArray("[T]\n") << u"2.5"_s << QVariant(u"2.5"_s);
        // Narrower than what the postal-code box takes for a number.
        QTest::newRow("exponent default stays text") << QByteArray("[T]\n") << u"1e3"_s << QVariant(u"1e3"_s);
        QTest::newRow("group separator default stays text")
            << QByteArray("[T]\n") << u"1 000"_s << QVariant(u"1 000"_s);
        QTest::newRow("default beyond 32 bits stays text")
            << QByteArray("[T]\n") << u"99999999999"_s << QVariant(u"99999999999"_s);
    }
    void liremasterBranches()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, defaut);
        QFETCH(QVariant, attendu);
        const ValeurMaster v = liremaster(u"T"_s, u"K"_s, defaut, ecrireFichier(contenu));
        if (attendu.typeId() == QMetaType::Int) {
            QVERIFY(std::holds_alternative<qint32>(v));
            QCOMPARE(std::get<qint32>(v), attendu.toInt());
        } else {
            QVERIFY(std::holds_alternative<QString>(v));
            QCOMPARE(std::get<QString>(v), attendu.toString());
        }
    }

    void liremasterNumerique()
    {
        const QString chemin = ecrireFichier("[T]\nK=12\n");
        QCOMPARE(liremaster(u"T"_s, u"K"_s, 5, chemin), 12);
        QCOMPARE(liremaster(u"T"_s, u"absente"_s, 5, chemin), 5);
    }

    void valeurHoteCas_data()
    {
        QTest::addColumn<QString>("magasin"); // the store's COMMANDE3, or "-" when absent
        QTest::addColumn<QByteArray>("master");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("store hides master.ini")
            << u"CALC.EXE"_s << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << u"CALC.EXE"_s;
        QTest::newRow("master.ini when the store lacks it")
            << u"-"_s << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << u"autre.exe"_s;
        QTest::newRow("neither") << u"-"_s << QByteArray("[TOOLS]\n") << QString();
        QTest::newRow("empty store value hides master.ini")
            << QString() << QByteArray("[TOOLS]\nCOMMANDE3=autre.exe\n") << QString();
    }
    void valeurHoteCas()
    {
        QFETCH(QString, magasin);
        QFETCH(QByteArray, master);
        QFETCH(QString, attendu);
        MagasinMemoire m;
        if (magasin != u"-"_s)
            QVERIFY(m.ecrire(u"TALVANIE"_s, u"TOOLS"_s, u"COMMANDE3"_s, magasin).isEmpty());
        const LectureReglage lu = valeurHote(m, ecrireFichier(master), u"TOOLS"_s, u"COMMANDE3"_s);
        QVERIFY(lu.ok());
        QCOMPARE(lu.valeur, attendu);
    }

    void valeurHoteLitMasterAChaqueFois()
    {
        MagasinMemoire m;
        const QString chemin = ecrireFichier("[TOOLS]\nCOMMANDE1=un\n");
        QCOMPARE(valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE1"_s).valeur, u"un"_s);
        ecrireFichier("[TOOLS]\nCOMMANDE1=deux\n");
        QCOMPARE(valeurHote(m, chemin, u"TOOLS"_s, u"COMMANDE1"_s).valeur, u"deux"_s);
    }

    void fichiersHostiles_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("attendu");
        QByteArray binaire;
        quint32 x = 12345;
        for (int i = 0; i < 1 << 20; ++i) {
            x = x * 1664525u + 1013904223u;
            binaire.append(char(x >> 24));
        }
        QTest::newRow("binary bytes") << binaire << QString();
        QTest::newRow("binary then the key") << (binaire + "\n[T]\nK=v\n") << u"v"_s;
        const QByteArray longue(10 * 1024 * 1024, 'x');
        QTest::newRow("10 MB line") << longue << QString();
        QTest::newRow("10 MB value") << ("[T]\nK=" + longue) << QString(999, u'x');
        QTest::newRow("10 MB section name") << ("[" + longue + "]\nK=1\n[T]\nK=2") << u"2"_s;
        QTest::newRow("10 MB unclosed bracket") << ("[T]\n[" + longue + "\nK=3") << u"3"_s;
        QTest::newRow("10 MB key name") << ("[T]\n" + longue + "=1\nK=4") << u"4"_s;
        QTest::newRow("a million line ends") << (QByteArray(1'000'000, '\n') + "[T]\r\nK=5") << u"5"_s;
        QTest::newRow("a million sections") << (QByteArray("[T]\n").repeated(1'000'000) + "K=6") << QString();
        QTest::newRow("only NULs") << QByteArray(100'000, '\0') << QString();
        QTest::newRow("BOM alone") << QByteArray("\xef\xbb\xbf") << QString();
        QTest::newRow("bad UTF-8 after BOM")
            << QByteArray("\xef\xbb\xbf[T]\nK=\xff\xfe\xc3\n") << u"\uFFFD\uFFFD\uFFFD"_s;
    }
    void fichiersHostiles()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, attendu);
        QCOMPARE(sreadini(u"T"_s, u"K"_s, ecrireFichier(contenu)), attendu);
    }
};

QTEST_GUILESS_MAIN(TstMasterIni)
#include "tst_master_ini.moc"
