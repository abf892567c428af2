#include "economy/buy_lives_popup.h"

#include <algorithm>

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "services/localization_manager.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/util/log.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/ui_particles.h"

namespace glintfall {

namespace {

// Shown instead of a countdown while lives are full (a key of the translations).
constexpr const char* kFull = "FULL";
LivesSystem* Lives() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->livesSystem : nullptr;
}
int RefillCost() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->gameConfig.livesRefillCost : 0;
}
}  // namespace

void BuyLivesPopup::Start() {
    Popup::Start();
    if (LivesSystem* system = Lives()) {
        m_subscription = system->Subscribe([this](TimeSpan left, int n) { OnLivesCountdownUpdated(left, n); },
                                           [this](int n) { OnLivesCountdownFinished(n); }, this);
        m_subscribed = true;
    }
    const int lives = LivesSystem::Lives();
    if (lives >= LivesSystem::MaxLives()) DisableRefill();
    FillLives(lives);
    if (gf::Text* text = refillCostText.Get()) text->SetText(std::to_string(RefillCost()));
}

void BuyLivesPopup::OnDestroy() {
    if (LivesSystem* system = Lives(); system && m_subscribed) system->Unsubscribe(m_subscription);
    m_subscribed = false;
}

void BuyLivesPopup::FillLives(int lives) {
    // Only ever filled: a heart shown full stays full while the popup is open.
    const size_t shown = std::min<size_t>(lifeImages.size(), 5);
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(lives, 0)), shown);
    for (size_t i = 0; i < count; ++i)
        if (gf::Image* image = lifeImages[i].Get()) image->SetSprite(lifeSprite);
}

void BuyLivesPopup::DisableRefill() {
    if (gf::Image* image = refillButtonImage.Get()) image->SetSprite(refillButtonDisabledSprite);
    if (AnimatedButton* button = refillButton.Get()) button->interactable = false;
}

void BuyLivesPopup::OnLivesCountdownUpdated(TimeSpan timeSpan, int lives) {
    if (gf::Text* text = timeToNextLifeText.Get()) text->SetText(LivesSystem::FormatCountdown(timeSpan));
    if (gf::GameObject* title = timeToNextLifeTitle.Get()) title->SetActive(true);
    FillLives(lives);
}

void BuyLivesPopup::OnLivesCountdownFinished(int lives) {
    if (gf::Text* text = timeToNextLifeText.Get()) {
        text->SetText(LocalizationManager::Instance().GetTranslation(kFull));
    }
    if (gf::GameObject* title = timeToNextLifeTitle.Get()) title->SetActive(false);
    FillLives(lives);
}

void BuyLivesPopup::OnRefillButtonPressed() {
    if (CoinsSystem::Coins() < RefillCost()) {
        BaseScene* scene = parentScene.Get();
        if (!scene) return;
        PlayEffect("Button");
        if (!popups::TemplateExists(kCoinShopPath)) {
            // Closing this popup with no shop to open would only send the player away empty-handed.
            gf::Log::Warning("BuyLivesPopup: the coin shop is not available; the lives popup stays open");
            return;
        }
        scene->CloseCurrentPopup();
        gf::WeakRef<BaseScene> back(scene);
        scene->OpenPopup<Popup>(kCoinShopPath, [back](Popup& shop) {
            shop.onClose.AddListener([back] {
                if (BaseScene* s = back.Get()) s->OpenPopup(kPath);
            });
        });
        return;
    }
    if (LivesSystem* system = Lives()) system->RefillLives();
    if (UiParticles* particles = lifeParticles.Get()) particles->Play();
    PlayEffect("BuyPopButton");
    DisableRefill();
}

}  // namespace glintfall
