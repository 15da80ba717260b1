#include "font_warmup.h"

namespace talvanie {

// Qt asks Windows for its fonts, which the system keeps ready: nothing to
// read beforehand.
PolicesEnAvance::PolicesEnAvance() = default;
PolicesEnAvance::~PolicesEnAvance() = default;
void PolicesEnAvance::attendre() {}

} // namespace talvanie
