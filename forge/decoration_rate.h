#pragma once

namespace glintfall {

// The forge's decorations (sparks, glows, water) move at this rate rather than every frame: the
// renderer skips frames in which nothing changed, so the frames between steps cost almost nothing.
inline constexpr float kDecorationStep = 1.0f / 30.0f;

// Collects frame time and says when a decoration step is due; `Take` hands over the time gathered.
class DecorationClock {
public:
    bool Tick(float dt) {
        m_pending += dt;
        return m_pending >= kDecorationStep;
    }
    float Take() {
        const float t = m_pending;
        m_pending = 0.0f;
        return t;
    }

private:
    float m_pending = 0.0f;
};

}  // namespace glintfall
