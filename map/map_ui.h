#pragma once

#include <functional>
#include <string>

#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;

// The map screens' builders: the shell's popup kit with click sounds, and pictures that ignore the pointer.
namespace map_ui {

inline constexpr ui::TextStyle kInk{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};
inline constexpr ui::TextStyle kBody{30, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
inline constexpr ui::TextStyle kButtonLabel{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};

// The framed popup page of `size`; corners and the title band keep their size.
void Frame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size);
// A rounded kit panel stretched to `size`.
gf::Image& AddPanel(gf::GameObject& parent, const std::string& name, gf::Vec2 position, gf::Vec2 size,
                    bool dark = false);
// A kit button that calls `action`; `owner` bounds the listener's life.
AnimatedButton& AddActionButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                                gf::Vec2 position, gf::Vec2 size, const std::string& labelKey,
                                const gf::Object* owner, std::function<void()> action);
AnimatedButton& AddCloseButton(gf::GameObject& root, gf::Vec2 frameSize, const gf::Object* owner,
                               std::function<void()> action);
// An image that ignores the pointer.
gf::Image& AddPicture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                      gf::Vec2 size, gf::Vec2 anchor = {0.5f, 0.5f});

}  // namespace map_ui
}  // namespace glintfall
