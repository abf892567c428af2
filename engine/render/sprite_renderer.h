#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/tintable.h"
#include "engine/render/picture_cache.h"
#include "engine/render/sprite.h"

namespace gf {

class Renderer;

// Draws a sprite in the world at its object's transform. Sprites draw by sorting layer (see
// SortingLayers), then `sortingOrder`, then their order in the scene tree. The world size is the
// picture's pixel size divided by the sprite's pixelsPerUnit, unless `drawSize` is set.
class SpriteRenderer : public Component, public Tintable {
public:
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 drawSize{0.0f, 0.0f};  // world units; (0,0): from the picture
    // When set, only the part of the picture inside this world rectangle (x, y: bottom-left) is drawn.
    bool clipToWorldRect = false;
    Rect worldClip{};

    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite sprite);
    void SetSprite(std::string path) { SetSprite(Sprite(std::move(path))); }

    const std::string& sortingLayerName() const { return m_layerName; }
    void SetSortingLayerName(std::string name);
    int SortingLayerIndex() const;

    // Size of the drawn picture in world units before the transform (0 when there is no picture).
    Vec2 LocalSize() const;
    // World-space axis-aligned box around the drawn picture; x, y is the bottom-left corner.
    Rect Bounds() const;

    Color GetTint() const override { return color; }
    void SetTint(const Color& c) override { color = c; }

    // Resolved through the renderer, remembered until the sprite or the renderer changes.
    PictureId Picture(Renderer& renderer) const;
    // The sprite's rectangle in its object's space (y up), pivot at the origin.
    Rect LocalRect() const;

    std::string TypeName() const override { return "SpriteRenderer"; }

private:
    Sprite m_sprite;
    std::string m_layerName = "Default";
    mutable int m_layerIndex = 0;
    mutable uint32_t m_layerVersion = 0;
    mutable PictureId m_picture = kNoPicture;
    mutable uint32_t m_pictureGeneration = 0;
};

}  // namespace gf
