#pragma once

#include <string>
#include <vector>

#include "core/ui/ui_particles.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "map/rules/order_rules.h"

namespace glintfall {

class AnimatedButton;

// One level slot of the order popup: the level's family picture, number and shown stars; a tap
// starts the level.
class Orderpopuplevels : public gf::Component {
public:
    int numLevel = 0;
    int machine = 0;
    gf::WeakRef<gf::Image> main;
    std::vector<gf::Sprite> machineSprites;
    gf::WeakRef<gf::Image> firstStar;
    gf::WeakRef<gf::Image> secondStar;
    gf::WeakRef<gf::Image> thirdStar;
    gf::Sprite yellowStar;
    gf::Sprite greyStar;
    gf::WeakRef<gf::GameObject> shine;
    gf::WeakRef<gf::Text> numberText;
    bool isUsed = false;

    bool IsUsed() const { return isUsed; }
    void SetLevelData(int starsAmount, int levelNumber, int machineType, bool show = false);
    void ShowItem(bool show);
    void OnButtonPressed();
};

// The order's star wall and its current stars; the free spin button.
class OrderPopupStarWall : public gf::Component {
public:
    std::vector<gf::WeakRef<gf::GameObject>> starsAmount;
    std::vector<gf::WeakRef<gf::GameObject>> starwallAmount;
    gf::WeakRef<AnimatedButton> spinsButtons;
    gf::WeakRef<gf::Slider> starsAmountSlider;
    gf::WeakRef<gf::GameObject> hand;

    void SetValues(int starWall, int maxValue, int value, int minValue = 0);
    void ActiveSpinsButton(bool active = true, bool show = true);
};

// A coin that jumps out of the reward and flies to the coins bar.
class OrderCoinFly : public gf::Component {
public:
    std::string coinsCollectSound = "CoinCollect";
    std::string coinsDropSound = "CoinDrop";
    gf::WeakRef<gf::GameObject> coinPositionToMove;
    gf::WeakRef<UiParticles> vFXController;  // a sparkle as the coin leaves the pile
    gf::WeakRef<gf::Image> image;

    static constexpr const char* kCoinsBarPath = "Canvas/TopBar/BuyCoinsBar";

protected:
    void OnEnable() override;
    void Start() override;
};

// The coin reward of the order popup.
class OrderRewardPanel : public gf::Component {
public:
    std::vector<gf::Sprite> coinsSprt;  // by CoinsRewardType
    std::vector<gf::WeakRef<OrderCoinFly>> flyCoins;
    gf::WeakRef<gf::Image> image;
    gf::WeakRef<gf::Text> rewardAmount;

    static constexpr const char* kUpToKey = "RewardUpToK";

    void SetData(CoinsRewardType type, int reward, bool fade = false);
    // "up to N": what the order pays with three stars.
    void ShowUpTo(int best);
    void ShowCoins(int number);
};

// A coin bobbing beside the reward.
class OrderCoin : public gf::Component {
public:
    gf::WeakRef<gf::Image> image;

protected:
    void Start() override;

private:
    gf::Sequence m_loop;
};

}  // namespace glintfall
