#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/tween/sequence.h"
#include "core/rules/board_enums.h"

namespace gf {
class GameObject;
class SpriteRenderer;
}  // namespace gf

namespace glintfall {

// A bomb's blast along a row or a column: a bright beam the length of the line that flares and
// thins out, with sparks thrown off all along it.
class LineBlast : public gf::Component {
public:
    static constexpr int kEmitters = 7;

    BombDirection direction = BombDirection::Horizontal;
    gf::SpriteRenderer* beam = nullptr;
    std::vector<gf::GameObject*> emitters;

    // World units along the line; the sparks spread out over it.
    void SetLength(float length);
    void Play();

    std::string TypeName() const override { return "LineBlast"; }

protected:
    void OnDisable() override { flare.Kill(); }

private:
    float length = 8.0f;
    gf::Sequence flare;
};

}  // namespace glintfall
