#include "program_start.h"

namespace talvanie {

// The arguments are read from the command line's UTF-16 text, which
// QCoreApplication does: argv holds them in the ANSI code page.
int demarrer(int argc, char **argv, const Programme &programme)
{
    return demarrerAvecApplication(argc, argv, programme);
}

} // namespace talvanie
