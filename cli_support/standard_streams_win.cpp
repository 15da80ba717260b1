#include "standard_streams.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace talvanie {
namespace {

// A console is given UTF-16 text: the C runtime hands a console the bytes of
// a UTF-8 character apart, and the console shows each as a character of its
// own, even with its output code page set to UTF-8.
bool ecrireConsole(HANDLE console, const QByteArray &octets)
{
    const QString texte = QString::fromUtf8(octets);
    const auto *p = reinterpret_cast<const wchar_t *>(texte.utf16());
    qsizetype reste = texte.size();
    while (reste > 0) {
        DWORD n = DWORD(std::min<qsizetype>(reste, 8192));
        if (n < reste && QChar::isHighSurrogate(char16_t(p[n - 1])))
            --n; // a pair stays in one piece
        DWORD ecrits = 0;
        if (!WriteConsoleW(console, p, n, &ecrits, nullptr) || ecrits == 0)
            return false;
        p += ecrits;
        reste -= ecrits;
    }
    return true;
}

bool ecrire(std::FILE *flux, DWORD quel, const QByteArray &octets)
{
    HANDLE h = GetStdHandle(quel);
    DWORD mode = 0;
    if (h && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode))
        return ecrireConsole(h, octets);
    // The C runtime would otherwise turn each "\n" into "\r\n".
    _setmode(_fileno(flux), _O_BINARY);
    if (!octets.isEmpty() && std::fwrite(octets.constData(), 1, size_t(octets.size()), flux) != size_t(octets.size()))
        return false;
    return std::fflush(flux) == 0 && !std::ferror(flux);
}

} // namespace

bool ecrireSortie(const QByteArray &octets) { return ecrire(stdout, STD_OUTPUT_HANDLE, octets); }
bool ecrireErreur(const QByteArray &octets) { return ecrire(stderr, STD_ERROR_HANDLE, octets); }

qint64 lireEntree(char *tampon, qint64 taille)
{
    // The C runtime would otherwise turn each "\r\n" into "\n" and stop at a Ctrl-Z.
    static const bool binaire = _setmode(_fileno(stdin), _O_BINARY) != -1;
    (void)binaire;
    const size_t lus = std::fread(tampon, 1, size_t(taille), stdin);
    if (lus == 0 && std::ferror(stdin))
        return -1;
    return qint64(lus);
}

namespace {

bool surConsole(DWORD flux)
{
    HANDLE h = GetStdHandle(flux);
    DWORD mode = 0;
    return h && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

} // namespace

bool erreurSurTerminal() { return surConsole(STD_ERROR_HANDLE); }

// A process has one console at most.
bool sortieSurTerminalErreur() { return surConsole(STD_OUTPUT_HANDLE) && surConsole(STD_ERROR_HANDLE); }

} // namespace talvanie
