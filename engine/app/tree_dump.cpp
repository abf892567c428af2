/*
 * Takes a snapshot of the live scene as JSON. TreeDump goes through the roots of the current
 * engine's world and Describe recurses from each into its children, adding a component's key when
 * the object has that component. ScreenRectOf and TextOf feed the dump and can also be called
 * alone for a single object. The tree is read in place, so an engine has to be running.
 */
#include "engine/app/tree_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gf {

// A RectTransform takes precedence over a sprite on the same object. With neither, or with a
// sprite but no main camera, there is no rectangle.
std::optional<Rect> ScreenRectOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->ScreenRect();
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const Rect b = sprite->Bounds();  // world units, y up
        const Vec2 a = camera->WorldToScreenPoint({b.x, b.y});
        const Vec2 c = camera->WorldToScreenPoint({b.x + b.w, b.y + b.h});
        // Opposite corners may swap order on the way to the screen, as the world's y points up.
        // Corners at (100, 300) and (180, 200) give x 100, y 200, width 80, height 100; plain
        // subtraction would give a height of -100.
        return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    }
    return std::nullopt;
}

std::optional<std::string> TextOf(GameObject& object) {
    if (auto* text = object.GetComponent<Text>()) return text->text();
    return std::nullopt;
}

namespace {
std::string HexColour(const Color& c) {
    // Clamping keeps each channel to two hex digits, so "#RRGGBB" and its terminator just fit the
    // 8 bytes. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

nlohmann::json Picture(const Sprite& sprite, const Color& colour) {
    nlohmann::json j;
    j["picture"] = sprite.path;
    j["color"] = HexColour(colour);
    // Opacity is separate because the hex colour leaves alpha out; it is written as stored,
    // without clamping.
    j["opacity"] = colour.a;
    return j;
}

// Inactive objects are described like active ones, with their state in the two flags. Optional
// keys are left out when they have nothing to show, so a reader must test for them.
nlohmann::json Describe(GameObject& o) {
    nlohmann::json j;
    j["name"] = o.Name();
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    if (auto text = TextOf(o)) j["text"] = *text;
    if (auto* label = o.GetComponent<Text>()) {
        const Rect& d = label->DrawnScreenBounds();
        // Bounds with no area are left out.
        if (d.w > 0 && d.h > 0) j["drawn"] = {d.x, d.y, d.w, d.h};
    }
    if (auto r = ScreenRectOf(o)) j["rect"] = {r->x, r->y, r->w, r->h};
    if (auto* image = o.GetComponent<Image>()) j["image"] = Picture(image->sprite(), image->color);
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) j["sprite"] = Picture(sprite->sprite(), sprite->color);
    if (auto* animator = o.GetComponent<Animator>())
        j["animator"] = {{"state", animator->CurrentState()}, {"lastTrigger", animator->LastTrigger()}};
    if (auto* source = o.GetComponent<AudioSource>()) {
        const auto& clip = source->Clip();
        // A source without a clip still gets an entry, with an empty path.
        j["sound"] = {{"clip", clip ? clip->Path() : std::string()}, {"mute", source->Mute()}};
    }
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < o.ComponentCount(); ++i) components.push_back(o.ComponentAt(i).TypeName());
    if (!components.empty()) j["components"] = components;
    nlohmann::json children = nlohmann::json::array();
    // Recursion goes as deep as the tree, and children keep their sibling order.
    for (size_t i = 0; i < o.ChildCount(); ++i) children.push_back(Describe(o.Child(i)));
    if (!children.empty()) j["children"] = children;
    return j;
}
}  // namespace

nlohmann::json TreeDump() {
    World& world = Engine::Current().world();
    nlohmann::json j;
    // This names the active scene alone, though the roots below also include those of the
    // persistent scene.
    j["scene"] = world.ActiveScene().Name();
    nlohmann::json roots = nlohmann::json::array();
    world.ForEachRoot([&](GameObject& root) { roots.push_back(Describe(root)); });
    j["roots"] = roots;
    return j;
}

bool WriteTreeDump(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << TreeDump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

}  // namespace gf
