// What Windows shows of each program in its properties and in Explorer: the
// version resource (1.0.3, the French description) and the icon.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <windows.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString natif(const char *chemin)
{
    return QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(chemin)).absoluteFilePath());
}

LPCWSTR large(const QString &t) { return reinterpret_cast<LPCWSTR>(t.utf16()); }

} // namespace

class TstVersionResourceWin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programs_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("description");
        QTest::newRow("delai") << natif(DELAI) << u"delai.exe"_s << u"Calcul de délais"_s;
        QTest::newRow("delai_cli") << natif(DELAI_CLI) << u"delai-cli.exe"_s
                                   << u"Calcul de délais en ligne de commande"_s;
        QTest::newRow("dravin") << natif(DRAVIN) << u"dravin.exe"_s << u"Codes postaux"_s;
        QTest::newRow("dravin_cli") << natif(DRAVIN_CLI) << u"dravin-cli.exe"_s
                                    << u"Codes postaux en ligne de commande"_s;
    }
    void programs()
    {
        QFETCH(QString, programme);
        QFETCH(QString, nom);
        QFETCH(QString, description);
        DWORD poignee = 0;
        const DWORD taille = GetFileVersionInfoSizeW(large(programme), &poignee);
        QVERIFY2(taille > 0, qPrintable(programme));
        std::vector<char> bloc(taille);
        QVERIFY(GetFileVersionInfoW(large(programme), 0, taille, bloc.data()));

        VS_FIXEDFILEINFO *fixe = nullptr;
        UINT longueur = 0;
        QVERIFY(VerQueryValueW(bloc.data(), L"\\", reinterpret_cast<void **>(&fixe), &longueur));
        QCOMPARE(fixe->dwFileVersionMS, DWORD((1 << 16) | 0));
        QCOMPARE(fixe->dwFileVersionLS, DWORD((3 << 16) | 0));
        QCOMPARE(fixe->dwProductVersionMS, DWORD((1 << 16) | 0));
        QCOMPARE(fixe->dwProductVersionLS, DWORD((3 << 16) | 0));

        const auto texte = [&](const wchar_t *champ) {
            wchar_t *valeur = nullptr;
            UINT n = 0;
            const QString chemin = u"\\StringFileInfo\\040C04E4\\"_s + QString::fromWCharArray(champ);
            if (!VerQueryValueW(bloc.data(), large(chemin), reinterpret_cast<void **>(&valeur), &n) || !valeur)
                return u"<absent>"_s;
            return QString::fromWCharArray(valeur);
        };
        QCOMPARE(texte(L"FileVersion"), u"1.0.3"_s);
        QCOMPARE(texte(L"ProductVersion"), u"1.0.3"_s);
        QCOMPARE(texte(L"FileDescription"), description);
        QCOMPARE(texte(L"OriginalFilename"), nom);

        // The icon Explorer shows: the first icon group of the program.
        QCOMPARE(ExtractIconExW(large(programme), -1, nullptr, nullptr, 0), 1u);
        HICON grande = nullptr;
        QCOMPARE(ExtractIconExW(large(programme), 0, &grande, nullptr, 1), 1u);
        QVERIFY(grande);
        DestroyIcon(grande);
    }
};

QTEST_GUILESS_MAIN(TstVersionResourceWin)
#include "tst_version_resource_win.moc"
