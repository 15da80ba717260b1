#include "settings_store.h"

#include "quoting.h"

#include <qt_windows.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace dravin {

namespace {

// Where VB's GetSetting and SaveSetting keep an application's settings, and so
// where the host keeps its own.
QString cheminCle(const QString &application, const QString &section)
{
    return u"Software\\VB and VBA Program Settings\\"_s + application + u'\\' + section;
}

LPCWSTR large(const QString &texte) { return reinterpret_cast<LPCWSTR>(texte.utf16()); }

// A '\' would address another key, a NUL would cut the name.
bool nomValide(const QString &nom) { return !nom.isEmpty() && !nom.contains(u'\\') && !nom.contains(QChar(0)); }

class MagasinRegistre final : public MagasinReglages
{
public:
    talvanie::Resultat<Reglage> lire(const QString &application, const QString &section, const QString &cle,
                                     const QString &defaut) const override
    {
        const QString chemin = u"HKEY_CURRENT_USER\\"_s + cheminCle(application, section);
        const talvanie::Erreur erreur{
            u"Les réglages ne peuvent pas être lus dans le registre, clé %1, valeur %2."_s.arg(guillemets(chemin),
                                                                                               guillemets(cle))};
        if (!nomValide(application) || !nomValide(section) || cle.contains(QChar(0)))
            return erreur;
        HKEY k = nullptr;
        LSTATUS s = RegOpenKeyExW(HKEY_CURRENT_USER, large(cheminCle(application, section)), 0, KEY_QUERY_VALUE, &k);
        if (s == ERROR_FILE_NOT_FOUND)
            return Reglage{.valeur = defaut, .tenue = false};
        if (s != ERROR_SUCCESS)
            return erreur;

        talvanie::Resultat<Reglage> lu = Reglage{.valeur = defaut, .tenue = false};
        std::vector<wchar_t> tampon(256);
        for (;;) {
            DWORD type = 0;
            DWORD octets = DWORD(tampon.size() * sizeof(wchar_t));
            s = RegQueryValueExW(k, large(cle), nullptr, &type, reinterpret_cast<LPBYTE>(tampon.data()), &octets);
            if (s == ERROR_MORE_DATA) {
                tampon.resize(octets / sizeof(wchar_t) + 2);
                continue;
            }
            if (s == ERROR_FILE_NOT_FOUND)
                break;
            if (s != ERROR_SUCCESS) {
                lu = erreur;
                break;
            }
            if (type == REG_SZ || type == REG_EXPAND_SZ) {
                // The stored value may or may not end with its NUL.
                qsizetype n = qsizetype(octets / sizeof(wchar_t));
                while (n > 0 && tampon[size_t(n - 1)] == L'\0')
                    --n;
                lu = Reglage{.valeur = QString::fromWCharArray(tampon.data(), n), .tenue = true};
            }
            break;
        }
        RegCloseKey(k);
        return lu;
    }

    talvanie::Resultat<talvanie::Fait> ecrire(const QString &application, const QString &section, const QString &cle,
                                              const QString &valeur) override
    {
        const QString chemin = u"HKEY_CURRENT_USER\\"_s + cheminCle(application, section);
        const talvanie::Erreur erreur{u"Le réglage %1 ne peut pas être enregistré dans le registre, clé %2."_s.arg(
            guillemets(cle), guillemets(chemin))};
        if (!nomValide(application) || !nomValide(section) || cle.isEmpty() || cle.contains(QChar(0))
            || valeur.contains(QChar(0)))
            return erreur;
        HKEY k = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, large(cheminCle(application, section)), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &k, nullptr)
            != ERROR_SUCCESS)
            return erreur;
        const DWORD octets = DWORD((valeur.size() + 1) * sizeof(wchar_t));
        const LSTATUS s = RegSetValueExW(k, large(cle), 0, REG_SZ, reinterpret_cast<const BYTE *>(large(valeur)),
                                         octets);
        RegCloseKey(k);
        if (s != ERROR_SUCCESS)
            return erreur;
        return talvanie::Fait{};
    }

    talvanie::Resultat<talvanie::Fait> effacer(const QString &application, const QString &section,
                                               const QString &cle) override
    {
        const QString sousCle = cheminCle(application, section);
        const talvanie::Erreur erreur{u"Le réglage %1 ne peut pas être effacé dans le registre, clé %2."_s.arg(
            guillemets(cle), guillemets(u"HKEY_CURRENT_USER\\"_s + sousCle))};
        if (!nomValide(application) || !nomValide(section) || cle.isEmpty() || cle.contains(QChar(0)))
            return erreur;
        HKEY k = nullptr;
        LSTATUS s = RegOpenKeyExW(HKEY_CURRENT_USER, large(sousCle), 0, KEY_SET_VALUE | KEY_QUERY_VALUE, &k);
        if (s == ERROR_FILE_NOT_FOUND)
            return talvanie::Fait{};
        if (s != ERROR_SUCCESS)
            return erreur;
        s = RegDeleteValueW(k, large(cle));
        // The section's key goes too once it holds nothing: VB's SaveSetting
        // made it with the first value.
        DWORD valeurs = 1, sousCles = 1;
        const bool vide = s == ERROR_SUCCESS
            && RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &sousCles, nullptr, nullptr, &valeurs, nullptr, nullptr,
                                nullptr, nullptr)
                == ERROR_SUCCESS
            && valeurs == 0 && sousCles == 0;
        RegCloseKey(k);
        if (s != ERROR_SUCCESS && s != ERROR_FILE_NOT_FOUND)
            return erreur;
        if (vide)
            RegDeleteKeyW(HKEY_CURRENT_USER, large(sousCle)); // should this fail, an empty key is harmless
        return talvanie::Fait{};
    }
};

} // namespace

std::unique_ptr<MagasinReglages> magasinDuSysteme() { return std::make_unique<MagasinRegistre>(); }

} // namespace dravin
