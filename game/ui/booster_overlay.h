#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace gf {
class CanvasGroup;
}

namespace glintfall {

// The dark overlay with its hint text while the player places an in-level booster. It fades in
// over 0.4 s and only then blocks the interface behind it; it fades out over 0.2 s.
class BoosterOverlay : public gf::Component {
public:
    gf::CanvasGroup* panelGroup = nullptr;
    gf::CanvasGroup* textGroup = nullptr;

    gf::TweenHandle FadeIn();
    void FadeOut();

    std::string TypeName() const override { return "BoosterOverlay"; }

protected:
    void Awake() override;

private:
    void Apply(float alpha);
    void SetBlocking(bool blocking);
    gf::TweenHandle fade;
};

}  // namespace glintfall
