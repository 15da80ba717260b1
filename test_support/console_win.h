#pragma once

// Runs a console program in a console of the test's own, as a person who
// types its name in a command prompt would, and reads back what the console
// shows. Windows only.
#include <QString>
#include <QStringList>

#include <windows.h>

#include <vector>

struct EcranConsole {
    bool lance = false;
    DWORD code = 0;     // the program's exit code
    QString texte;      // the console's lines, blanks at their ends removed, one '\n' after each
    UINT pageAvant = 0; // the console's output code page before the program ran
    UINT pageApres = 0; // and after it ended
};

// `page` is the output code page the console has before the program starts
// (850, the one of a French Windows console, unless told otherwise).
inline EcranConsole executerEnConsole(const QString &programme, const QStringList &arguments, UINT page = 850)
{
    EcranConsole ecran;
    // The test's own output keeps going where it went (the C runtime holds it).
    const HANDLE entree = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE erreur = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    if (!AllocConsole())
        return ecran;
    SetConsoleOutputCP(page);
    ecran.pageAvant = GetConsoleOutputCP();

    SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &heritable, OPEN_EXISTING, 0, nullptr);
    const HANDLE clavier = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &heritable, OPEN_EXISTING, 0, nullptr);

    QString ligne = u'"' + programme + u'"';
    for (const QString &a : arguments) {
        ligne += QStringView(u" \"");
        ligne += a;
        ligne += u'"';
    }
    std::wstring commande = ligne.toStdWString();
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = clavier;
    demarrage.hStdOutput = console;
    demarrage.hStdError = console;
    PROCESS_INFORMATION processus{};
    if (CreateProcessW(nullptr, commande.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &demarrage, &processus)) {
        ecran.lance = true;
        WaitForSingleObject(processus.hProcess, 30000);
        GetExitCodeProcess(processus.hProcess, &ecran.code);
        CloseHandle(processus.hThread);
        CloseHandle(processus.hProcess);

        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(console, &info);
        std::vector<wchar_t> ligneEcran(size_t(info.dwSize.X));
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            DWORD lus = 0;
            ReadConsoleOutputCharacterW(console, ligneEcran.data(), DWORD(ligneEcran.size()), COORD{0, y}, &lus);
            ecran.texte += QString::fromWCharArray(ligneEcran.data(), qsizetype(lus)).trimmed() + u'\n';
        }
    }
    ecran.pageApres = GetConsoleOutputCP();
    CloseHandle(console);
    CloseHandle(clavier);
    FreeConsole();
    SetStdHandle(STD_INPUT_HANDLE, entree);
    SetStdHandle(STD_OUTPUT_HANDLE, sortie);
    SetStdHandle(STD_ERROR_HANDLE, erreur);
    return ecran;
}
