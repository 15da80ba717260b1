// A plain console program without Qt: what any program's start costs on the
// system itself, to read the console floor of scripts/bench-windows against.
// Writes one line and ends.
#include <cstdio>

int main()
{
    std::puts("console win32");
    return 0;
}
