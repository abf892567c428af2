/*
 * Resolves a sprite's picture and layer on demand and works out how large it is, first in its
 * object's space and then in the world. Lookups are remembered in mutable members beside a version
 * or generation number and repeated once that number differs. Bounds builds on LocalRect, which
 * builds on LocalSize.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace gf {

void SpriteRenderer::SetSprite(Sprite sprite) {
    // A new pivot, size or border under the same path keeps the remembered picture.
    if (sprite.path != m_sprite.path) m_pictureGeneration = 0;
    m_sprite = std::move(sprite);
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    m_layerName = std::move(name);
    // Layer versions start at 1, so 0 forces a lookup on the next SortingLayerIndex.
    m_layerVersion = 0;
}

int SpriteRenderer::SortingLayerIndex() const {
    if (m_layerVersion != SortingLayers::Version()) {
        m_layerIndex = SortingLayers::IndexOf(m_layerName);
        m_layerVersion = SortingLayers::Version();
    }
    return m_layerIndex;
}

PictureId SpriteRenderer::Picture(Renderer& renderer) const {
    if (m_sprite.Empty()) return kNoPicture;
    if (m_pictureGeneration != renderer.Generation()) {
        m_picture = renderer.FindPicture(m_sprite.path);
        m_pictureGeneration = renderer.Generation();
    }
    return m_picture;
}

Vec2 SpriteRenderer::LocalSize() const {
    if (drawSize.x > 0 && drawSize.y > 0) return drawSize;
    if (m_sprite.Empty()) return {};
    Vec2 pixels = m_sprite.size;
    if (!m_sprite.HasSize()) {
        Engine* engine = Engine::Instance();
        Renderer* renderer = engine ? engine->Service<Renderer>() : nullptr;
        if (!renderer || !renderer->Ready()) return {};
        pixels = renderer->PictureSize(Picture(*renderer));
    }
    const float ppu = m_sprite.pixelsPerUnit > 0 ? m_sprite.pixelsPerUnit : 100.0f;
    return pixels / ppu;
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 size = LocalSize();
    // A size of 2 by 1 with the pivot at (0.5, 0.5) gives (-1, -0.5, 2, 1).
    return {-m_sprite.pivot.x * size.x, -m_sprite.pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::Bounds() const {
    const Rect r = LocalRect();
    const Affine& m = transform().LocalToWorld();
    // All four corners are needed because a rotation can make any of them the outermost.
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gf
