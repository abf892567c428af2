#pragma once

#include "engine/core/math.h"

namespace gf {

// Anything with a colour that fades and tints (sprites, images, texts). Tweens fade through this.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetTint() const = 0;
    virtual void SetTint(const Color& color) = 0;
};

}  // namespace gf
