#pragma once

#include <string_view>

namespace gf {
class GameObject;
}

namespace glintfall {

// Animator triggers of the piece templates ("Falling", "SuggestedMatch", "Reset", "NoMatches").
// Unknown triggers and objects without an animator are ignored.
void FireTrigger(gf::GameObject& object, std::string_view trigger);
bool HasAnimator(const gf::GameObject& object);
// Back to the idle look, for a copy going into or out of its pool.
void ResetAnimator(gf::GameObject& object);

}  // namespace glintfall
