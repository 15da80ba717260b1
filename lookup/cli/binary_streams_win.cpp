#include "binary_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace dravin {
void fluxBinaires()
{
    // The C runtime would otherwise turn each "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
} // namespace dravin
