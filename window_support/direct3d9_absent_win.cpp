// Direct3D 9 as absent, in every program that shows a window on Windows.
//
// Before it creates a program's first top-level window, Qt's Windows platform
// asks Direct3D 9 once which graphics adapter is the default one (to place
// OpenGL windows on that adapter's screen on some machines with two of them).
// Making the Direct3D object loads and starts the display driver, all before
// the window is shown: under Wine, where that starts OpenGL, about a third of
// a second, more than half of a bare window's start. These windows draw with
// the processor alone (Qt is built without OpenGL) and nothing in the
// programs uses Direct3D 9: answered "no Direct3D 9", as on a machine without
// it, Qt places the window where it would have placed it anyway.
//
// Defined in the program itself, this is the function Qt's Windows platform
// calls: the linker takes the program's own definition and leaves out the one
// of d3d9.dll's import library, so that d3d9.dll is not even loaded.
#include <d3d9.h>

extern "C" IDirect3D9 *WINAPI Direct3DCreate9(UINT) { return nullptr; }
