#include "engine/audio/sound_presence.h"

namespace gf {

// A browser always has Web Audio; it only starts to sound after the player's first gesture.
bool NoSoundAnywhere() { return false; }

}  // namespace gf
