#include "engine/util/heap.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gf {

void KeepHeapSmall() {
#if defined(__GLIBC__)
    // Setting the thresholds also stops glibc from raising them each time a large block is freed,
    // which is what lets freed pixels pile up in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    // The game allocates on the main thread; the audio and X threads need no arenas of their own.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace gf
