/*
 * Lays out and animates the beam of a line blast. SetLength sizes the beam and spreads the
 * emitters along the chosen axis; Play repeats that layout and then runs a short flare on the
 * beam's alpha and scale.
 */
#include "game/common/line_blast.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"

namespace glintfall {

namespace {
constexpr float kThickness = 1.1f;
}

void LineBlast::SetLength(float newLength) {
    length = newLength;
    const bool horizontal = direction == BombDirection::Horizontal;
    if (beam != nullptr) {
        beam->drawSize = horizontal ? gf::Vec2{length, kThickness} : gf::Vec2{kThickness, length};
    }
    const int count = static_cast<int>(emitters.size());
    for (int i = 0; i < count; ++i) {
        // Each emitter sits in the middle of an equal share of the line: with length 7 and 7
        // emitters they stand at -3, -2 and so on up to 3. With no emitters the loop, and so the
        // division, is skipped.
        const float along = -length * 0.5f + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(count);
        emitters[static_cast<std::size_t>(i)]->transform().SetLocalPosition(horizontal ? gf::Vec2{along, 0.0f}
                                                                                      : gf::Vec2{0.0f, along});
    }
}

void LineBlast::Play() {
    SetLength(length);
    // A flare still running would go on writing the same alpha and scale as the new one.
    flare.Kill();
    if (beam == nullptr) {
        return;
    }
    gf::SpriteRenderer* target = beam;
    gf::Transform& beamTransform = beam->transform();
    const bool horizontal = direction == BombDirection::Horizontal;
    const gf::Vec2 thick = horizontal ? gf::Vec2{1.0f, 1.5f} : gf::Vec2{1.5f, 1.0f};
    const gf::Vec2 thin = horizontal ? gf::Vec2{1.0f, 0.15f} : gf::Vec2{0.15f, 1.0f};
    target->color.a = 0.0f;
    beamTransform.SetLocalScale(thick);
    auto alpha = [this, target](float to, float seconds) {
        return gf::Tween::To<float>(
            this, [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, to, seconds);
    };
    flare = gf::Sequence::Create(this);
    // The beam lights up in 0.06 seconds, then thins and fades together for 0.4, as Join starts
    // alongside the preceding step.
    flare.Append(alpha(1.0f, 0.06f));
    flare.Append(gf::DoScale(beamTransform, thin, 0.4f).SetEase(gf::Ease::InQuad));
    flare.Join(alpha(0.0f, 0.4f).SetEase(gf::Ease::InQuad));
}

}  // namespace glintfall
