#include "forge/journeyman_popup.h"

#include "core/animated_button.h"
#include "core/base_scene.h"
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
#include "services/ui_base.h"

namespace glintfall {

namespace {

void Show(gf::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

void SetInteractable(AnimatedButton* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void IdlePopupSlot::SetRewardImage(const gf::Sprite& sprite) {
    Show(magnifierImage.Get(), false);
    if (gf::Image* image = rewardImage.Get()) {
        image->SetSprite(sprite);
        image->gameObject().SetActive(true);
    }
}

void IdlePopupSlot::ClearRewardImage() {
    Show(rewardImage.Get(), false);
    Show(magnifierImage.Get(), true);
}

void IdlePopupSlot::SetOpenStatus(bool status) {
    Show(lockImage.Get(), !status);
    Show(rewardImage.Get(), status);
}

void JourneymanPopup::Initialize(IdleZoneTimer& newTimer,
                                 std::shared_ptr<JourneymanDataController> newJourneymanDataController) {
    rewardTimer = &newTimer;
    journeymanDataController = std::move(newJourneymanDataController);
    if (!journeymanDataController) return;
    curLvlData = journeymanDataController->GetLevelData();
    nextLvlData = journeymanDataController->GetNextLevelData();
    if (IdlePopupSlot* s = slot.Get()) s->SetOpenStatus(true);
    UpdateLevelDisplay();
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->Initialize(newTimer, false, false, true);
    if (m_readyListener) newTimer.timerReadyEvent.RemoveListener(m_readyListener);
    m_readyListener = newTimer.timerReadyEvent.AddListener(this, [this] { OnTimerReady(); });
    if (newTimer.IsTimerReady())
        OnTimerReady();
    else
        OnTimerNotReady();
    onJourneymanTutorial1.Invoke(*this);
}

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

void JourneymanPopup::OnTimerReady() {
    IdleZoneTimer* timer = rewardTimer.Get();
    if (!timer || !journeymanDataController || !curLvlData) return;
    SetCollectable(true);
    timer->StopTimer();
    if (currentReward || m_loading) return;
    m_loading = true;
    const int generation = ++m_loadGeneration;
    const int search = JourneymanDataController::SearchesStarted();
    gf::WeakRef<JourneymanPopup> self(this);
    std::shared_ptr<JourneymanDataController> data = journeymanDataController;
    data->LoadSavedRewardAsync([self, data, search, generation](std::optional<SavedJourneymanReward> saved, bool ok) {
        JourneymanPopup* popup = self.Get();
        if (!popup || popup->m_loadGeneration != generation) return;
        if (!ok) {
            popup->m_loading = false;
            return;
        }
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
        SavedJourneymanReward toSave{*drawn, search};
        data->SaveRewardAsync(toSave, [self, reward = *drawn, generation](bool saveOk) {
            JourneymanPopup* p = self.Get();
            if (!p || p->m_loadGeneration != generation) return;
            p->m_loading = false;
            if (saveOk) p->ShowReward(reward);
        });
    });
}

void JourneymanPopup::ShowReward(const RewardPoolItem& reward) {
    currentReward = reward;
    if (IdlePopupSlot* s = slot.Get()) {
        const std::optional<std::string> icon =
            journeymanDataController ? journeymanDataController->GetIcon(reward.rewardType) : std::nullopt;
        s->SetRewardImage(icon ? gf::Sprite(*icon) : gf::Sprite());
    }
    if (UIlocalizedText* line = journeymanText.Get()) line->SetKey(readyLocalizationKey);
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->SetTimerTextLocalizationKey(getRewardLocalizationKey);
    if (gf::Text* count = rewardCountText.Get()) {
        count->SetText("x" + std::to_string(reward.count));
        count->gameObject().SetActive(true);
    }
}

void JourneymanPopup::SetCollectable(bool on) {
    AnimatedButton* button = getRewardButton.Get();
    if (!button) return;
    button->interactable = on;
    if (gf::Image* image = button->gameObject().GetComponent<gf::Image>())
        image->SetSprite(on ? collectSprite : collectDisabledSprite);
}

void JourneymanPopup::OnTimerNotReady() {
    SetCollectable(false);
    if (UIlocalizedText* line = journeymanText.Get()) line->SetKey(searchLocalizationKey);
    if (IdlePopupSlot* s = slot.Get()) s->ClearRewardImage();
    Show(rewardCountText.Get(), false);
}

void JourneymanPopup::GiveOutRewardButtonHandler() {
    IdleZoneTimer* timer = rewardTimer.Get();
    if (!timer || !journeymanDataController || !currentReward || !timer->IsTimerReady()) return;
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
    JourneymanDataController::SetSearchesStarted(next);
    timer->StartTimer(static_cast<float>(journeymanDataController->DurationOf(next)));
    if (GlintfallManager* manager = GlintfallManager::instance.Get())
        if (reward.rewardType == JourneymanReward::Coins && manager->coinsSystem)
            manager->coinsSystem->onCoinsUpdated.Invoke(CoinsSystem::Coins());
    PlayEffect(reward.rewardType == JourneymanReward::Coins ? "CoinCollect" : "Magic");
    SetCollectable(false);
    gf::WeakRef<JourneymanPopup> self(this);
    journeymanDataController->DeleteSavedRewardAsync([self](bool) {
        if (JourneymanPopup* popup = self.Get()) popup->OnTimerNotReady();
    });
    if (IdleZoneTimerView* view = rewardTimerView.Get()) view->SetTimerText(timer->TimeToString());
}

void JourneymanPopup::ShowInfoPopup() {
    BaseScene* scene = parentScene.Get();
    if (!scene || !curLvlData) return;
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
        info.onClose.AddListener([sceneRef] {
            auto* forge = dynamic_cast<IdleZoneScene*>(sceneRef.Get());
            if (Journeyman* journeyman = forge ? forge->Journeymen() : nullptr) journeyman->OpenIdlePopup();
        });
    });
    Close();
}

void JourneymanPopup::OnDestroy() {
    if (IdleZoneTimer* timer = rewardTimer.Get()) timer->timerReadyEvent.RemoveListener(m_readyListener);
    Popup::OnDestroy();
}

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
        price = nextLvl->levelPrice;
    } else {
        if (gf::GameObject* panel = nextLvlPanel.Get()) panel->SetActive(false);
        SetInteractable(upgradeButton.Get(), false);
        Show(icon.Get(), false);
        Show(pariceText.Get(), false);
        if (gf::GameObject* coin = coinIcon.Get()) coin->SetActive(false);
    }
    onJourneymanTutorial2.Invoke(*this);
}

void JourneymanInfoPopup::UpgradeButtonClickHandler() {
    if (!m_hasNext || IsClosing()) return;
    const int coins = Prefs().GetInt(CoinsSystem::kCoinsKey, 0);
    if (coins >= price) {
        GlintfallManager* manager = GlintfallManager::instance.Get();
        if (manager && manager->coinsSystem) {
            manager->coinsSystem->SpendCoins(price);
        } else {
            Prefs().SetInt(CoinsSystem::kCoinsKey, coins - price);
        }
        Prefs().SetInt(JourneymanDataController::kLevelKey, Prefs().GetInt(JourneymanDataController::kLevelKey, 0) + 1);
        PlayEffect("CoinsPopButton");
        Close();
        return;
    }
    PlayEffect("Button");
    BaseScene* scene = parentScene.Get();
    if (!scene) return;
    if (!gf::Resources::Current() || !gf::Resources::Current()->Prefabs().Has(kCoinShopPath)) {
        gf::Log::Warning("JourneymanInfoPopup: the coin shop is not available");
        return;
    }
    scene->OpenPopup(kCoinShopPath, true);
}

}  // namespace glintfall
