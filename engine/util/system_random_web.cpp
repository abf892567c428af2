#include "engine/util/system_random.h"

#include <unistd.h>

#include <algorithm>

namespace gf {

// The browser's crypto.getRandomValues, which gives at most 256 bytes a call.
size_t SystemRandomBytes(unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const size_t n = std::min<size_t>(256, size - done);
        if (::getentropy(out + done, n) != 0) break;
        done += n;
    }
    return done;
}

}  // namespace gf
