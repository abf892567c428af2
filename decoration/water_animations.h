#pragma once

#include "decoration/decor_tween.h"
#include "decoration/vfx_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace glintfall {

// A flower that opens on the water: it fades in, sparkles as it fades away, and comes back after a
// random wait.
class BaseWaterFlAnimations : public gf::Component {
public:
    gf::WeakRef<gf::Image> image;
    gf::WeakRef<vFXController> particles;
    float minTimeToWait = 2.0f;
    float maxTimeToWait = 5.0f;
    float timeToChangeColor = 1.2f;
    decor::Draw draw = decor::DefaultDraw();

    virtual void ShowWaterFlowers();
    virtual void ShowParticles();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fades the pictures this cycle shows.
    virtual void Fade(float from, float to, std::function<void()> then);
    void Wait(float seconds, void (BaseWaterFlAnimations::*next)());
    gf::TweenHandle m_tween;
};

class waterFlowersAnimation : public BaseWaterFlAnimations {};

// A lily: two pictures (pad and bloom) fade together and stay while the sparkles play.
class waterLilyAnimation : public BaseWaterFlAnimations {
public:
    gf::WeakRef<gf::Image> secondImage;

    void ShowParticles() override;

protected:
    void OnEnable() override;
    void Fade(float from, float to, std::function<void()> then) override;
};

// A bubble that swells on the swamp and pops.
class swampBubleAnimation : public gf::Component {
public:
    gf::WeakRef<gf::Image> image;
    gf::WeakRef<vFXController> particles;
    float minTimeToWait = 1.0f;
    float maxTimeToWait = 4.0f;
    float minScaleSize = 0.6f;
    float maxScaleSize = 1.0f;
    float minTimeTOScale = 1.0f;
    float maxTimeTOScale = 2.5f;
    decor::Draw draw = decor::DefaultDraw();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Cycle();
    gf::TweenHandle m_tween;
};

namespace decor {
void SetAlpha(gf::Image* image, float alpha);
}

}  // namespace glintfall
