#include "game/common/board_sound.h"

#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

namespace glintfall {

void PlayBoardSound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::instance.Get()) {
        sounds->PlaySound(std::string(name));
    }
}

std::vector<std::shared_ptr<gf::AudioClip>> RegisterBoardSounds(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<gf::AudioClip>> clips;
    gf::Audio* audio = gf::Audio::Current();
    SoundManager* sounds = SoundManager::instance.Get();
    if (audio == nullptr || sounds == nullptr) {
        return clips;
    }
    for (const std::string& name : names) {
        if (auto clip = audio->LoadClip("Sounds/" + name)) {
            clips.push_back(std::move(clip));
        }
    }
    sounds->AddSounds(clips);
    return clips;
}

void UnregisterBoardSounds(const std::vector<std::shared_ptr<gf::AudioClip>>& clips) {
    if (SoundManager* sounds = SoundManager::instance.Get()) {
        sounds->RemoveSounds(clips);
    }
}

const std::vector<std::string>& BoardSoundNames() {
    static const std::vector<std::string> names{
        "CubePress", "CubePressError", "Ball",          "Stone", "IceBreak", "Bomb",       "Dynamite",
        "ColorBomb", "Collectable",    "BoosterAward",  "BoosterCreate", "ReachedGoal", "Win", "Lose",
        "WinStarPop"};
    return names;
}

}  // namespace glintfall
