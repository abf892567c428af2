/*
 * Reads the next order's number, taking a missing key or anything below 1 as 1.
 */
#include "map/map_keys.h"

#include "core/prefs.h"

namespace glintfall::map_keys {

int NextOrder() {
    const int n = Prefs().GetInt(kNextOrder, 0);
    return n <= 0 ? 1 : n;
}

}  // namespace glintfall::map_keys
