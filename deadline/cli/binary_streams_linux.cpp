#include "binary_streams.h"

namespace delai {
void fluxBinaires() {} // already byte for byte
} // namespace delai
