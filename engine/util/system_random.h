#pragma once

#include <cstddef>

namespace gf {

// Fills `out` from the system's strong random source; returns how many bytes it could fill.
size_t SystemRandomBytes(unsigned char* out, size_t size);

}  // namespace gf
