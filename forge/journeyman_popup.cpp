/*
 * Builds and runs the journeyman's two popups: one shows the search and hands over its reward, the
 * other sells the next level. A finished timer leads to OnTimerReady, which loads the reward saved
 * for the current search, or draws and saves one, before ShowReward displays it. Collecting gives
 * the reward, starts the next search and deletes the file. The builders create the trees with
 * placeholder content, so Initialize must supply the data before the buttons can act. An upgrade
 * is passed on through the stored level, which the first popup picks up when it is opened again.
 */
#include "forge/journeyman_popup.h"

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/forge_tutorial_events.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"
#include "forge/idle_zone_scene.h"
#include "forge/idle_zone_timer.h"
#include "forge/idle_zone_timer_view.h"
#include "forge/journeyman.h"
#include "forge/journeyman_data_controller.h"
#include "core/ui/ui_base.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/rect_transform.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

constexpr ui::TextStyle kBig{64, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};

// Each box is a position and a size, relative to the object it is added to. In the 260 wide
// upgrade button, whose edges lie at -130 and 130, the label spans -120 to 4, the coin 4 to 48 and
// the price 46 to 118.
constexpr struct {
    gf::Vec2 frame{640, 860};
    kit::Box portrait{{-170, 210}, {200, 200}};
    kit::Box speech{{95, 215}, {330, 170}};
    kit::Box line{{95, 215}, {300, 150}};
    kit::Box slot{{0, 10}, {250, 210}};
    kit::Box lock{{0, 0}, {110, 110}};
    kit::Box reward{{0, 10}, {140, 140}};
    kit::Box magnifier{{0, 0}, {130, 130}};
    kit::Box rewardCount{{62, -72}, {120, 50}};
    kit::Box timerPill{{0, -140}, {380, 70}};
    kit::Box time{{0, 0}, {370, 64}};
    int timeFont = 36;
    kit::Box collectButton{{0, -250}, {340, 110}};
    kit::Box levelPanel{{-150, -360}, {250, 90}};
    kit::Box levelCaption{{-40, 0}, {150, 50}};
    kit::Box level{{72, 0}, {80, 60}};
    kit::Box upgradeButton{{150, -360}, {260, 96}};
    // The label, coin and price keep clear of the button's rounded ends.
    kit::Box upgradeLabel{{-58, 4}, {124, 50}};
    int upgradeLabelFont = 24;
    kit::Box upgradeCoin{{26, 4}, {44, 44}};
    kit::Box upgradePrice{{82, 4}, {72, 56}};
    int upgradePriceFont = 30;
} kLayout;

// The icon (y from -155 to -35) and the max level text (-90 to -30) overlap on purpose of place:
// Initialize shows the text just when there is no next level, and the icon is hidden then.
constexpr struct {
    gf::Vec2 frame{640, 760};
    kit::Box currentLevel{{-150, 150}, {240, 190}};
    kit::Box nextLevel{{150, 150}, {240, 190}};
    kit::Box caption{{0, 50}, {220, 44}};
    kit::Box nextCaption{{0, 50}, {230, 44}};
    int nextCaptionFont = 26;
    kit::Box level{{0, -20}, {200, 90}};
    kit::Box arrow{{0, 150}, {64, 64}};
    kit::Box newReward{{0, -8}, {500, 44}};
    kit::Box icon{{0, -95}, {120, 120}};
    kit::Box upgradeButton{{0, -245}, {340, 110}};
    kit::Box upgradeLabel{{-70, 4}, {170, 60}};
    kit::Box upgradeCoin{{40, 4}, {52, 52}};
    kit::Box upgradePrice{{110, 4}, {110, 60}};
    kit::Box maxLevel{{0, -60}, {560, 60}};
} kInfoLayout;

// Creates the tree and stores references to its parts in the popup; no timer or level is known
// yet. The click handlers capture the popup by reference, which works because the buttons belong
// to the same tree.
void BuildJourneymanPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "JourneymanK", L.frame);
    JourneymanPopup& popup = root.AddComponent<JourneymanPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.Close(); });

    ui::AddImage(root, "Portrait", "UI/Journeyman", L.portrait.at, L.portrait.size).raycastTarget = false;
    kit::AddPanel(root, "Speech", L.speech.at, L.speech.size);
    popup.journeymanText =
        &ui::AddLabel(root, "Line", popup.searchLocalizationKey, L.line.at, L.line.size, kit::kBody);

    gf::Image& slotPanel = kit::AddPanel(root, "Slot", L.slot.at, L.slot.size);
    IdlePopupSlot& slot = slotPanel.gameObject().AddComponent<IdlePopupSlot>();
    slot.lockImage = &ui::AddImage(slotPanel.gameObject(), "Lock", "UI/Lock", L.lock.at, L.lock.size);
    slot.rewardImage = &ui::AddImage(slotPanel.gameObject(), "Reward", "UI/Coin", L.reward.at, L.reward.size);
    slot.magnifierImage =
        &ui::AddImage(slotPanel.gameObject(), "Magnifier", "UI/Magnifier", L.magnifier.at, L.magnifier.size);
    // The three pictures share the slot and are switched by IdlePopupSlot; none of them should
    // catch presses.
    for (gf::Image* image : {slot.lockImage.Get(), slot.rewardImage.Get(), slot.magnifierImage.Get()})
        image->raycastTarget = false;
    popup.rewardCountText =
        &ui::AddText(slotPanel.gameObject(), "Count", "", L.rewardCount.at, L.rewardCount.size, kit::kInk);
    popup.slot = &slot;

    gf::Image& timerPill = kit::AddPanel(root, "TimerPill", L.timerPill.at, L.timerPill.size, true);
    gf::Text& timerText = ui::AddText(timerPill.gameObject(), "Time", "", L.time.at, L.time.size,
                                      {L.timeFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    IdleZoneTimerView& view = timerPill.gameObject().AddComponent<IdleZoneTimerView>();
    view.timerText = &timerText;
    popup.rewardTimerView = &view;

    AnimatedButton& collect =
        kit::AddActionButton(root, "CollectButton", "UI/ButtonGreen", L.collectButton.at, L.collectButton.size,
                             "CollectK", &popup, [&popup] { popup.GiveOutRewardButtonHandler(); });
    popup.getRewardButton = &collect;

    AnimatedButton& level = kit::AddActionButton(root, "LevelPanel", "UI/Panel", L.levelPanel.at, L.levelPanel.size,
                                                 {}, &popup, [&popup] { popup.ShowInfoPopup(); });
    ui::AddLabel(level.gameObject(), "Caption", "LevelK", L.levelCaption.at, L.levelCaption.size, kit::kInk);
    popup.levelText = &ui::AddText(level.gameObject(), "Level", "1", L.level.at, L.level.size, kit::kInk);
    popup.levelPanel = &level;

    // Opens the same info popup as the level panel. Nothing is paid here: the price is shown for
    // information and the purchase is made in the info popup.
    AnimatedButton& upgrade =
        kit::AddActionButton(root, "UpgradeButton", "UI/Button", L.upgradeButton.at, L.upgradeButton.size, {},
                             &popup, [&popup] { popup.ShowInfoPopup(); });
    ui::AddLabel(upgrade.gameObject(), "Label", "UpgradeK", L.upgradeLabel.at, L.upgradeLabel.size,
                 ui::TextStyle{L.upgradeLabelFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.coinIcon =
        &ui::AddImage(upgrade.gameObject(), "Coin", "UI/Coin", L.upgradeCoin.at, L.upgradeCoin.size).gameObject();
    popup.upgradePriceText =
        &ui::AddText(upgrade.gameObject(), "Price", "0", L.upgradePrice.at, L.upgradePrice.size,
                     ui::TextStyle{L.upgradePriceFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.upgradeButton0 = &upgrade;
    popup.infoBlockTarget = &gf::EnsureRectTransform(level.gameObject());
}

void BuildJourneymanInfoPopup(gf::GameObject& root) {
    const auto& L = kInfoLayout;
    kit::Frame(root, "JourneymanK", L.frame);
    JourneymanInfoPopup& popup = root.AddComponent<JourneymanInfoPopup>();
    ui::AddPopupSounds(popup);
    popup.closeButton = &kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.Close(); });

    gf::Image& current = kit::AddPanel(root, "CurrentLevel", L.currentLevel.at, L.currentLevel.size);
    ui::AddLabel(current.gameObject(), "Caption", "LevelK", L.caption.at, L.caption.size, kit::kInk);
    popup.curLvlText = &ui::AddText(current.gameObject(), "Level", "1", L.level.at, L.level.size, kBig);
    ui::AddImage(root, "Arrow", "UI/Play", L.arrow.at, L.arrow.size).raycastTarget = false;
    gf::Image& next = kit::AddPanel(root, "NextLevel", L.nextLevel.at, L.nextLevel.size);
    ui::AddLabel(next.gameObject(), "Caption", "NextLevelK", L.nextCaption.at, L.nextCaption.size,
                 ui::TextStyle{L.nextCaptionFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    popup.nextLvlText = &ui::AddText(next.gameObject(), "Level", "2", L.level.at, L.level.size, kBig);
    popup.nextLvlPanel = &next.gameObject();

    popup.newRewardLabel =
        &ui::AddLabel(root, "NewReward", "NewRewardK", L.newReward.at, L.newReward.size, kit::kInk).gameObject();
    popup.icon = &ui::AddImage(root, "Icon", "UI/Coin", L.icon.at, L.icon.size);

    AnimatedButton& upgrade =
        kit::AddActionButton(root, "UpgradeButton", "UI/ButtonGreen", L.upgradeButton.at, L.upgradeButton.size, {},
                             &popup, [&popup] { popup.UpgradeButtonClickHandler(); });
    ui::AddLabel(upgrade.gameObject(), "Label", "UpgradeK", L.upgradeLabel.at, L.upgradeLabel.size,
                 kit::kButtonLabel);
    popup.coinIcon =
        &ui::AddImage(upgrade.gameObject(), "Coin", "UI/Coin", L.upgradeCoin.at, L.upgradeCoin.size).gameObject();
    popup.pariceText =
        &ui::AddText(upgrade.gameObject(), "Price", "0", L.upgradePrice.at, L.upgradePrice.size, kit::kButtonLabel);
    popup.upgradeButton = &upgrade;
    popup.maxLevelLabel =
        &ui::AddLabel(root, "MaxLevel", "MaxLevelK", L.maxLevel.at, L.maxLevel.size, kit::kInk).gameObject();
    // Hidden until Initialize knows whether a next level exists.
    popup.maxLevelLabel->SetActive(false);
}

}  // namespace

gf::Prefab JourneymanPopup::Template() { return gf::Prefab{"JourneymanIdlePopup", BuildJourneymanPopup}; }
gf::Prefab JourneymanInfoPopup::Template() { return gf::Prefab{"JourneymanIdleInfoPopup", BuildJourneymanInfoPopup}; }

namespace {

// Accepts null, so a weak reference's Get() can be passed without a check. It switches the whole
// game object, children included.
void Show(gf::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

void SetInteractable(AnimatedButton* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// An empty sprite is still set and shown, so a reward without a picture takes the magnifier away
// all the same.
void IdlePopupSlot::SetRewardImage(const gf::Sprite& sprite) {
    Show(magnifierImage.Get(), false);
    if (gf::Image* image = rewardImage.Get()) {
        image->SetSprite(sprite);
        image->gameObject().SetActive(true);
    }
}

// The searching look: the magnifier stands where the reward will appear.
void IdlePopupSlot::ClearRewardImage() {
    Show(rewardImage.Get(), false);
    Show(magnifierImage.Get(), true);
}

// Leaves the magnifier alone. After opening the slot, the caller has to choose between
// SetRewardImage and ClearRewardImage to settle what is inside.
void IdlePopupSlot::SetOpenStatus(bool status) {
    Show(lockImage.Get(), !status);
    Show(rewardImage.Get(), status);
}

// Fills the popup and joins it to the running timer. Without a data controller it stops early: no
// listener is added and no tutorial event is raised.
void JourneymanPopup::Initialize(IdleZoneTimer& newTimer,
                                 std::shared_ptr<JourneymanDataController> newJourneymanDataController) {
    rewardTimer = &newTimer;
    journeymanDataController = std::move(newJourneymanDataController);
    if (!journeymanDataController) return;
    curLvlData = journeymanDataController->GetLevelData();
    nextLvlData = journeymanDataController->GetNextLevelData();
    if (IdlePopupSlot* s = slot.Get()) s->SetOpenStatus(true);
    UpdateLevelDisplay();
    // The view must not hide itself on ready or stop, since its label then carries the translated
    // collect text that ShowReward puts there.
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->Initialize(newTimer, false, false, true);
    // A repeated call with the same timer replaces the listener instead of adding a second one.
    if (m_readyListener) newTimer.timerReadyEvent.RemoveListener(m_readyListener);
    m_readyListener = newTimer.timerReadyEvent.AddListener(this, [this] { OnTimerReady(); });
    // A timer that ended before the popup opened may raise no further ready event, so its state is
    // checked once by hand.
    if (newTimer.IsTimerReady())
        OnTimerReady();
    else
        OnTimerNotReady();
    // Raised last, so tutorial listeners find the texts, the slot and the collect button already
    // set.
    onJourneymanTutorial1.Invoke(*this);
    ForgeTutorialEvents::journeymanPopupReady.Invoke();
}

// With a next level just the texts change. At the top level the price and coin disappear and both
// ways into the info popup are switched off.
void JourneymanPopup::UpdateLevelDisplay() {
    if (gf::Text* text = levelText.Get()) text->SetText(curLvlData ? std::to_string(curLvlData->lvl) : "-");
    if (nextLvlData) {
        if (gf::Text* price = upgradePriceText.Get()) {
            price->SetText(std::to_string(nextLvlData->levelPrice));
            price->gameObject().SetActive(true);
        }
        return;
    }
    Show(upgradePriceText.Get(), false);
    if (gf::GameObject* coin = coinIcon.Get()) coin->SetActive(false);
    SetInteractable(upgradeButton0.Get(), false);
    if (AnimatedButton* panel = levelPanel.Get()) panel->SetEnabled(false);
}

// Reached from the timer's event and from Initialize. The button is made collectable before the
// reward is known; until ShowReward fills currentReward, a click on it does nothing.
void JourneymanPopup::OnTimerReady() {
    IdleZoneTimer* timer = rewardTimer.Get();
    if (!timer || !journeymanDataController || !curLvlData) return;
    SetCollectable(true);
    timer->StopTimer();
    // A reward already on display or a load still under way must not start a second draw.
    if (currentReward || m_loading) return;
    m_loading = true;
    // The callbacks compare this number with the popup's latest one, so a result that belongs to
    // an earlier load is dropped.
    const int generation = ++m_loadGeneration;
    const int search = JourneymanDataController::SearchesStarted();
    // The file operations finish on later frames, when the popup may have been destroyed. The weak
    // reference detects that, while the shared pointer keeps the controller alive for the
    // callbacks.
    gf::WeakRef<JourneymanPopup> self(this);
    std::shared_ptr<JourneymanDataController> data = journeymanDataController;
    data->LoadSavedRewardAsync([self, data, search, generation](std::optional<SavedJourneymanReward> saved, bool ok) {
        JourneymanPopup* popup = self.Get();
        if (!popup || popup->m_loadGeneration != generation) return;
        // A failed read is not the same as no file: drawing now could overwrite a reward already
        // saved for this search. Clearing the flag lets a later call try again.
        if (!ok) {
            popup->m_loading = false;
            return;
        }
        // Reopening the popup shows the same reward instead of drawing anew. With 4 searches
        // started, a file marked 4 is shown, while one marked 3 is passed over and replaced.
        if (saved && saved->BelongsTo(search)) {
            popup->m_loading = false;
            popup->ShowReward(saved->item);
            return;
        }
        // No reward for this search yet (or only one a crash left behind after it was given).
        std::optional<RewardPoolItem> drawn = popup->curLvlData ? data->DetermineReward(*popup->curLvlData) : std::nullopt;
        if (!drawn) {
            popup->m_loading = false;
            gf::Log::Error("JourneymanPopup: the reward pool is empty");
            return;
        }
        // Saved before it is shown, so a reward the player has seen is the one found after a
        // restart. The loading flag stays set until the save ends.
        SavedJourneymanReward toSave{*drawn, search};
        data->SaveRewardAsync(toSave, [self, reward = *drawn, generation](bool saveOk) {
            JourneymanPopup* p = self.Get();
            if (!p || p->m_loadGeneration != generation) return;
            p->m_loading = false;
            // When the save fails nothing is shown and currentReward stays empty, so the reward
            // cannot be collected.
            if (saveOk) p->ShowReward(reward);
        });
    });
}

// Setting currentReward is what arms the collect button's handler; the rest is display.
void JourneymanPopup::ShowReward(const RewardPoolItem& reward) {
    currentReward = reward;
    if (IdlePopupSlot* s = slot.Get()) {
        const std::optional<std::string> icon =
            journeymanDataController ? journeymanDataController->GetIcon(reward.rewardType) : std::nullopt;
        s->SetRewardImage(icon ? gf::Sprite(*icon) : gf::Sprite());
    }
    if (UIlocalizedText* line = journeymanText.Get()) line->SetKey(readyLocalizationKey);
    // This label stays because the timer was stopped in OnTimerReady and sends no updates that
    // would write digits over it.
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->SetTimerTextLocalizationKey(getRewardLocalizationKey);
    if (gf::Text* count = rewardCountText.Get()) {
        count->SetText("x" + std::to_string(reward.count));
        count->gameObject().SetActive(true);
    }
}

// Changes the button's state and picture together. Whether a click gives anything is decided
// separately in GiveOutRewardButtonHandler.
void JourneymanPopup::SetCollectable(bool on) {
    AnimatedButton* button = getRewardButton.Get();
    if (!button) return;
    button->interactable = on;
    if (gf::Image* image = button->gameObject().GetComponent<gf::Image>())
        image->SetSprite(on ? collectSprite : collectDisabledSprite);
}

// Restores the searching look. It does not touch currentReward, which the collect handler has
// emptied by the time it gets here.
void JourneymanPopup::OnTimerNotReady() {
    SetCollectable(false);
    if (UIlocalizedText* line = journeymanText.Get()) line->SetKey(searchLocalizationKey);
    if (IdlePopupSlot* s = slot.Get()) s->ClearRewardImage();
    Show(rewardCountText.Get(), false);
}

// Gives the reward once and starts the next search. The order matters: empty currentReward, give,
// raise the search number, restart the timer, and delete the file last.
void JourneymanPopup::GiveOutRewardButtonHandler() {
    IdleZoneTimer* timer = rewardTimer.Get();
    if (!timer || !journeymanDataController || !currentReward || !timer->IsTimerReady()) return;
    // Copied and then cleared before anything is given, so a second click stops at the check
    // above.
    const RewardPoolItem reward = *currentReward;
    currentReward.reset();
    // The reward, the next search number and the restarted timer are preference writes of this one
    // frame: they commit together. The file goes afterwards; if a kill leaves it, its search number
    // no longer matches and it is never given again.
    if (!JourneymanRewardIssuer().Give(reward)) return;
    // The next search runs for the duration of its own number, the one every later resume measures
    // it against; starting it with the previous number's would make the countdown jump when the
    // scene opens again.
    const int next = JourneymanDataController::SearchesStarted() + 1;
    // With 4 searches started, 5 is stored and the timer runs for DurationOf(5). From here on a
    // reward file marked 4 no longer belongs to the current search.
    JourneymanDataController::SetSearchesStarted(next);
    timer->StartTimer(static_cast<float>(journeymanDataController->DurationOf(next)));
    // The issuer adds coins directly to the stored count, so the coin displays have to be told the
    // new total here.
    if (GlintfallManager* manager = GlintfallManager::instance.Get())
        if (reward.rewardType == JourneymanReward::Coins && manager->coinsSystem)
            manager->coinsSystem->onCoinsUpdated.Invoke(CoinsSystem::Coins());
    PlayEffect(reward.rewardType == JourneymanReward::Coins ? "CoinCollect" : "Magic");
    SetCollectable(false);
    gf::WeakRef<JourneymanPopup> self(this);
    // The result is ignored because a file left behind no longer matches the search number. The
    // button is already off; the slot and the spoken line change when the deletion completes.
    journeymanDataController->DeleteSavedRewardAsync([self](bool) {
        if (JourneymanPopup* popup = self.Get()) popup->OnTimerNotReady();
    });
    // Puts the new countdown over the collect label at once instead of waiting for the next timer
    // update.
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->SetTimerText(timer->TimeToString());
}

// Swaps this popup for the info popup. The level data is copied into the callback because this
// popup closes itself and may be gone when the callback runs.
void JourneymanPopup::ShowInfoPopup() {
    BaseScene* scene = parentScene.Get();
    if (!scene || !curLvlData) return;
    // Stays empty when there is no next level or it unlocks nothing with a picture; the info popup
    // then hides its icon.
    std::optional<gf::Sprite> unlock;
    if (nextLvlData && journeymanDataController)
        if (std::optional<std::string> path = journeymanDataController->Data().UnlockIcon(*nextLvlData))
            unlock = gf::Sprite(*path);
    const JourneymanLevelData cur = *curLvlData;
    const std::optional<JourneymanLevelData> next = nextLvlData;
    std::shared_ptr<JourneymanDataController> data = journeymanDataController;
    gf::WeakRef<BaseScene> sceneRef(scene);
    scene->OpenPopup<JourneymanInfoPopup>(JourneymanInfoPopup::kPath, [=](JourneymanInfoPopup& info) {
        info.journeymanDataController = data;
        info.Initialize(cur, next, unlock);
        // Closing the info popup, with or without an upgrade, opens the journeyman's popup again,
        // which reads the levels afresh. If the scene is gone or is not the forge, nothing is
        // opened.
        info.onClose.AddListener([sceneRef] {
            auto* forge = dynamic_cast<IdleZoneScene*>(sceneRef.Get());
            if (Journeyman* journeyman = forge ? forge->Journeymen() : nullptr) journeyman->OpenIdlePopup();
        });
    });
    Close();
}

// The timer can outlive the popup, and its listener captures this, so it must be removed before
// the popup goes.
void JourneymanPopup::OnDestroy() {
    if (IdleZoneTimer* timer = rewardTimer.Get()) timer->timerReadyEvent.RemoveListener(m_readyListener);
    Popup::OnDestroy();
}

// Shows either the offer for the next level or the max level text. The flag set here also decides
// whether the upgrade handler does anything.
void JourneymanInfoPopup::Initialize(const JourneymanLevelData& curLvl, const std::optional<JourneymanLevelData>& nextLvl,
                                     const std::optional<gf::Sprite>& nextBooster) {
    if (gf::Text* text = curLvlText.Get()) text->SetText(std::to_string(curLvl.lvl));
    m_hasNext = nextLvl.has_value();
    if (gf::GameObject* label = maxLevelLabel.Get()) label->SetActive(!m_hasNext);
    if (gf::GameObject* label = newRewardLabel.Get()) label->SetActive(m_hasNext);
    if (nextLvl) {
        if (gf::Image* image = icon.Get()) {
            image->gameObject().SetActive(nextBooster.has_value());
            if (nextBooster) image->SetSprite(*nextBooster);
        }
        if (gf::Text* text = nextLvlText.Get()) text->SetText(std::to_string(nextLvl->lvl));
        if (gf::Text* text = pariceText.Get()) text->SetText(std::to_string(nextLvl->levelPrice));
        // Kept for the click handler, so the amount charged is the amount displayed.
        price = nextLvl->levelPrice;
    } else {
        if (gf::GameObject* panel = nextLvlPanel.Get()) panel->SetActive(false);
        SetInteractable(upgradeButton.Get(), false);
        Show(icon.Get(), false);
        Show(pariceText.Get(), false);
        if (gf::GameObject* coin = coinIcon.Get()) coin->SetActive(false);
    }
    onJourneymanTutorial2.Invoke(*this);
    ForgeTutorialEvents::journeymanInfoPopupReady.Invoke();
}

// Pays for and stores one level, or leads to the coin shop. The closing check keeps a second click
// during the closing from paying twice.
void JourneymanInfoPopup::UpgradeButtonClickHandler() {
    if (!m_hasNext || IsClosing()) return;
    const int coins = Prefs().GetInt(CoinsSystem::kCoinsKey, 0);
    // Exactly enough is enough: with a price of 500, 500 coins buy the level and leave 0, while
    // 499 lead to the shop.
    if (coins >= price) {
        GlintfallManager* manager = GlintfallManager::instance.Get();
        // The coin system does the spending when there is one; otherwise the stored count is
        // lowered directly.
        if (manager && manager->coinsSystem) {
            manager->coinsSystem->SpendCoins(price);
        } else {
            Prefs().SetInt(CoinsSystem::kCoinsKey, coins - price);
        }
        // A missing key counts as level 0, so the first upgrade stores 1. It is written before
        // Close, whose listener opens the popup that shows the new level.
        Prefs().SetInt(JourneymanDataController::kLevelKey, Prefs().GetInt(JourneymanDataController::kLevelKey, 0) + 1);
        PlayEffect("CoinsPopButton");
        Close();
        return;
    }
    PlayEffect("Button");
    BaseScene* scene = parentScene.Get();
    if (!scene) return;
    // The shop's prefab is looked up first, so a build without it logs a warning instead of trying
    // to open it. The info popup is not closed on this path.
    if (!gf::Resources::Current() || !gf::Resources::Current()->Prefabs().Has(kCoinShopPath)) {
        gf::Log::Warning("JourneymanInfoPopup: the coin shop is not available");
        return;
    }
    scene->OpenPopup(kCoinShopPath, true);
}

}  // namespace glintfall
