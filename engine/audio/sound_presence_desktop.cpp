/*
 * Probes the file system and environment instead of opening an audio driver; the first sign of
 * sound answers false.
 */
#include "engine/audio/sound_presence.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace gf {

bool NoSoundAnywhere() {
    // With ec, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    if (std::getenv("PULSE_SERVER") || std::getenv("SDL_AUDIODRIVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return false;
    }
    return true;
}

}  // namespace gf
