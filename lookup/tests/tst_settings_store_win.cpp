// The system's store on Windows: the registry, under
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>,
// where VB's GetSetting and SaveSetting, and so the host, keep their settings.
// The test works in a section of its own under TALVANIE and removes it.
#include "settings_store.h"
#include "test_results.h"

#include <QTest>

#include <windows.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace dravin;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString application = u"TALVANIE"_s;
const QString cleApplication = u"Software\\VB and VBA Program Settings\\TALVANIE"_s;

LPCWSTR large(const QString &texte) { return reinterpret_cast<LPCWSTR>(texte.utf16()); }

// A value as the host writes it, with RegSetValueExW: REG_SZ and its final
// NUL, unless told otherwise.
bool ecrireBrut(const QString &section, const QString &nom, const QString &valeur, DWORD type = REG_SZ,
                bool avecNul = true)
{
    HKEY k = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, large(cleApplication + u'\\' + section), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &k, nullptr)
        != ERROR_SUCCESS)
        return false;
    const DWORD octets = DWORD((valeur.size() + (avecNul ? 1 : 0)) * sizeof(wchar_t));
    const LSTATUS s = RegSetValueExW(k, large(nom), 0, type, reinterpret_cast<const BYTE *>(large(valeur)), octets);
    RegCloseKey(k);
    return s == ERROR_SUCCESS;
}

// A value as it stands in the registry: its type and text, none if absent.
struct Brut {
    DWORD type = REG_NONE;
    std::optional<QString> valeur;
};

Brut lireBrut(const QString &section, const QString &nom)
{
    Brut b;
    DWORD octets = 0;
    const QString cle = cleApplication + u'\\' + section;
    if (RegGetValueW(HKEY_CURRENT_USER, large(cle), large(nom), RRF_RT_ANY | RRF_NOEXPAND, &b.type, nullptr, &octets)
        != ERROR_SUCCESS)
        return b;
    std::vector<wchar_t> tampon(octets / sizeof(wchar_t) + 1);
    octets = DWORD(tampon.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, large(cle), large(nom), RRF_RT_ANY | RRF_NOEXPAND, &b.type, tampon.data(),
                     &octets)
        == ERROR_SUCCESS)
        b.valeur = QString::fromWCharArray(tampon.data());
    return b;
}

QString longue(qsizetype n)
{
    QString s;
    for (qsizetype i = 0; i < n; ++i)
        s += QChar(char16_t(u'a' + i % 26));
    return s;
}

} // namespace

class TstSettingsStoreWin : public QObject
{
    Q_OBJECT

    QString section = u"TESTS-DRAVIN-%1"_s.arg(GetCurrentProcessId());

    void effacer() { RegDeleteTreeW(HKEY_CURRENT_USER, large(cleApplication + u'\\' + section)); }

private Q_SLOTS:
    void init() { effacer(); }
    void cleanupTestCase() { effacer(); }

    // What the store writes is a REG_SZ at the host's place, read back the same.
    void written_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::newRow("program_name") << u"dravin.exe"_s;
        QTest::newRow("folder_with_backslashes") << u"C:\\Talvanie\\outils\\"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("accented") << u"Codes postaux — été, Noël, œuvre, 10 €"_s;
        QTest::newRow("beyond_the_basic_plane") << u"clé 𝄞"_s;
        QTest::newRow("255_characters") << longue(255);
        QTest::newRow("256_characters") << longue(256);
        QTest::newRow("999_characters") << longue(999);
        QTest::newRow("4000_characters") << longue(4000);
    }
    void written()
    {
        QFETCH(QString, valeur);
        const auto m = magasinDuSysteme();
        const auto ecrit = m->ecrire(application, section, u"COMMANDE1"_s, valeur);
        QVERIFY2(ecrit, qPrintable(messageErreur(ecrit)));
        const Brut b = lireBrut(section, u"COMMANDE1"_s);
        QCOMPARE(b.type, DWORD(REG_SZ));
        QCOMPARE(b.valeur, std::optional(valeur));
        const auto lu = m->lire(application, section, u"COMMANDE1"_s, u"défaut"_s);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        QCOMPARE(*lu, (Reglage{.valeur = valeur, .tenue = true}));
        // A second write changes the value in place.
        QVERIFY(m->ecrire(application, section, u"COMMANDE1"_s, u"autre"_s));
        QCOMPARE(lireBrut(section, u"COMMANDE1"_s).valeur, std::optional(u"autre"_s));
    }

    // What the host wrote, in the forms a registry value can have.
    void read_data()
    {
        QTest::addColumn<std::optional<QString>>("brut"); // none: the value is not there
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("avecNul");
        QTest::addColumn<QString>("nom"); // the name asked for
        QTest::addColumn<bool>("tenue");
        QTest::addColumn<QString>("valeur");
        const std::optional<QString> absent;
        QTest::newRow("held") << std::optional(u"C:\\Talvanie"_s) << uint(REG_SZ) << true << u"APPLICATION"_s << true
                              << u"C:\\Talvanie"_s;
        QTest::newRow("names_ignore_case") << std::optional(u"C:\\Talvanie"_s) << uint(REG_SZ) << true
                                           << u"application"_s << true << u"C:\\Talvanie"_s;
        QTest::newRow("empty_value_is_held")
            << std::optional(QString()) << uint(REG_SZ) << true << u"APPLICATION"_s << true << QString();
        QTest::newRow("stored_without_its_nul") << std::optional(u"C:\\Talvanie"_s) << uint(REG_SZ) << false
                                                << u"APPLICATION"_s << true << u"C:\\Talvanie"_s;
        QTest::newRow("expandable_string_kept_as_written")
            << std::optional(u"%USERPROFILE%\\Talvanie"_s) << uint(REG_EXPAND_SZ) << true << u"APPLICATION"_s << true
            << u"%USERPROFILE%\\Talvanie"_s;
        QTest::newRow("accented") << std::optional(u"D:\\Données\\Hôte"_s) << uint(REG_SZ) << true << u"APPLICATION"_s
                                  << true << u"D:\\Données\\Hôte"_s;
        QTest::newRow("1000_characters") << std::optional(longue(1000)) << uint(REG_SZ) << true << u"APPLICATION"_s
                                         << true << longue(1000);
        QTest::newRow("absent_key_in_the_section")
            << std::optional(u"x"_s) << uint(REG_SZ) << true << u"AUTRE"_s << false << u"défaut"_s;
        QTest::newRow("absent_section") << absent << uint(REG_SZ) << true << u"APPLICATION"_s << false << u"défaut"_s;
    }
    void read()
    {
        QFETCH(std::optional<QString>, brut);
        QFETCH(uint, type);
        QFETCH(bool, avecNul);
        QFETCH(QString, nom);
        QFETCH(bool, tenue);
        QFETCH(QString, valeur);
        if (brut)
            QVERIFY(ecrireBrut(section, u"APPLICATION"_s, *brut, DWORD(type), avecNul));
        const auto lu = magasinDuSysteme()->lire(application, section, nom, u"défaut"_s);
        QVERIFY2(lu, qPrintable(messageErreur(lu)));
        QCOMPARE(lu->tenue, tenue);
        QCOMPARE(lu->valeur, valeur);
    }

    // A removal takes the value out; the section's key goes with its last
    // value, as it came with the first; what is not there is no error.
    void removed_data()
    {
        QTest::addColumn<QStringList>("avant"); // the values there first, none: no key
        QTest::addColumn<QString>("nom");       // the one removed
        QTest::addColumn<QStringList>("apres"); // the values left, none: no key
        const QStringList aucune;
        QTest::newRow("one_of_two") << QStringList{u"COMMANDE1"_s, u"NOMBRE"_s} << u"COMMANDE1"_s
                                    << QStringList{u"NOMBRE"_s};
        QTest::newRow("the_last_one_and_its_key") << QStringList{u"COMMANDE1"_s} << u"COMMANDE1"_s << aucune;
        QTest::newRow("names_ignore_case") << QStringList{u"COMMANDE1"_s} << u"commande1"_s << aucune;
        QTest::newRow("value_not_there") << QStringList{u"NOMBRE"_s} << u"COMMANDE1"_s << QStringList{u"NOMBRE"_s};
        QTest::newRow("key_not_there") << aucune << u"COMMANDE1"_s << aucune;
    }
    void removed()
    {
        QFETCH(QStringList, avant);
        QFETCH(QString, nom);
        QFETCH(QStringList, apres);
        for (const QString &v : avant)
            QVERIFY(ecrireBrut(section, v, u"x"_s));
        const auto m = magasinDuSysteme();
        const auto efface = m->effacer(application, section, nom);
        QVERIFY2(efface, qPrintable(messageErreur(efface)));
        HKEY k = nullptr;
        const LSTATUS ouverte = RegOpenKeyExW(HKEY_CURRENT_USER, large(cleApplication + u'\\' + section), 0, KEY_READ,
                                              &k);
        if (apres.isEmpty()) {
            QCOMPARE(ouverte, LSTATUS(ERROR_FILE_NOT_FOUND));
        } else {
            QCOMPARE(ouverte, LSTATUS(ERROR_SUCCESS));
            RegCloseKey(k);
            for (const QString &v : avant)
                QCOMPARE(lireBrut(section, v).valeur.has_value(), apres.contains(v));
        }
        const auto lu = m->lire(application, section, nom, u"défaut"_s);
        QVERIFY(lu);
        QCOMPARE(*lu, (Reglage{.valeur = u"défaut"_s, .tenue = false}));
    }

    // Names that would address another key, or be cut, are refused; nothing
    // is written then.
    void refused_data()
    {
        QTest::addColumn<QString>("sousSection"); // appended to the test's section
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("backslash_in_section") << u"\\SOUS"_s << u"K"_s << u"v"_s;
        QTest::newRow("empty_key") << QString() << QString() << u"v"_s;
        QTest::newRow("nul_in_value") << QString() << u"K"_s << (u"a"_s + QChar(0) + u"b"_s);
        QTest::newRow("nul_in_key") << QString() << (u"K"_s + QChar(0)) << u"v"_s;
    }
    void refused()
    {
        QFETCH(QString, sousSection);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        const auto ecrit = magasinDuSysteme()->ecrire(application, section + sousSection, cle, valeur);
        QVERIFY(!ecrit);
        const QString erreur = ecrit.erreur().message;
        QVERIFY2(erreur.contains(u"ne peut pas être enregistré dans le registre"_s), qPrintable(erreur));
        QVERIFY2(erreur.contains(u"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\TALVANIE\\"_s),
                 qPrintable(erreur));
        HKEY k = nullptr;
        QCOMPARE(RegOpenKeyExW(HKEY_CURRENT_USER, large(cleApplication + u'\\' + section), 0, KEY_READ, &k),
                 LSTATUS(ERROR_FILE_NOT_FOUND));
    }
};

QTEST_GUILESS_MAIN(TstSettingsStoreWin)
#include "tst_settings_store_win.moc"
