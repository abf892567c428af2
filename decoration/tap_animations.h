#pragma once

#include <string>

#include "decoration/vfx_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace glintfall {

// Scenery that plays a burst and a sound when tapped, and takes the next tap once it is over.
class BaseOnClikAnimations : public gf::Component, public gf::IPointerClickHandler {
public:
    gf::WeakRef<vFXController> mainParticleSystem;
    std::string soundName = "Magic";
    float timeToPlay = 1.0f;

    void OnPointerClick(gf::PointerEventData& data) override;
    // The same as a tap.
    void Tap();
    bool IsPlaying() const { return m_playing; }

protected:
    void OnDisable() override;

private:
    bool m_playing = false;
};

// A spark of lightning over a rod.
class LightningClick : public BaseOnClikAnimations {
public:
    LightningClick() { soundName = "Lightning"; }
};

// A dark aura around a cursed thing.
class DarkMagicAura : public BaseOnClikAnimations {};

// Cut once: the first tap slashes it ("tap" on its animator) and it stays cut.
class CutObjectsAnimation : public gf::Component, public gf::IPointerClickHandler {
public:
    std::string soundName = "SlashSound";

    void OnPointerClick(gf::PointerEventData& data) override;
    void Tap();
    bool IsCut() const { return m_cut; }

private:
    bool m_cut = false;
};

// A boat that sails to its marker when tapped.
class BoatAnimation : public gf::Component, public gf::IPointerClickHandler {
public:
    gf::WeakRef<gf::GameObject> position;
    float timeToMove = 3.0f;
    std::string soundName = "Boat";

    void OnClick();
    void OnPointerClick(gf::PointerEventData& data) override;

protected:
    void OnDisable() override { m_tween.Kill(); }

private:
    gf::TweenHandle m_tween;
};

}  // namespace glintfall
