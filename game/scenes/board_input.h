#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// The engine's input as the board reads it each frame.
struct BoardInput {
    // A press of the primary pointer began this frame; `screen` is where, `overUi` whether an
    // interface element took it.
    static bool PointerPressed(gf::Vec2* screen, bool* overUi);
    static bool KeyDown(std::string_view key);
    // The object of the topmost collider at a world point, or nullptr.
    static gf::GameObject* ObjectAt(gf::Vec2 world);
};

}  // namespace glintfall
