/*
 * Checks how the host's folder is worked out from one stored setting, APPLICATION in section BASE
 * of TALVANIE. Two readings, lectureDemarrage and lectureInstallation, derive paths from a
 * settings store and a separator, and are compared with the expected text; dossierHoteUtilisable
 * also takes the file system and must find the folder there. The data rows fill an in-memory store
 * afresh, so no row depends on another. A store whose reads fail then shows that these three
 * functions pass the store's own error on instead of falling back to a default.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "host_folder.h"

using namespace Qt::StringLiterals;
using namespace dravin;

// QTest finds the type of a column through Qt's meta-type system, so this type has to be known to
// it before addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<QString>)

class TstHostFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two readings part when APPLICATION is absent. With the program in /opt/outils, the
    // startup reading takes that folder, giving /opt/outils/ and /opt/outils/master.ini, while the
    // installation reading gives the bare separator. When the setting has a value, both give the
    // same folder, ended by one separator.
    void reads_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<std::optional<QString>>("application"); // the store's APPLICATION, if it holds one
        QTest::addColumn<QString>("dossierProgramme");
        QTest::addColumn<QString>("mhote");
        QTest::addColumn<QString>("mmasterini");
        QTest::addColumn<QString>("installation");
        const std::optional<QString> absent;
        QTest::newRow("absent_program_in_/opt/outils")
            << QChar(u'/') << absent << u"/opt/outils"_s << u"/opt/outils/"_s << u"/opt/outils/master.ini"_s << u"/"_s;
        QTest::newRow("set_without_separator")
            << QChar(u'/') << std::optional(u"/srv/talvanie"_s) << u"/opt"_s << u"/srv/talvanie/"_s
            << u"/srv/talvanie/master.ini"_s << u"/srv/talvanie/"_s;
        QTest::newRow("set_with_separator")
            << QChar(u'/') << std::optional(u"/srv/talvanie/"_s) << u"/opt"_s << u"/srv/talvanie/"_s
            << u"/srv/talvanie/master.ini"_s << u"/srv/talvanie/"_s;
        // Held empty is not the same as absent: the program's folder is not taken. mhote stays
        // empty, with no separator added, yet the path of master.ini still gets one and becomes
        // /master.ini.
        QTest::newRow("present_and_empty")
            << QChar(u'/') << std::optional(QString()) << u"/opt"_s << QString() << u"/master.ini"_s << u"/"_s;
        // A folder that is itself the separator already ends in it, so "/" stays "/" and is not
        // doubled.
        QTest::newRow("absent_program_at_the_root")
            << QChar(u'/') << absent << u"/"_s << u"/"_s << u"/master.ini"_s << u"/"_s;
        QTest::newRow("relative_setting_kept")
            << QChar(u'/') << std::optional(u"hote"_s) << u"/opt"_s << u"hote/"_s << u"hote/master.ini"_s << u"hote/"_s;
        // The separator is an argument and not the platform's own, so the Windows forms can be
        // checked on any platform.
        QTest::newRow("windows_absent_program_in_D:\\Tools")
            << QChar(u'\\') << absent << u"D:\\Tools"_s << u"D:\\Tools\\"_s << u"D:\\Tools\\master.ini"_s << u"\\"_s;
        QTest::newRow("windows_C:\\Host") << QChar(u'\\') << std::optional(u"C:\\Host"_s) << u"D:\\Tools"_s
                                          << u"C:\\Host\\"_s << u"C:\\Host\\master.ini"_s << u"C:\\Host\\"_s;
        QTest::newRow("windows_C:\\Host\\") << QChar(u'\\') << std::optional(u"C:\\Host\\"_s) << u"D:\\Tools"_s
                                            << u"C:\\Host\\"_s << u"C:\\Host\\master.ini"_s << u"C:\\Host\\"_s;
        QTest::newRow("windows_present_and_empty")
            << QChar(u'\\') << std::optional(QString()) << u"D:\\Tools"_s << QString() << u"\\master.ini"_s << u"\\"_s;
        QTest::newRow("windows_program_at_drive_root_E:\\")
            << QChar(u'\\') << absent << u"E:\\"_s << u"E:\\"_s << u"E:\\master.ini"_s << u"\\"_s;
    }
    void reads()
    {
        QFETCH(QChar, sep);
        QFETCH(std::optional<QString>, application);
        QFETCH(QString, dossierProgramme);
        QFETCH(QString, mhote);
        QFETCH(QString, mmasterini);
        QFETCH(QString, installation);
        MagasinMemoire m;
        // An absent optional writes no key at all, while an empty string writes the key with an
        // empty value. The rows rely on the store keeping the two apart.
        if (application)
            QVERIFY(m.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, *application));
        const auto d = lectureDemarrage(m, dossierProgramme, sep);
        QVERIFY(d);
        QCOMPARE(d->mhote, mhote);
        QCOMPARE(d->mmasterini, mmasterini);
        const auto h = lectureInstallation(m, sep);
        QVERIFY(h);
        QCOMPARE(*h, installation);
    }

    void store_error()
    {
        // A store that cannot be read: the error travels up, nothing is guessed.
        class Illisible final : public MagasinReglages
        {
        public:
            talvanie::Resultat<Reglage> lire(const QString &, const QString &, const QString &,
                                             const QString &) const override
            {
                // Reading is the one operation that fails here. Writing and removing report
                // success, so an error seen below comes from lire().
                return talvanie::Erreur{u"illisible"_s};
            }
            talvanie::Resultat<talvanie::Fait> ecrire(const QString &, const QString &, const QString &,
                                                      const QString &) override
            {
                return talvanie::Fait{};
            }
            talvanie::Resultat<talvanie::Fait> effacer(const QString &, const QString &, const QString &) override
            {
                return talvanie::Fait{};
            }
        } m;
        // A program folder is passed, which would serve if the setting were absent. An unreadable
        // setting must not be treated the same way, or the tool would go on with the wrong host
        // folder.
        const auto demarrage = lectureDemarrage(m, u"/opt"_s);
        QVERIFY(!demarrage);
        QCOMPARE(demarrage.erreur().message, u"illisible"_s);
        const auto installation = lectureInstallation(m);
        QVERIFY(!installation);
        QCOMPARE(installation.erreur().message, u"illisible"_s);
        FichiersLocaux fichiers;
        // The file system is a working one, so the error expected here is the store's and not that
        // of a folder that was not found.
        const auto utilisable = dossierHoteUtilisable(m, fichiers);
        QVERIFY(!utilisable);
        QCOMPARE(utilisable.erreur().message, u"illisible"_s);
    }

    // The folder an installation writes into: set, and there. Whatever the
    // search for the tool's slot makes of a setting that is not, no
    // installation may write under the root folder or a folder out of reach.
    void usable_data()
    {
        QTest::addColumn<std::optional<QString>>("application"); // {T}: the test's folder
        QTest::addColumn<QString>("dossier");                    // the folder given, {T} as above
        QTest::addColumn<QString>("erreur");                     // the error, {T} as above
        // %1 becomes "absent" or "vide", so the message tells apart the two states of the setting
        // that yield no folder.
        const QString pasIndique = u"Le dossier de Talvanie n'est pas indiqué : le réglage APPLICATION de la "
                                   "section BASE de Talvanie est %1. Lancez Talvanie une fois sur ce poste, puis "
                                   "relancez Codes postaux."_s;
        QTest::newRow("set") << std::optional(u"{T}/hote"_s) << u"{T}/hote/"_s << QString();
        QTest::newRow("set_with_separator") << std::optional(u"{T}/hote/"_s) << u"{T}/hote/"_s << QString();
        QTest::newRow("absent") << std::optional<QString>() << QString() << pasIndique.arg(u"absent"_s);
        QTest::newRow("empty") << std::optional(QString()) << QString() << pasIndique.arg(u"vide"_s);
        // The message shows the path after its separator has been added: the setting is
        // {T}/absent, the text says {T}/absent/.
        QTest::newRow("folder_not_there")
            << std::optional(u"{T}/absent"_s) << QString()
            << u"Le dossier de Talvanie \u00AB\u00A0{T}/absent/\u00A0\u00BB est introuvable : son disque ou son "
               "partage réseau n'est peut-être pas accessible. Rendez-le accessible, ou corrigez le réglage "
               "APPLICATION de la section BASE de Talvanie, puis relancez Codes postaux."_s;
        // Something does stand at this path, yet the outcome is that of a missing folder: existing
        // is not enough, it has to be a folder.
        QTest::newRow("a_file_not_a_folder")
            << std::optional(u"{T}/fichier"_s) << QString()
            << u"Le dossier de Talvanie \u00AB\u00A0{T}/fichier/\u00A0\u00BB est introuvable : son disque ou son "
               "partage réseau n'est peut-être pas accessible. Rendez-le accessible, ou corrigez le réglage "
               "APPLICATION de la section BASE de Talvanie, puis relancez Codes postaux."_s;
    }
    void usable()
    {
        QFETCH(std::optional<QString>, application);
        QFETCH(QString, dossier);
        QFETCH(QString, erreur);
        // The folder hote and the file fichier are made below; nothing is made under the name
        // absent, which the row folder_not_there needs.
        QTemporaryDir t;
        QVERIFY(QDir(t.path()).mkpath(u"hote"_s));
        QFile fichier(t.filePath(u"fichier"_s));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.close();
        MagasinMemoire m;
        // QFETCH gives a local copy, so replacing {T} in place leaves the data row as it was. The
        // rows hold a placeholder because the temporary folder's path is known only once the test
        // runs.
        if (application)
            QVERIFY(m.ecrire(u"TALVANIE"_s, u"BASE"_s, u"APPLICATION"_s, application->replace(u"{T}"_s, t.path())));
        FichiersLocaux fichiers;
        const auto d = dossierHoteUtilisable(m, fichiers, u'/');
        if (erreur.isEmpty()) {
            // The conditional asks for erreur() only on a failed result, since this text may be
            // built even when the check passes.
            QVERIFY2(d, qPrintable(d ? QString() : d.erreur().message));
            QCOMPARE(*d, dossier.replace(u"{T}"_s, t.path()));
        } else {
            QVERIFY(!d);
            // The path in the platform's form; the message has no other '/'.
            QCOMPARE(d.erreur().message, QDir::toNativeSeparators(erreur.replace(u"{T}"_s, t.path())));
        }
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TstHostFolder)
#include "tst_host_folder.moc"
