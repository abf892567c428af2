/*
 * Gathers what can be drawn in the scene tree and draws it once for each camera. Collect walks the
 * tree, fills the item and camera lists and sorts them; Draw then goes through those lists,
 * sending sprites to DrawSprite and calling the other drawables directly. The lists hold plain
 * pointers, so the collected objects must stay alive until Draw is done. The caller is expected to
 * start the frame with the colour Collect returns, because Draw does not clear for the first
 * camera.
 */
#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_drawable.h"

namespace gf {

Color WorldPass::Collect(World& world) {
    m_items.clear();
    m_cameras.clear();
    // Counts the items in tree order. It makes every key different, so the unstable std::sort
    // below still gives a fixed order.
    uint32_t sequence = 0;
    world.ForEachRoot([&](GameObject& root) {
        m_stack.clear();
        m_stack.push_back(&root);
        while (!m_stack.empty()) {
            GameObject* o = m_stack.back();
            m_stack.pop_back();
            // Leaves before the children are pushed, so an inactive object hides its whole
            // subtree.
            if (!o->ActiveSelf() || o->IsBeingDestroyed()) continue;
            for (size_t i = 0; i < o->ComponentCount(); ++i) {
                Component& c = o->ComponentAt(i);
                if (!c.Enabled() || c.IsBeingDestroyed()) continue;
                // layer | order | tree position: one integer compare per pair when sorting.
                auto key = [&](int layerIndex, int sortingOrder) {
                    const uint64_t layer = static_cast<uint64_t>(std::clamp(layerIndex, 0, 255));
                    // Shifting by 32768 makes negative orders sort properly as unsigned: -1
                    // becomes 32767 and 0 becomes 32768. The clamps keep each field within its own
                    // bits of the key.
                    const uint64_t order = static_cast<uint64_t>(std::clamp(sortingOrder, -32768, 32767) + 32768);
                    return (layer << 48) | (order << 32) | sequence++;
                };
                if (auto* s = c.As<SpriteRenderer>()) {
                    m_items.push_back({key(s->SortingLayerIndex(), s->sortingOrder), s, nullptr});
                } else if (auto* d = c.As<WorldDrawable>()) {
                    m_items.push_back({key(d->WorldSortingLayerIndex(), d->WorldSortingOrder()), nullptr, d});
                } else if (auto* cam = c.As<Camera>()) {
                    m_cameras.push_back(cam);
                }
            }
            // Pushed last to first, so the first child is popped next and its whole subtree is
            // numbered before its siblings.
            for (size_t i = o->ChildCount(); i-- > 0;) m_stack.push_back(&o->Child(i));
        }
    });
    // Stable, so cameras of equal depth keep their tree order.
    std::stable_sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    return m_cameras.empty() ? Color::Black() : m_cameras.front()->backgroundColor;
}

void WorldPass::Draw(Renderer& renderer) {
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        Camera& camera = *m_cameras[i];
        // Clearing here also wipes what earlier cameras drew; a later camera with other flags
        // draws on top of them.
        if (i > 0 && camera.clearFlags == Camera::ClearFlags::SolidColor) renderer.Clear(camera.backgroundColor);
        const Affine worldToScreen = camera.WorldToScreenMatrix();
        for (const Item& item : m_items) {
            if (item.sprite) DrawSprite(renderer, *item.sprite, worldToScreen);
            else item.drawable->DrawWorld(renderer, worldToScreen);
        }
    }
}

void WorldPass::DrawSprite(Renderer& renderer, SpriteRenderer& sprite, const Affine& worldToScreen) {
    if (sprite.color.a <= 0.0f) return;
    const PictureId id = sprite.Picture(renderer);
    if (id == kNoPicture) return;
    const Rect local = sprite.LocalRect();
    if (local.w <= 0 || local.h <= 0) return;
    Quad q = Quad::FromLocal(worldToScreen * sprite.transform().LocalToWorld(), local);
    // The corners trade places while the texture rectangle stays whole, which mirrors the picture
    // without moving it. With both flips, corners 0 1 2 3 end up as 2 3 0 1, a half turn.
    if (sprite.flipX) {
        std::swap(q.p[0], q.p[1]);
        std::swap(q.p[3], q.p[2]);
    }
    if (sprite.flipY) {
        std::swap(q.p[0], q.p[3]);
        std::swap(q.p[1], q.p[2]);
    }
    if (!sprite.clipToWorldRect) {
        renderer.DrawPicture(id, q, UvRect{}, sprite.color);
        return;
    }
    const Rect& c = sprite.worldClip;
    const Vec2 a = worldToScreen.Apply({c.x, c.y});
    const Vec2 b = worldToScreen.Apply({c.x + c.w, c.y + c.h});
    // The matrix may turn an axis round, so either corner can be the smaller one; min and abs keep
    // the size from going negative.
    const Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // Most pictures lie wholly inside or outside; only those across the edge pay for a clip.
    const Rect box = q.Bounds();
    if (box.x >= screen.x && box.y >= screen.y && box.x + box.w <= screen.x + screen.w &&
        box.y + box.h <= screen.y + screen.h) {
        renderer.DrawPicture(id, q, UvRect{}, sprite.color);
        return;
    }
    if (box.x >= screen.x + screen.w || box.y >= screen.y + screen.h || box.x + box.w <= screen.x ||
        box.y + box.h <= screen.y) {
        return;
    }
    renderer.PushClip(screen);
    if (!renderer.ClipIsEmpty()) renderer.DrawPicture(id, q, UvRect{}, sprite.color);
    // Runs even when the clip was empty and nothing was drawn, so that each push has its pop.
    renderer.PopClip();
}

}  // namespace gf
