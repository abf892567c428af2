#pragma once

#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;

// The look the shell's small popups share (alert, exit, quit): one frame size, body and button
// styles, the body text and the close cross.
namespace shell_kit {

inline constexpr gf::Vec2 kSmallFrame{600, 560};
inline constexpr ui::TextStyle kBodyStyle{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
inline constexpr ui::TextStyle kButtonStyle{40, ui::kCream, gf::TextAnchor::MiddleCenter, true};

// The message of `key` in the middle of the frame; long ones shrink to fit above the buttons.
gf::Text& Body(gf::GameObject& root, const char* key);
// The button also plays the click sound.
AnimatedButton& Sounding(AnimatedButton& button);
// A close cross on the frame's top right corner.
AnimatedButton& CloseCross(gf::GameObject& root, gf::Vec2 frameSize);

}  // namespace shell_kit
}  // namespace glintfall
