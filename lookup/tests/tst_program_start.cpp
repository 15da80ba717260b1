#include "program_start.h"

#include <QCoreApplication>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<QByteArray>)

// A command-line program's start on Linux, without a QCoreApplication: the
// arguments and the folder it hands over are those QCoreApplication gives
// (the values below are what it gives for the same argv).
class TstProgramStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arguments_data()
    {
        QTest::addColumn<std::vector<QByteArray>>("argv"); // after the program's name
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << std::vector<QByteArray>{"--code", "75", "--triee"}
                               << QStringList{u"--code"_s, u"75"_s, u"--triee"_s};
        QTest::newRow("utf8") << std::vector<QByteArray>{"--commune=\xc3\xa9vry"} << QStringList{u"--commune=évry"_s};
        // Each byte that does not begin a character, or an unfinished one, as U+FFFD.
        QTest::newRow("not_utf8") << std::vector<QByteArray>{"\xe9vry",
                                                             "a\xff\xfe"
                                                             "b",
                                                             "\xe2\x82", "\xed\xa0\x80"}
                                  << QStringList{u"\uFFFDvry"_s, u"a\uFFFD\uFFFDb"_s, u"\uFFFD\uFFFD"_s,
                                                 u"\uFFFD\uFFFD\uFFFD"_s};
        QTest::newRow("empty") << std::vector<QByteArray>{"", "--code", ""}
                               << QStringList{QString(), u"--code"_s, QString()};
        // Qt's own option, taken out in its three forms; alone as the last
        // argument it stays.
        QTest::newRow("qml_debugger") << std::vector<QByteArray>{"-qmljsdebugger=port:1",
                                                                 "--code",
                                                                 "--qmljsdebugger=x",
                                                                 "75",
                                                                 "-qmljsdebugger",
                                                                 "a",
                                                                 "b",
                                                                 "-qmljsdebugger"}
                                      << QStringList{u"--code"_s, u"75"_s, u"b"_s, u"-qmljsdebugger"_s};
        QTest::newRow("near_qml_debugger")
            << std::vector<QByteArray>{"-qmljsdebuggerx", "qmljsdebugger=1", "---qmljsdebugger=1"}
            << QStringList{u"-qmljsdebuggerx"_s, u"qmljsdebugger=1"_s, u"---qmljsdebugger=1"_s};
    }
    void arguments()
    {
        QFETCH(std::vector<QByteArray>, argv);
        QFETCH(QStringList, arguments);
        QByteArray nom = "dravin-cli";
        std::vector<char *> pointeurs{nom.data()};
        for (QByteArray &a : argv)
            pointeurs.push_back(a.data());
        pointeurs.push_back(nullptr);
        QStringList lus;
        QString dossier;
        const int code = talvanie::demarrer(int(pointeurs.size() - 1), pointeurs.data(),
                                            [&](const QStringList &a, const QString &d) {
                                                lus = a;
                                                dossier = d;
                                                return 3;
                                            });
        QCOMPARE(code, 3);
        QCOMPARE(lus, arguments);
        // The folder of the running program's file, whatever argv[0] says.
        QCOMPARE(dossier, QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(TstProgramStart)
#include "tst_program_start.moc"
