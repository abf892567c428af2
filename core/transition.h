#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

// A scene change that fades a full-screen colour in over half the duration, loads the scene and
// fades it out again. Its canvas survives the change; the overlay also swallows touches meanwhile.
class Transition : public gf::Component {
public:
    // The overlay canvas of the transition in progress ("TransitionCanvas").
    inline static gf::WeakRef<gf::GameObject> canvasObject;
    gf::WeakRef<gf::GameObject> m_overlay;

    // Starts a change to the scene `level`. While one is under way further requests are ignored
    // (logged): two changes at once would load twice and leave an overlay behind. An unknown scene
    // is refused at once, without a fade.
    static void LoadLevel(const std::string& level, float duration, gf::Color fadeColor);
    static bool InProgress() { return static_cast<bool>(canvasObject); }

    static constexpr int kCanvasSortOrder = 10000;
    static constexpr float kLongestCoverHold = 1.0f;  // real seconds

protected:
    void Awake() override;

private:
    gf::Routine Fade(std::string level, float duration, gf::Color fadeColor);
    void SetOpacity(float opacity);
    gf::Color m_color;
};

}  // namespace glintfall
