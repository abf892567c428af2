/*
 * Loads the board's effects, hands them to the sound manager and plays them by name. Blast sounds
 * also get pitched copies, registered under the names that ChainSoundName builds, which is how
 * PlayChainSound finds them again. Keep the vector from RegisterBoardSounds, as
 * UnregisterBoardSounds needs it to remove the same clips.
 */
#include "game/common/board_sound.h"

#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "game/rules/callout_rules.h"

namespace glintfall {

void PlayBoardSound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::instance.Get()) {
        sounds->PlaySound(std::string(name));
    }
}

std::string ChainSoundName(std::string_view name, int step) {
    // The step is limited here for registering and playing alike, so both arrive at the same name.
    step = ChainPitchStep(step);
    return step == 0 ? std::string(name) : std::string(name) + "+" + std::to_string(step);
}

void PlayChainSound(std::string_view name, int step) {
    SoundManager* sounds = SoundManager::instance.Get();
    if (sounds == nullptr) return;
    const std::string pitched = ChainSoundName(name, step);
    // Falls back to the plain sound when no pitched copy was registered under that name.
    sounds->PlaySound(sounds->nameToSound.count(pitched) != 0 ? pitched : std::string(name));
}

std::vector<std::shared_ptr<gf::AudioClip>> RegisterBoardSounds(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<gf::AudioClip>> clips;
    gf::Audio* audio = gf::Audio::Current();
    SoundManager* sounds = SoundManager::instance.Get();
    if (audio == nullptr || sounds == nullptr) {
        return clips;
    }
    for (const std::string& name : names) {
        auto clip = audio->LoadClip("Sounds/" + name);
        // A clip that fails to load is left out; the others still register.
        if (!clip) continue;
        // The blasts also come a semitone higher for each step of a chain.
        if (name == "Bomb" || name == "Dynamite" || name == "ColorBomb") {
            // The huge argument asks ChainPitchStep for its highest step, so the loop follows that
            // limit without repeating it.
            for (int step = 1; step <= ChainPitchStep(1 << 20); ++step) {
                // Twelve semitones double the rate: step 3 gives 2^(3/12), about 1.19.
                if (auto pitched = gf::AudioClip::Pitched(*clip, std::pow(2.0, step / 12.0), ChainSoundName(name, step))) {
                    clips.push_back(std::move(pitched));
                }
            }
        }
        // Moved last, since the pitched copies above are made from *clip.
        clips.push_back(std::move(clip));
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
