#pragma once

#include <string>

#include "engine/render/picture_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace gf {

// A picture, or a plain colour when it has no sprite, filling its rectangle. Filled images show a part:
// Horizontal and Vertical cut from fillOrigin (0: left or bottom, 1: right or top), Radial360 sweeps
// round the centre from fillOrigin (0 bottom, 1 right, 2 top, 3 left), clockwise or not. Sliced images
// keep the sprite's border unstretched. A sprite whose picture is missing draws nothing. A plain
// colour image may leave a round hole (a tutorial's spotlight): `holeRadius` above 0 cuts a circle
// round `holeCentre` (own space, canvas units); pointer presses are still caught over the hole.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Vec2 holeCentre{0.0f, 0.0f};
    float holeRadius = 0.0f;

    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite sprite);
    void SetSprite(std::string path) { SetSprite(Sprite(std::move(path))); }
    bool HasSprite() const { return !m_sprite.Empty(); }

    // Sizes the rectangle to the picture (100 canvas units per pixelsPerUnit pixels).
    void SetNativeSize();

    void Draw(UiDrawContext& context) override;
    std::string TypeName() const override { return "Image"; }

private:
    PictureId Picture(Renderer& renderer) const;
    Vec2 PicturePixels(Renderer& renderer) const;
    void DrawPart(UiDrawContext& c, const Affine& m, PictureId id, const Rect& local, const Rect& full, const Color& tint);
    void DrawRadial(UiDrawContext& c, const Affine& m, PictureId id, const Rect& r, const Color& tint);
    void DrawSliced(UiDrawContext& c, const Affine& m, PictureId id, const Rect& r, const Color& tint);

    Sprite m_sprite;
    mutable PictureId m_picture = kNoPicture;
    mutable uint32_t m_pictureGeneration = 0;
};

}  // namespace gf
