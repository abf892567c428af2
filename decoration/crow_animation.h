#pragma once

#include <string>

#include "core/ui/ui_particles.h"
#include "decoration/decor_tween.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace glintfall {

// The crow on the map: it wiggles on its perch, hops away from most taps, and now and then falls
// and drops a coin that flies to the coins bar and pays 5 coins; every third crow shows a plain
// interstitial. Its object needs a clickable picture: the button's click calls OnClick.
class crowAnimation : public gf::Component {
public:
    // Markers in the crow's parent (their positions are read).
    gf::WeakRef<gf::GameObject> dropPositionGO;
    gf::WeakRef<gf::GameObject> jumpPositionGO;
    gf::WeakRef<gf::GameObject> defaultPositionGO;
    gf::WeakRef<gf::GameObject> coin;
    gf::WeakRef<UiParticles> coinParticles;
    gf::WeakRef<UiParticles> hitParticles;
    float minTimeToWait = 1.0f;
    float maxTimeToWait = 4.0f;
    float minZRotation = -6.0f;
    float maxZRotation = 6.0f;
    float minTimeToFall = 0.1f;
    float maxTimeFall = 0.5f;
    float jumpTime = 0.2f;
    std::string soundName = "Crow";
    std::string soundNameCrowHit = "CrowHit";
    std::string coinsDropSound = "CoinDrop";
    std::string coinsCollectSound = "CoinCollect";
    // Where the chance of a knock-down comes from.
    decor::Draw draw = decor::DefaultDraw();

    gf::WeakRef<gf::GameObject> coinPositionToMove;
    bool cliked = false;
    bool dead = false;
    gf::TweenHandle animationSeq;

    void OnClick();

    static int CrowCounter();
    static void SetCrowCounter(int value);

    static constexpr const char* kCoinsBarPath = "Canvas/TopBar/BuyCoinsBar";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Wiggle(bool toMin);
    void Jump();
    void Fall();
    void DropCoin();
    void CollectCoin();
    void SetAlpha(float alpha);
    gf::Vec2 MarkerPosition(const gf::WeakRef<gf::GameObject>& marker) const;
    gf::TweenHandle m_move;
};

}  // namespace glintfall
