#pragma once

// Helpers shared by the fuzz targets of the deadline core.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace delai::fuzz {

// Stops the run on a broken invariant, also in builds without assertions.
inline void verifier(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The input as a text. An input whose first byte is odd is read as UTF-16
// code units (lone surrogates and NULs included, as a paste can bring);
// otherwise as UTF-8 (invalid sequences replaced, as Qt does).
inline QString texte(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const uint8_t mode = data[0];
    ++data;
    --size;
    if (mode & 1) {
        QString t(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(t.data(), data, (size / 2) * 2);
        return t;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace delai::fuzz
