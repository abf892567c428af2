#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "forge/decoration_rate.h"

namespace glintfall {

// A steady stream of small pictures on the canvas (a machine's sparks or steam): a fixed set of
// pieces, each rising along `direction` and fading over its life, spread evenly over time so the
// stream never bunches. Stopping lets the pieces in flight finish.
class ForgeSparks : public gf::Component {
public:
    std::string picture = "Particles/Spark";
    int count = 6;
    float lifetime = 1.2f;        // seconds
    gf::Vec2 direction{0, 1};     // canvas units per second at the start
    float spread = 30.0f;         // sideways sway, canvas units
    float size = 26.0f;
    float endScale = 0.3f;
    gf::Color tint = gf::Color::White();

    void Play();
    void Stop();
    bool IsEmitting() const { return m_emitting; }
    size_t VisiblePieces() const;

    std::string TypeName() const override { return "ForgeSparks"; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    struct Piece {
        gf::WeakRef<gf::Image> image;
        float age = 0.0f;
        bool alive = false;
        float side = 0.0f;
    };
    std::vector<Piece> m_pieces;
    bool m_emitting = true;
    float m_clock = 0.0f;
    DecorationClock m_step;
};

}  // namespace glintfall
