// The two journeyman popups' templates, beside their classes.

#include "core/animated_button.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "forge/forge_popup_templates.h"
#include "forge/idle_zone_timer_view.h"
#include "forge/journeyman.h"
#include "forge/journeyman_popup.h"
#include "core/ui/popup_kit.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

// Internal to this file, like the builders below, so the same names in journeyman_popup.cpp do not
// clash at link time.
constexpr ui::TextStyle kBig{64, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};

// Serves JourneymanPopupTemplate(), while JourneymanPopup::Template() uses the builder in
// journeyman_popup.cpp. A change to one does not reach the other. Positions are written in place
// here instead of coming from a layout table.
void BuildJourneymanPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 860};
    kit::Frame(root, "JourneymanK", size);
    JourneymanPopup& popup = root.AddComponent<JourneymanPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.Close(); });

    ui::AddImage(root, "Portrait", "UI/Journeyman", {-170, 210}, {200, 200}).raycastTarget = false;
    kit::AddPanel(root, "Speech", {95, 215}, {330, 170});
    // The key comes from the popup's own field, so the component has to be added before this
    // label. The label is 300 by 150 inside a 330 by 170 panel at the same centre, which leaves
    // margins of 15 and 10.
    popup.journeymanText = &ui::AddLabel(root, "Line", popup.searchLocalizationKey, {95, 215}, {300, 150}, kit::kBody);

    gf::Image& slotPanel = kit::AddPanel(root, "Slot", {0, 10}, {250, 210});
    IdlePopupSlot& slot = slotPanel.gameObject().AddComponent<IdlePopupSlot>();
    // All three pictures start out active; the slot's methods decide later which of them is seen.
    slot.lockImage = &ui::AddImage(slotPanel.gameObject(), "Lock", "UI/Lock", {0, 0}, {110, 110});
    slot.rewardImage = &ui::AddImage(slotPanel.gameObject(), "Reward", "UI/Coin", {0, 10}, {140, 140});
    slot.magnifierImage = &ui::AddImage(slotPanel.gameObject(), "Magnifier", "UI/Magnifier", {0, 0}, {130, 130});
    for (gf::Image* image : {slot.lockImage.Get(), slot.rewardImage.Get(), slot.magnifierImage.Get()})
        image->raycastTarget = false;
    popup.rewardCountText = &ui::AddText(slotPanel.gameObject(), "Count", "", {62, -72}, {120, 50}, kit::kInk);
    popup.slot = &slot;

    gf::Image& timerPill = kit::AddPanel(root, "TimerPill", {0, -140}, {380, 70}, true);
    gf::Text& timerText = ui::AddText(timerPill.gameObject(), "Time", "", {0, 0}, {370, 64},
                                      {36, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    // The view sits on the pill and writes into the text created just before it. The popup keeps
    // only the view and changes the countdown through it.
    IdleZoneTimerView& view = timerPill.gameObject().AddComponent<IdleZoneTimerView>();
    view.timerText = &timerText;
    popup.rewardTimerView = &view;

    // The handler checks for itself whether there is something to collect, so the button needs no
    // condition here.
    AnimatedButton& collect = kit::AddActionButton(root, "CollectButton", "UI/ButtonGreen", {0, -250}, {340, 110},
                                                   "CollectK", &popup, [&popup] { popup.GiveOutRewardButtonHandler(); });
    popup.getRewardButton = &collect;

    AnimatedButton& level = kit::AddActionButton(root, "LevelPanel", "UI/Panel", {-150, -360}, {250, 90}, {}, &popup,
                                                 [&popup] { popup.ShowInfoPopup(); });
    ui::AddLabel(level.gameObject(), "Caption", "LevelK", {-40, 0}, {150, 50}, kit::kInk);
    popup.levelText = &ui::AddText(level.gameObject(), "Level", "1", {72, 0}, {80, 60}, kit::kInk);
    popup.levelPanel = &level;

    AnimatedButton& upgrade = kit::AddActionButton(root, "UpgradeButton", "UI/Button", {150, -360}, {260, 96}, {}, &popup,
                                                   [&popup] { popup.ShowInfoPopup(); });
    // This row has its own measures: a label 140 wide, the coin at 32 and a price 80 wide at 90.
    // kLayout has 124, 26 and 72 at 82, so the two builders draw the row differently.
    ui::AddLabel(upgrade.gameObject(), "Label", "UpgradeK", {-58, 4}, {140, 50},
                 ui::TextStyle{24, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.coinIcon = &ui::AddImage(upgrade.gameObject(), "Coin", "UI/Coin", {32, 4}, {44, 44}).gameObject();
    popup.upgradePriceText = &ui::AddText(upgrade.gameObject(), "Price", "0", {90, 4}, {80, 56},
                                          ui::TextStyle{30, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.upgradeButton0 = &upgrade;
    // EnsureRectTransform returns a reference, and the popup stores its address as a weak
    // reference like the other parts.
    popup.infoBlockTarget = &gf::EnsureRectTransform(level.gameObject());
}

// The counterpart for the level offer. Its numbers match kInfoLayout, so a move made here has to
// be repeated there for both builders to look the same.
void BuildJourneymanInfoPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 760};
    kit::Frame(root, "JourneymanK", size);
    JourneymanInfoPopup& popup = root.AddComponent<JourneymanInfoPopup>();
    ui::AddPopupSounds(popup);
    // Kept on the popup so that CloseButton() can hand it out; the first popup does not store its
    // own.
    popup.closeButton = &kit::AddCloseButton(root, size, &popup, [&popup] { popup.Close(); });

    gf::Image& current = kit::AddPanel(root, "CurrentLevel", {-150, 150}, {240, 190});
    ui::AddLabel(current.gameObject(), "Caption", "LevelK", {0, 50}, {220, 44}, kit::kInk);
    popup.curLvlText = &ui::AddText(current.gameObject(), "Level", "1", {0, -20}, {200, 90}, kBig);
    ui::AddImage(root, "Arrow", "UI/Play", {0, 150}, {64, 64}).raycastTarget = false;
    gf::Image& next = kit::AddPanel(root, "NextLevel", {150, 150}, {240, 190});
    ui::AddLabel(next.gameObject(), "Caption", "NextLevelK", {0, 50}, {230, 44},
                 ui::TextStyle{26, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    // "2" is only a placeholder; Initialize writes the real level or hides the whole panel.
    popup.nextLvlText = &ui::AddText(next.gameObject(), "Level", "2", {0, -20}, {200, 90}, kBig);
    popup.nextLvlPanel = &next.gameObject();

    // The object is stored, not the text, because the caption never changes and is only switched
    // on or off.
    popup.newRewardLabel = &ui::AddLabel(root, "NewReward", "NewRewardK", {0, -8}, {500, 44}, kit::kInk).gameObject();
    popup.icon = &ui::AddImage(root, "Icon", "UI/Coin", {0, -95}, {120, 120});

    // The button, its coin and its price are stored separately because at the top level the button
    // stays visible but disabled, while coin and price disappear.
    AnimatedButton& upgrade = kit::AddActionButton(root, "UpgradeButton", "UI/ButtonGreen", {0, -245}, {340, 110}, {},
                                                   &popup, [&popup] { popup.UpgradeButtonClickHandler(); });
    ui::AddLabel(upgrade.gameObject(), "Label", "UpgradeK", {-70, 4}, {170, 60}, kit::kButtonLabel);
    popup.coinIcon = &ui::AddImage(upgrade.gameObject(), "Coin", "UI/Coin", {40, 4}, {52, 52}).gameObject();
    popup.pariceText = &ui::AddText(upgrade.gameObject(), "Price", "0", {110, 4}, {110, 60}, kit::kButtonLabel);
    popup.upgradeButton = &upgrade;
    popup.maxLevelLabel = &ui::AddLabel(root, "MaxLevel", "MaxLevelK", {0, -60}, {560, 60}, kit::kInk).gameObject();
    // Switched off after it has been stored, so that Initialize can still reach it to show it.
    popup.maxLevelLabel->SetActive(false);
}

}  // namespace

// Free functions, so a caller can get the prefabs without naming the popup classes. They carry the
// same prefab names as the two static Template() methods.
gf::Prefab JourneymanPopupTemplate() { return gf::Prefab{"JourneymanIdlePopup", BuildJourneymanPopup}; }
gf::Prefab JourneymanInfoPopupTemplate() { return gf::Prefab{"JourneymanIdleInfoPopup", BuildJourneymanInfoPopup}; }

}  // namespace glintfall
