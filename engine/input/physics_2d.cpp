/*
 * Finds the colliders under a world point by walking the running world's object tree and sorting
 * the hits by draw order. Both queries go through Collect, so the single result is the first of
 * the full list.
 */
#include "engine/input/physics_2d.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace gf {
namespace {

struct Hit {
    uint64_t key;
    Collider2D* collider;
};

void Collect(Vec2 world, std::string_view tag, std::vector<Hit>& hits) {
    Engine* engine = Engine::Instance();
    if (!engine) return;
    uint32_t sequence = 0;
    std::vector<GameObject*> stack;
    engine->world().ForEachRoot([&](GameObject& root) {
        stack.assign(1, &root);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipping an object here also skips its children, which are pushed only below.
            if (!o->ActiveSelf() || o->IsBeingDestroyed()) continue;
            ++sequence;
            for (size_t i = 0; i < o->ComponentCount(); ++i) {
                auto* c = dynamic_cast<Collider2D*>(&o->ComponentAt(i));
                if (!c || !c->Enabled() || c->IsBeingDestroyed()) continue;
                if (!tag.empty() && o->Tag() != tag) continue;
                if (!c->OverlapPoint(world)) continue;
                // Without an enabled sprite the object sorts as layer 0, order 0.
                uint64_t layer = 0, order = 32768;
                if (const SpriteRenderer* s = o->GetComponent<SpriteRenderer>(); s && s->Enabled()) {
                    layer = static_cast<uint64_t>(std::clamp(s->SortingLayerIndex(), 0, 255));
                    order = static_cast<uint64_t>(std::clamp(s->sortingOrder, -32768, 32767) + 32768);
                }
                // Layer outweighs order, and order outweighs scene position. Layer 1 with order -5
                // (stored as 32763) beats layer 0 with order 100 (32868). Colliders on one object
                // share a key, so their mutual order is not fixed.
                hits.push_back({(layer << 48) | (order << 32) | sequence, c});
            }
            // Pushed last to first, so the stack yields children in scene order.
            for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
        }
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key > b.key; });
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 world, std::string_view tag) {
    std::vector<Hit> hits;
    Collect(world, tag, hits);
    return hits.empty() ? nullptr : hits.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, std::string_view tag) {
    std::vector<Hit> hits;
    Collect(world, tag, hits);
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

}  // namespace gf
