#pragma once

#include <functional>
#include <string>

#include "core/ui_factory.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;
class UiParticles;

// Builders shared by the popup templates: the art kit's frame at any size, panels, buttons bound to
// a popup's action, coin counters and sparkle bursts.
namespace kit {

inline constexpr gf::Vec2 kFrameSize{640, 840};
inline constexpr ui::TextStyle kInk{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};
inline constexpr ui::TextStyle kBody{30, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
inline constexpr ui::TextStyle kButtonLabel{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};

// One rectangle of a screen's layout table: its centre from the parent's centre, and its size.
struct Box {
    gf::Vec2 at;
    gf::Vec2 size;
};

// The framed popup page of `size` with its title band. Returns the title's text.
gf::Text& Frame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size = kFrameSize);

// A rounded panel of the kit ("UI/Panel" or "UI/PanelDark") stretched to `size` without distorting
// its corners.
gf::Image& AddPanel(gf::GameObject& parent, const std::string& name, gf::Vec2 position, gf::Vec2 size,
                    bool dark = false);

// A kit button that calls `action` when clicked. `owner` bounds the listener's life.
AnimatedButton& AddActionButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                                gf::Vec2 position, gf::Vec2 size, const std::string& labelKey,
                                const gf::Object* owner, std::function<void()> action);

// The round close button at the frame's top-right corner.
AnimatedButton& AddCloseButton(gf::GameObject& root, gf::Vec2 frameSize, const gf::Object* owner,
                               std::function<void()> action);

// A dark pill with a coin and the balance; returns the balance's text.
gf::Text& AddCoinCounter(gf::GameObject& parent, gf::Vec2 position);

// A sparkle burst placed at `position`.
UiParticles& AddParticles(gf::GameObject& parent, const std::string& name, gf::Vec2 position,
                          const std::string& picture, int count, float radius);

// An animator whose "GoalAchieved" trigger bounces the object.
void AddBounce(gf::GameObject& object);

}  // namespace kit
}  // namespace glintfall
