// Both windows as a screen reader reads them on Linux, through AT-SPI: a
// reader of the accessibility bus in a process of its own walks the windows
// this test shows, and every control that takes the focus must have a name,
// the one Qt gives it in process.
#include "deadline_window.h"
#include "lookup_window.h"
#include "recorded_message_boxes.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Lu {
    QString role;
    QString nom;
    bool montre; // on screen: a hidden box is read too, as not showing
};

// The focusable objects under the window named `fenetre`, as the reader printed them.
QList<Lu> lus(const QByteArray &sortie, const QString &fenetre)
{
    QList<Lu> objets;
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (ligne.trimmed().isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(ligne).object();
        if (o.value("window"_L1).toString() == fenetre && o.value("focusable"_L1).toBool())
            objets.append(
                {o.value("role"_L1).toString(), o.value("name"_L1).toString(), o.value("showing"_L1).toBool()});
    }
    return objets;
}

// The names Qt gives, in process, the visible controls of `fenetre` that take the focus.
QStringList nomsEnProcessus(const QWidget &fenetre)
{
    QStringList noms;
    const QList<QWidget *> enfants = fenetre.findChildren<QWidget *>();
    for (const QWidget *w : enfants) {
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            noms.append(QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w))->text(QAccessible::Name));
    }
    noms.sort();
    return noms;
}

} // namespace

class TstScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void both_windows_named()
    {
        delai::CalculDelai calcul;
        calcul.setQuitter([] {});
        DialoguesVus dialogues;
        dravin::CodesPostaux codes(dialogues);
        codes.setQuitter([] {});
        calcul.show();
        codes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calcul));
        QVERIFY(QTest::qWaitForWindowExposed(&codes));

        // The reader asks, this process answers: the event loop runs meanwhile.
        // Debian's python3-gi serves Debian's own python3, which one earlier on the PATH may not see.
        QString python = QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(u"python3"_s);
        QVERIFY2(!python.isEmpty(), "no python3");
        QProcess lecteur;
        lecteur.setProgram(python);
        lecteur.setArguments({QStringLiteral(READ_ATSPI), QCoreApplication::applicationName()});
        QSignalSpy fini(&lecteur, &QProcess::finished);
        lecteur.start();
        QVERIFY2(fini.wait(120000), "the AT-SPI reader did not finish");
        const QByteArray erreurs = lecteur.readAllStandardError();
        QVERIFY2(lecteur.exitStatus() == QProcess::NormalExit && lecteur.exitCode() == 0, erreurs.constData());
        const QByteArray sortie = lecteur.readAllStandardOutput();
        if (qEnvironmentVariableIsSet("TALVANIE_ATSPI_DUMP"))
            qInfo().noquote() << sortie;

        for (const QWidget *fenetre : std::initializer_list<const QWidget *>{&calcul, &codes}) {
            const QList<Lu> objets = lus(sortie, fenetre->windowTitle());
            QVERIFY2(!objets.isEmpty(), qPrintable(u"no window "_s + fenetre->windowTitle() + u" read"_s));
            QStringList noms;
            for (const Lu &o : objets) {
                QVERIFY2(!o.nom.trimmed().isEmpty(), qPrintable(fenetre->windowTitle() + u": "_s + o.role));
                if (o.montre)
                    noms.append(o.nom);
            }
            noms.sort();
            QCOMPARE(noms, nomsEnProcessus(*fenetre));
        }
    }
};

int main(int argc, char *argv[])
{
    // Qt's bridge to the accessibility bus, whether or not a screen reader runs.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    TstScreenReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_reader.moc"
