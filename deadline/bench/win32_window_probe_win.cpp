// A plain Win32 window without Qt, one line of text in it: what any window's
// start costs on the system itself (under Wine, its X11 driver's start), to
// read the floors of scripts/bench-windows against. Writes a line once the
// window has been painted for the first time, and ends.
#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

LRESULT CALLBACK procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l)
{
    static bool vue = false;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(fenetre, &ps);
        static const wchar_t texte[] = L"Fenêtre Win32";
        TextOutW(dc, 10, 10, texte, static_cast<int>(std::size(texte) - 1));
        EndPaint(fenetre, &ps);
        if (!vue) {
            vue = true;
            std::puts("fenêtre win32 peinte");
            std::fflush(stdout);
            PostQuitMessage(0);
        }
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(fenetre, message, w, l);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int montrer)
{
    WNDCLASSW classe{};
    classe.lpfnWndProc = procedure;
    classe.hInstance = instance;
    classe.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    classe.lpszClassName = L"FenetreWin32";
    if (!RegisterClassW(&classe))
        return 1;
    HWND fenetre = CreateWindowExW(0, classe.lpszClassName, L"Fenêtre Win32", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                   CW_USEDEFAULT, 200, 80, nullptr, nullptr, instance, nullptr);
    if (!fenetre)
        return 1;
    ShowWindow(fenetre, montrer);
    UpdateWindow(fenetre);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
