/*
 * Fills a buffer through getrandom, looping over short and interrupted calls; any other error ends
 * it with the count so far.
 */
#include "engine/util/system_random.h"

#include <sys/random.h>

#include <cerrno>

namespace gf {

size_t SystemRandomBytes(unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::getrandom(out + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace gf
