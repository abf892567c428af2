#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "forge/rules/journeyman_rules.h"

namespace glintfall {

class AnimatedButton;
class IdleZoneTimer;
class IdleZoneTimerView;
class JourneymanDataController;
class UIlocalizedText;

// The picture frame of the journeyman's reward: a lock, the reward, or a magnifier while he searches.
class IdlePopupSlot : public gf::Component {
public:
    gf::WeakRef<gf::Image> lockImage;
    gf::WeakRef<gf::Image> rewardImage;
    gf::WeakRef<gf::Image> magnifierImage;

    void SetRewardImage(const gf::Sprite& sprite);
    void ClearRewardImage();
    void SetOpenStatus(bool status);

    std::string TypeName() const override { return "IdlePopupSlot"; }
};

// The journeyman's level, his search with its countdown, and the reward he found with a button to
// collect it. Collecting gives the reward and starts the next search in the same frame, so a kill
// can neither lose it nor give it twice (the saved reward carries the number of its search).
class JourneymanPopup : public Popup {
public:
    // The popup as its resource "Popups/JourneymanIdlePopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<IdleZoneTimerView> rewardTimerView;
    gf::WeakRef<IdlePopupSlot> slot;
    gf::WeakRef<AnimatedButton> getRewardButton;
    gf::WeakRef<gf::RectTransform> infoBlockTarget;
    gf::WeakRef<UIlocalizedText> journeymanText;
    std::string readyLocalizationKey = "journeymanReady";
    std::string searchLocalizationKey = "journeymanSearch";
    std::string getRewardLocalizationKey = "journeymanGetReward";
    gf::WeakRef<gf::Text> levelText;
    gf::WeakRef<gf::Text> upgradePriceText;
    gf::WeakRef<gf::GameObject> coinIcon;
    gf::WeakRef<AnimatedButton> upgradeButton0;
    gf::WeakRef<AnimatedButton> levelPanel;
    gf::WeakRef<gf::Text> rewardCountText;  // "x2" beside the reward picture
    gf::Sprite collectSprite{"UI/ButtonGreen"};
    gf::Sprite collectDisabledSprite{"UI/ButtonDisabled"};

    gf::WeakRef<IdleZoneTimer> rewardTimer;
    std::shared_ptr<JourneymanDataController> journeymanDataController;
    std::optional<JourneymanLevelData> curLvlData;
    std::optional<JourneymanLevelData> nextLvlData;
    std::optional<RewardPoolItem> currentReward;

    AnimatedButton* GetRewardButton() const { return getRewardButton.Get(); }
    gf::RectTransform* InfoBlockTarget() const { return infoBlockTarget.Get(); }

    void Initialize(IdleZoneTimer& newTimer, std::shared_ptr<JourneymanDataController> newJourneymanDataController);
    void GiveOutRewardButtonHandler();
    void ShowInfoPopup();
    bool IsRewardLoading() const { return m_loading; }

    // The forge tutorial listens here (the popup is open and initialised).
    inline static gf::Event<JourneymanPopup&> onJourneymanTutorial1;

    std::string TypeName() const override { return "JourneymanPopup"; }

protected:
    void OnDestroy() override;

private:
    void UpdateLevelDisplay();
    void OnTimerReady();
    void OnTimerNotReady();
    void ShowReward(const RewardPoolItem& reward);
    void SetCollectable(bool on);
    gf::ConnectionId m_readyListener = 0;
    bool m_loading = false;
    int m_loadGeneration = 0;
};

// The journeyman's current and next level with the next level's price and the newest reward it
// unlocks; buys the next level with coins, or opens the coin shop when they are short.
class JourneymanInfoPopup : public Popup {
public:
    // The popup as its resource "Popups/JourneymanIdleInfoPopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<AnimatedButton> closeButton;
    gf::WeakRef<AnimatedButton> upgradeButton;
    gf::WeakRef<gf::Text> pariceText;
    gf::WeakRef<gf::GameObject> coinIcon;
    gf::WeakRef<gf::GameObject> nextLvlPanel;
    gf::WeakRef<gf::Text> curLvlText;
    gf::WeakRef<gf::Text> nextLvlText;
    gf::WeakRef<gf::Image> icon;
    gf::WeakRef<gf::GameObject> maxLevelLabel;   // shown instead of the offer at the top level
    gf::WeakRef<gf::GameObject> newRewardLabel;  // the caption over the unlock picture
    int price = 0;
    std::shared_ptr<JourneymanDataController> journeymanDataController;

    AnimatedButton* CloseButton() const { return closeButton.Get(); }

    void Initialize(const JourneymanLevelData& curLvl, const std::optional<JourneymanLevelData>& nextLvl,
                    const std::optional<gf::Sprite>& nextBooster);
    void UpgradeButtonClickHandler();

    inline static gf::Event<JourneymanInfoPopup&> onJourneymanTutorial2;
    std::string TypeName() const override { return "JourneymanInfoPopup"; }

    static constexpr const char* kPath = "Popups/JourneymanIdleInfoPopup";
    static constexpr const char* kCoinShopPath = "Popups/BuyCoinsPopup";

private:
    bool m_hasNext = false;
};

}  // namespace glintfall
