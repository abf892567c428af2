#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf {
class AudioClip;
}

namespace glintfall {

// Plays a named effect through the sound manager (nothing when there is none, or sound is off).
void PlayBoardSound(std::string_view name);
// The blast sound of the `step`-th booster going off in one chain: a semitone higher each step.
void PlayChainSound(std::string_view name, int step);
// "Bomb" at `step` semitones up: "Bomb+3"; the plain name at step 0.
std::string ChainSoundName(std::string_view name, int step);

// The board's own effects, registered with the sound manager while a board scene lives. Returns
// the clips that were loaded, to be handed back to UnregisterBoardSounds.
std::vector<std::shared_ptr<gf::AudioClip>> RegisterBoardSounds(const std::vector<std::string>& names);
void UnregisterBoardSounds(const std::vector<std::shared_ptr<gf::AudioClip>>& clips);

// The names of the board's effects.
const std::vector<std::string>& BoardSoundNames();

}  // namespace glintfall
