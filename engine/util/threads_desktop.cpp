#include "engine/util/threads.h"

namespace gf {

bool CanStartThreads() { return true; }

}  // namespace gf
