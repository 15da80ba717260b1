#include "flux.h"

namespace delai {
void fluxBinaires() {} // already byte for byte
}
