#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace glintfall {

// Two pictures on one image, for on/off buttons.
class SpriteSwapper : public gf::Component {
public:
    gf::Sprite enabledSprite;
    gf::Sprite disabledSprite;
    gf::WeakRef<gf::Image> image;

    void SwapSprite();
    void SetEnabled(bool on);

protected:
    void Awake() override;

private:
    gf::Image* GetImage();
};

}  // namespace glintfall
