/*
 * Finds the main camera and converts points between world, screen and viewport space. The point
 * conversions go through WorldToScreenMatrix, which is computed on each call from the transform,
 * orthographicSize and screen size, so there is no cached state to refresh.
 */
#include "engine/render/camera.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace gf {

Camera* Camera::Main() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    // Game code asks for it often: walk the tree with a reused stack instead of collecting lists.
    static thread_local std::vector<GameObject*> stack;
    engine->world().ForEachRoot([&](GameObject& root) {
        if (tagged) return;
        // Also drops entries left over from a search that stopped at a tagged camera.
        stack.assign(1, &root);
        while (!stack.empty() && !tagged) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipped before its children are pushed, so an inactive object hides its whole
            // subtree.
            if (!o->ActiveSelf() || o->IsBeingDestroyed()) continue;
            for (size_t i = 0; i < o->ComponentCount() && !tagged; ++i) {
                auto* c = dynamic_cast<Camera*>(&o->ComponentAt(i));
                if (!c || !c->IsActiveAndEnabled()) continue;
                if (!first) first = c;
                if (o->Tag() == "MainCamera") tagged = c;
            }
            // Pushed last to first so the first child is popped next; this depth-first order
            // decides which camera is the fallback.
            for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
        }
    });
    return tagged ? tagged : first;
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from reaching the division.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::Height()) / (2.0f * size);
}

Affine Camera::WorldToScreenMatrix() const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().Position();
    Affine m;
    m.a = ppu;
    m.b = 0;
    m.c = 0;
    // World y points up and screen y down. With size 5 on 1920x1080, ppu is 108; a camera at (2,
    // 1) gets tx 744 and ty 648, putting its own position at (960, 540).
    m.d = -ppu;
    const Vec2 screen = Screen::Size();
    m.tx = screen.x * 0.5f - c.x * ppu;
    m.ty = screen.y * 0.5f + c.y * ppu;
    return m;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const Vec2 s = WorldToScreenPoint(world);
    const Vec2 screen = Screen::Size();
    // Viewport y is 0 at the bottom edge and 1 at the top.
    return {s.x / screen.x, 1.0f - s.y / screen.y};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    const Vec2 screen = Screen::Size();
    return ScreenToWorldPoint({viewport.x * screen.x, (1.0f - viewport.y) * screen.y});
}

Rect Camera::WorldViewRect() const {
    const float h = 2.0f * orthographicSize;
    const float w = h * Aspect();
    const Vec2 c = transform().Position();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace gf
