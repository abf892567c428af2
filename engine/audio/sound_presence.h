#pragma once

namespace gf {

// True when there is neither a sound card nor a sound server to reach: asking the drivers would only
// spend a good part of the start-up finding that out, so the silent driver is taken at once.
bool NoSoundAnywhere();

}  // namespace gf
