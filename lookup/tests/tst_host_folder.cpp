#include <QTest>

#include <optional>

#include "host_folder.h"

using namespace Qt::StringLiterals;
using namespace dravin;

Q_DECLARE_METATYPE(std::optional<QString>)

class TstHostFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("present_and_empty")
            << QChar(u'/') << std::optional(QString()) << u"/opt"_s << QString() << u"/master.ini"_s << u"/"_s;
        QTest::newRow("absent_program_at_the_root")
            << QChar(u'/') << absent << u"/"_s << u"/"_s << u"/master.ini"_s << u"/"_s;
        QTest::newRow("relative_setting_kept")
            << QChar(u'/') << std::optional(u"hote"_s) << u"/opt"_s << u"hote/"_s << u"hote/master.ini"_s << u"hote/"_s;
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
                return talvanie::Erreur{u"illisible"_s};
            }
            talvanie::Resultat<talvanie::Fait> ecrire(const QString &, const QString &, const QString &,
                                                      const QString &) override
            {
                return talvanie::Fait{};
            }
        } m;
        const auto demarrage = lectureDemarrage(m, u"/opt"_s);
        QVERIFY(!demarrage);
        QCOMPARE(demarrage.erreur().message, u"illisible"_s);
        const auto installation = lectureInstallation(m);
        QVERIFY(!installation);
        QCOMPARE(installation.erreur().message, u"illisible"_s);
    }
};

QTEST_GUILESS_MAIN(TstHostFolder)
#include "tst_host_folder.moc"
