#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/prefab.h"

namespace glintfall {

// The effects every scene may play; the board registers its own on top while it lives, so none of
// these names may be in the board's list.
const std::vector<std::string>& GameWideSoundPaths();
// The background tracks, registered with the effects under their names "Home", "Board", "Forge".
const std::vector<std::string>& MusicPaths();

// The persistent sound manager: the manager, its pool of effect players, the given clips (decoded
// now) and the deferred ones (decoded when first asked for).
gf::Prefab SoundManagerPrefab(std::vector<std::string> clipPaths, int initialPlayers = 4,
                              std::vector<std::string> deferredPaths = {});
// The persistent music player, starting with the given track.
gf::Prefab BackgroundMusicPrefab(std::shared_ptr<gf::AudioClip> track);

// What every scene that can open first carries: the Loader (game manager), the sound manager and
// the background music. Call it first in a scene builder. Objects that already live are not made
// again (their single-instance rules would only destroy the copies).
void CreateSharedSceneObjects();

}  // namespace glintfall
