/*
 * Creates the long-lived objects that a scene relies on: the loader, the sound manager and the
 * background music player. The last two come from prefabs assembled in code and are made only
 * while no instance exists. The path tables decide what is loaded at once and what is deferred.
 * The sound manager has to come before the music player, which takes its home track from the
 * manager's clips.
 */
#include "core/shared_objects.h"

#include "core/background_music.h"
#include "core/glintfall_manager.h"
#include "core/loader.h"
#include "core/object_pool.h"
#include "core/sound_fx.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace glintfall {

// The table is built on the first call and returned by reference, so a caller that wants to extend
// it has to copy it first, as CreateSharedSceneObjects does.
const std::vector<std::string>& GameWideSoundPaths() {
    static const std::vector<std::string> paths{
        "Sounds/Button", "Sounds/BuyPopButton", "Sounds/CoinsPopButton", "Sounds/PopupOpen",  "Sounds/PopupClose",
        "Sounds/Tick",   "Sounds/CoinCollect",  "Sounds/CoinDrop",       "Sounds/wheel_spin", "Sounds/SlashSound",
        "Sounds/Anvil",  "Sounds/Crow",         "Sounds/CrowHit",        "Sounds/Lightning",  "Sounds/Magic"};
    return paths;
}

const std::vector<std::string>& MusicPaths() {
    // Order matters: the first entry is the home track, loaded at once, and the entries after it
    // are deferred. The list must not be empty.
    static const std::vector<std::string> paths{"Music/Home", "Music/Board", "Music/Forge"};
    return paths;
}

gf::Prefab SoundManagerPrefab(std::vector<std::string> clipPaths, int initialPlayers,
                              std::vector<std::string> deferredPaths) {
    // The lists are moved into the builder, which therefore stays usable after the caller's own
    // vectors are gone.
    return gf::Prefab{"SoundManager", [clipPaths = std::move(clipPaths), initialPlayers,
                                       deferredPaths = std::move(deferredPaths)](gf::GameObject& root) {
                          ObjectPool& pool = root.AddComponent<ObjectPool>();
                          pool.initialSize = initialPlayers;
                          pool.template_ = gf::Prefab{"SoundFx", [](gf::GameObject& player) {
                                                          player.AddComponent<gf::AudioSource>();
                                                          player.AddComponent<SoundFx>();
                                                      }};
                          SoundManager& manager = root.AddComponent<SoundManager>();
                          gf::Audio* audio = gf::Audio::Current();
                          // A clip that can't be loaded is left out, and without an audio system
                          // none is added. The list filled here thus has no null entries, which
                          // the search for the home track needs, as it reads each clip's path
                          // unchecked.
                          for (const std::string& path : clipPaths)
                              if (SoundClip clip = audio ? audio->LoadClip(path) : nullptr)
                                  manager.sounds.push_back(clip);
                          manager.deferredSounds = deferredPaths;
                      }};
}

gf::Prefab BackgroundMusicPrefab(std::shared_ptr<gf::AudioClip> track) {
    return gf::Prefab{BackgroundMusic::kObjectName, [track = std::move(track)](gf::GameObject& root) {
                          gf::AudioSource& source = root.AddComponent<gf::AudioSource>();
                          source.SetMusic(true);
                          source.SetLoop(true);
                          source.SetClip(track);
                          // Added last, so the source already has its clip and its music and loop
                          // settings when this component is created.
                          root.AddComponent<BackgroundMusic>();
                      }};
}

void CreateSharedSceneObjects() {
    gf::TheWorld().CreateObject("Loader").AddComponent<Loader>();
    if (!SoundManager::instance) {
        // The home track plays at once; the other tracks are decoded when a scene first asks for them.
        std::vector<std::string> clips = GameWideSoundPaths();
        // The 15 effects and the home track make 16 clips to load now; the other two tracks go
        // into the deferred list.
        clips.push_back(MusicPaths().front());
        std::vector<std::string> later(MusicPaths().begin() + 1, MusicPaths().end());
        gf::Instantiate(SoundManagerPrefab(std::move(clips), 4, std::move(later)));
    }
    if (!BackgroundMusic::instance) {
        // The home track, shared with the manager's table rather than decoded twice.
        SoundClip home;
        if (SoundManager* manager = SoundManager::instance.Get())
            for (const SoundClip& clip : manager->sounds)
                if (clip->Path() == MusicPaths().front()) home = clip;
        // Reached when there is no manager or its list lacks the home track. Without an audio
        // system the clip stays null, and the player is still created.
        if (!home)
            if (gf::Audio* audio = gf::Audio::Current()) home = audio->LoadClip(MusicPaths().front());
        gf::Instantiate(BackgroundMusicPrefab(home));
    }
}

}  // namespace glintfall
