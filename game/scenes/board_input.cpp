/*
 * Stateless queries over the engine's current input and 2D physics, which answer "no press" or
 * nullptr when there is no input or no collider.
 */
#include "game/scenes/board_input.h"

#include "engine/core/game_object.h"
#include "engine/input/collider_2d.h"
#include "engine/input/input.h"
#include "engine/input/physics_2d.h"

namespace glintfall {

bool BoardInput::PointerPressed(gf::Vec2* screen, bool* overUi) {
    const gf::Input* input = gf::Input::Current();
    if (input == nullptr || !input->GetAnyPointerDown()) {
        return false;
    }
    // When GetPointerDown is false, just the wider any-pointer query saw the press, so the general
    // pointer gives the position and the press is reported as the interface's.
    if (screen != nullptr) {
        *screen = input->GetPointerDown() ? input->PointerDownPosition() : input->PointerPosition();
    }
    if (overUi != nullptr) {
        *overUi = !input->GetPointerDown();
    }
    return true;
}

bool BoardInput::KeyDown(std::string_view key) {
    const gf::Input* input = gf::Input::Current();
    return input != nullptr && input->GetKeyDown(key);
}

gf::GameObject* BoardInput::ObjectAt(gf::Vec2 world) {
    gf::Collider2D* collider = gf::Physics2D::OverlapPoint(world);
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

}  // namespace glintfall
