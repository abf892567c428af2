#include "engine/util/threads.h"

namespace gf {

bool CanStartThreads() { return false; }

}  // namespace gf
