#pragma once

// Standard output and error written byte for byte: "\n" stays "\n" everywhere.
namespace dravin {
void fluxBinaires();
}
