#include "binary_streams.h"

namespace dravin {
void fluxBinaires() {} // already byte for byte
} // namespace dravin
