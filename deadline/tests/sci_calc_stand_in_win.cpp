// Stands for the Windows calculator in tst_calculator_launcher_win: one
// top-level window of class SciCalc, the class the calculator launcher looks
// for. It ends when its window is closed, or after a minute at the latest.
#include <windows.h>

namespace {

LRESULT CALLBACK procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_TIMER: DestroyWindow(fenetre); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(fenetre, message, w, l);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int affichage)
{
    WNDCLASSW classe{};
    classe.lpfnWndProc = procedure;
    classe.hInstance = instance;
    classe.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    classe.lpszClassName = L"SciCalc";
    if (!RegisterClassW(&classe))
        return 1;
    HWND fenetre = CreateWindowExW(0, L"SciCalc", L"Calculatrice", WS_OVERLAPPEDWINDOW, 40, 40, 260, 250, nullptr,
                                   nullptr, instance, nullptr);
    if (!fenetre)
        return 1;
    ShowWindow(fenetre, affichage);
    SetTimer(fenetre, 1, 60000, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
