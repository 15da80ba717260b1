// Both windows under Orca, GNOME's screen reader, as a blind user meets them:
// an X server and an Orca of the test's own, on the D-Bus session that
// dbus-run-session gives the test; each window started as its program, the
// keys pressed through the X server (xdotool), and what Orca said read from
// its debug log once it has stopped (it writes the log in blocks). Between
// two steps F12, which neither window heeds and Orca says, marks where the
// next step's speech begins.
#include "base_builder.h"
#include "base_fixture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Orca's words for the key pressed between two steps.
const QString marque = u"F12 "_s;
// Time given to the window and to Orca after each step: Orca's log cannot be
// read before it stops, so the test cannot wait for what it says.
constexpr int repos = 1500;

// What Orca said, in order, from its debug log: "SPEECH OUTPUT: 'tab ' {...}".
QStringList ditsDuJournal(const QString &journal)
{
    static const QRegularExpression parole(u"SPEECH OUTPUT: '(.*)' ?\\{[^}]*\\}$"_s);
    QStringList dits;
    for (const QString &ligne : journal.split(u'\n')) {
        const QRegularExpressionMatch m = parole.match(ligne);
        if (m.hasMatch())
            dits.append(m.captured(1));
    }
    return dits;
}

// The speech of each step, the marks taken out.
QList<QStringList> parEtape(const QStringList &dits)
{
    QList<QStringList> etapes{{}};
    for (const QString &dit : dits) {
        if (dit == marque)
            etapes.append(QStringList());
        else
            etapes.last().append(dit);
    }
    return etapes;
}

// A user's step: xdotool's commands, in turn.
using Etape = QList<QStringList>;

QStringList touches(const QStringList &noms) { return QStringList{u"key"_s, u"--delay"_s, u"100"_s} + noms; }
QStringList taper(const QString &texte) { return {u"type"_s, u"--delay"_s, u"60"_s, texte}; }

} // namespace

class TstOrca : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    QProcess m_xvfb;
    QString m_ecran; // the X server's display, ":12"
    QString m_orca, m_xdotool;

    // Every program's: this X server, and a home in the test's folder, so
    // that Orca, its speech server and the windows write nothing of the
    // user's.
    QProcessEnvironment environnement() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, m_ecran);
        env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        env.remove(u"QT_QPA_PLATFORM"_s);
        const QString maison = m_dossier.filePath(u"maison"_s);
        env.insert(u"HOME"_s, maison);
        env.insert(u"XDG_CONFIG_HOME"_s, maison + u"/.config"_s);
        env.insert(u"XDG_CACHE_HOME"_s, maison + u"/.cache"_s);
        env.insert(u"XDG_DATA_HOME"_s, maison + u"/.local/share"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, m_dossier.filePath(u"execution"_s));
        env.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);
        return env;
    }

    // Keys pressed and text typed as on a keyboard: xdotool's arguments.
    bool clavier(const QStringList &arguments)
    {
        QProcess x;
        x.setProcessEnvironment(environnement());
        x.start(m_xdotool, arguments);
        return x.waitForFinished(30000) && x.exitStatus() == QProcess::NormalExit && x.exitCode() == 0;
    }

    bool appuyer(const QStringList &arguments)
    {
        if (!clavier(arguments))
            return false;
        QTest::qWait(repos);
        return true;
    }

    // Orca started, and listening to the applications' events.
    bool demarrerOrca(QProcess &orca, const QString &journal)
    {
        const QString preferences = m_dossier.filePath(u"orca-preferences"_s);
        QDir().mkpath(preferences);
        orca.setProcessEnvironment(environnement());
        orca.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        orca.setStandardOutputFile(QProcess::nullDevice());
        orca.start(m_orca, {u"--debug-file"_s, journal, u"-u"_s, preferences});
        if (!orca.waitForStarted(10000))
            return false;
        // Its listeners are on the accessibility bus's registry once it has started.
        const QDeadlineTimer delai(60000);
        while (!delai.hasExpired() && orca.state() == QProcess::Running) {
            QDBusInterface bus(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, QDBusConnection::sessionBus());
            const QDBusReply<QString> adresse = bus.call(u"GetAddress"_s);
            if (adresse.isValid()) {
                QDBusConnection accessibilite = QDBusConnection::connectToBus(adresse.value(), u"a11y"_s);
                const QDBusMessage reponse = accessibilite.call(
                    QDBusMessage::createMethodCall(u"org.a11y.atspi.Registry"_s, u"/org/a11y/atspi/registry"_s,
                                                   u"org.a11y.atspi.Registry"_s, u"GetRegisteredEvents"_s));
                QDBusConnection::disconnectFromBus(u"a11y"_s);
                if (reponse.type() == QDBusMessage::ReplyMessage && !reponse.arguments().isEmpty()) {
                    const QDBusArgument evenements = reponse.arguments().constFirst().value<QDBusArgument>();
                    int nombre = 0;
                    evenements.beginArray();
                    while (!evenements.atEnd()) {
                        QString source, evenement;
                        evenements.beginStructure();
                        evenements >> source >> evenement;
                        evenements.endStructure();
                        ++nombre;
                    }
                    evenements.endArray();
                    if (nombre > 0)
                        return true;
                }
            }
            QTest::qWait(200);
        }
        return false;
    }

    // Orca stopped as a user stops it, and what it said.
    QList<QStringList> arreterOrca(QProcess &orca, const QString &journal)
    {
        orca.terminate();
        if (!orca.waitForFinished(30000)) {
            orca.kill();
            orca.waitForFinished();
            qWarning("Orca ne s'est pas arrêté");
            return {};
        }
        QFile f(journal);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> etapes = parEtape(ditsDuJournal(QString::fromUtf8(f.readAll())));
        // What each step heard, for the log of a run that fails.
        for (qsizetype i = 0; i < etapes.size(); ++i)
            qInfo().noquote() << u"étape %1 : %2"_s.arg(i).arg(etapes.at(i).join(u" | "_s));
        return etapes;
    }

    // The program's window given the keyboard, as a click on it would.
    bool focaliser(const QProcess &fenetre)
    {
        QProcess recherche;
        recherche.setProcessEnvironment(environnement());
        recherche.start(
            m_xdotool,
            {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(fenetre.processId())});
        if (!recherche.waitForFinished(30000) || recherche.exitCode() != 0)
            return false;
        const QString id = QString::fromLatin1(recherche.readAllStandardOutput()).split(u'\n').value(0).trimmed();
        return !id.isEmpty() && appuyer({u"windowfocus"_s, u"--sync"_s, id});
    }

    // Under an Orca of its own, the window started as its program and given
    // the keyboard, each step played and followed by the mark, then the
    // window closed by the key `fermeture` (it must end with status 0): what
    // Orca said at each step, from the window's first words on. Nothing when
    // a step could not be played, said why.
    std::optional<QList<QStringList>> ecouter(QProcess &fenetre, const QString &chemin, const QList<Etape> &etapes,
                                              const QString &fermeture, const QString &journal)
    {
        QProcess orca;
        if (!demarrerOrca(orca, journal)) {
            qWarning("Orca n'a pas démarré");
            return std::nullopt;
        }
        fenetre.setProcessChannelMode(QProcess::ForwardedChannels);
        fenetre.start(chemin, QStringList());
        bool joue = fenetre.waitForStarted(10000) && focaliser(fenetre);
        for (const Etape &etape : etapes) {
            for (const QStringList &commande : etape)
                joue = joue && appuyer(commande);
            joue = joue && appuyer({u"key"_s, u"F12"_s});
        }
        joue = joue && clavier({u"key"_s, fermeture});
        const bool ferme = fenetre.waitForFinished(30000) && fenetre.exitStatus() == QProcess::NormalExit
            && fenetre.exitCode() == 0;
        if (!ferme) {
            qWarning("la fenêtre ne s'est pas fermée par %s", qPrintable(fermeture));
            fenetre.kill();
            fenetre.waitForFinished();
        }
        QList<QStringList> dits = arreterOrca(orca, journal);
        if (!joue || !ferme)
            return std::nullopt;
        return dits;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed by scripts/setup with the rest: missing, the test fails
        // rather than pass without having heard anything.
        m_orca = QStandardPaths::findExecutable(u"orca"_s);
        m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        QVERIFY2(!m_orca.isEmpty(), "Orca n'est pas installé (paquet orca ; scripts/setup l'installe)");
        QVERIFY2(!m_xdotool.isEmpty(), "xdotool n'est pas installé (scripts/setup l'installe)");
        QVERIFY2(!xvfb.isEmpty(), "Xvfb n'est pas installé (paquet xvfb ; scripts/setup l'installe)");
        QVERIFY2(!QDBusConnection::sessionBus().baseService().isEmpty(), "pas de session D-Bus (dbus-run-session)");
        QVERIFY(m_dossier.isValid());
        QVERIFY(QDir().mkpath(m_dossier.filePath(u"maison"_s)));
        QVERIFY(QDir().mkpath(m_dossier.filePath(u"execution"_s)));
        QVERIFY(QFile::setPermissions(m_dossier.filePath(u"execution"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // An X server of the test's own: no other test's window takes the keyboard.
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.start(xvfb,
                     {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s, u"-nolisten"_s, u"tcp"_s});
        QVERIFY(m_xvfb.waitForStarted(10000));
        while (!m_xvfb.canReadLine() && m_xvfb.waitForReadyRead(30000)) {}
        const QByteArray numero = m_xvfb.readLine().trimmed();
        QVERIFY2(!numero.isEmpty(), "Xvfb n'a pas donné son écran");
        m_ecran = u':' + QString::fromLatin1(numero);

        // The accessibility bus, started by the D-Bus session when Orca first
        // asks for it, is for this X server, its socket in the test's folder:
        // another session's bus on the same display would have the same
        // socket's name.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QDBusMessage activation = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                                 u"org.freedesktop.DBus"_s,
                                                                 u"UpdateActivationEnvironment"_s);
        const QProcessEnvironment env = environnement();
        QMap<QString, QString> variables;
        for (const QString &nom : {u"DISPLAY"_s, u"XDG_RUNTIME_DIR"_s, u"HOME"_s, u"GSETTINGS_BACKEND"_s})
            variables.insert(nom, env.value(nom));
        activation << QVariant::fromValue(variables);
        const QDBusMessage reponse = QDBusConnection::sessionBus().call(activation);
        QVERIFY2(reponse.type() == QDBusMessage::ReplyMessage, qPrintable(reponse.errorMessage()));
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(10000);
    }

    // The start date read whole, a date refused and why, the end date and
    // its wording once computed; the focus where the user left it.
    void delai_heard()
    {
        QProcess delai;
        delai.setProcessEnvironment(environnement());
        const QDate avant = QDate::currentDate();
        const std::optional<QList<QStringList>> lu = ecouter(
            delai, QStringLiteral(DELAI_PROGRAM),
            {
                {touches({u"Tab"_s})},                         // 0: from the detail list to the start date
                {taper(u"31/02/2025"_s), touches({u"Tab"_s})}, // 1: a date that is not one
                // 2: a date, Enter to the computation's button, Space
                {touches({u"ctrl+a"_s}), taper(u"24/12/2003"_s), touches({u"Return"_s}), touches({u"space"_s})},
            },
            u"Escape"_s, m_dossier.filePath(u"orca-delai.log"_s));
        const QDate apres = QDate::currentDate();
        QVERIFY(lu);
        const QList<QStringList> &etapes = *lu;
        QCOMPARE(etapes.size(), 4);

        const QStringList &debut = etapes.at(0);
        const QString entiere = avant.toString(u"dd/MM/yyyy"_s) + u" selected."_s;
        const QString entiereApres = apres.toString(u"dd/MM/yyyy"_s) + u" selected."_s;
        QVERIFY2(debut.contains(u"Date de début text."_s), qPrintable(debut.join(u" | "_s)));
        QVERIFY2(debut.contains(entiere) || debut.contains(entiereApres), qPrintable(debut.join(u" | "_s)));

        const QStringList &refus = etapes.at(1);
        QCOMPARE(refus.value(refus.size() - 1), u"notification Ce n'est pas une date : 31/02/2025."_s);
        // Tab did not move on: Orca never said the next control.
        QVERIFY2(!refus.contains(u"Quitter push button."_s), qPrintable(refus.join(u" | "_s)));

        const QStringList &calcul = etapes.at(2);
        QVERIFY2(calcul.contains(u"Lancer le calcul push button."_s), qPrintable(calcul.join(u" | "_s)));
        QCOMPARE(calcul.value(calcul.size() - 1),
                 u"notification Date de fin : 31/12/2003, mercredi 31 décembre 2003."_s);
    }

    // A search's count and first line, the department of the line the arrow
    // key reaches, the nearest names offered for a slip; the focus left in
    // the box or the list.
    void dravin_heard()
    {
        // A host whose tools bar holds this dravin, beside the fixture's base.
        const QString hote = m_dossier.filePath(u"talvanie"_s);
        const QString outils = hote + u"/outils"_s;
        const QString reglages = m_dossier.filePath(u"reglages"_s);
        QVERIFY(QDir().mkpath(outils) && QDir().mkpath(reglages));
        const auto base = dravin::ecrireBase(outils + u"/dravin.mdb"_s, communesFixture(), departementsFixture());
        QVERIFY2(base, qPrintable(base ? QString() : base.erreur().message));
        const QString programmeCopie = outils + u"/dravin"_s;
        QVERIFY(QFile::copy(QStringLiteral(DRAVIN_PROGRAM), programmeCopie));
        QFile ini(reglages + u"/TALVANIE.ini"_s);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            u"[BASE]\nAPPLICATION=%1\n[TOOLS]\nCOMMANDE1=dravin\nCHEMIN1=outils/\nNOMBRE=1\n"_s.arg(hote).toUtf8());
        ini.close();

        QProcess dravin;
        QProcessEnvironment env = environnement();
        env.insert(u"XDG_CONFIG_HOME"_s, reglages);
        dravin.setProcessEnvironment(env);
        dravin.setWorkingDirectory(hote);
        const QStringList tab(5, u"Tab"_s);
        const QStringList retour(4, u"shift+Tab"_s);
        const std::optional<QList<QStringList>> lu = ecouter(
            dravin, programmeCopie,
            {
                {},                                       // 0: the window as it opens, the focus in the code box
                {taper(u"75"_s), touches({u"Return"_s})}, // 1: a code, Enter
                {touches(tab), touches({u"Down"_s})},     // 2: to the list, its second line
                {touches(retour), taper(u"etrettat"_s), touches({u"Return"_s})}, // 3: a slip
            },
            u"alt+q"_s, m_dossier.filePath(u"orca-dravin.log"_s));
        QVERIFY(lu);
        const QList<QStringList> &etapes = *lu;
        QCOMPARE(etapes.size(), 5);

        QVERIFY2(etapes.at(0).contains(u"Code postal text."_s), qPrintable(etapes.at(0).join(u" | "_s)));

        const QStringList &code = etapes.at(1);
        QCOMPARE(code.value(code.size() - 1), u"notification 3 communes ; 75001 PARIS 1ER ARRONDISSEMENT."_s);

        const QStringList &liste = etapes.at(2);
        QVERIFY2(liste.contains(u"Communes trouvées."_s), qPrintable(liste.join(u" | "_s)));
        QVERIFY(liste.size() >= 2);
        QCOMPARE(liste.at(liste.size() - 2), u"75016 PARIS 16E ARRONDISSEMENT."_s);
        QCOMPARE(liste.last(), u"75, PARIS, préfecture PARIS."_s);

        const QStringList &proches = etapes.at(3);
        QVERIFY2(proches.contains(u"Commune text."_s), qPrintable(proches.join(u" | "_s)));
        QCOMPARE(proches.value(proches.size() - 1),
                 u"notification 1 nom proche ; Aucune commune de ce nom. Noms proches : cliquez sur "
                 u"une ligne pour son département ; 76790 ÉTRETAT."_s);
    }
};

QTEST_GUILESS_MAIN(TstOrca)
#include "tst_orca.moc"
