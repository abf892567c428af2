#include "economy/buy_coins_bar.h"

#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"

namespace glintfall {

namespace {
CoinsSystem* Coins() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->coinsSystem : nullptr;
}
}  // namespace

// Subscribed at start rather than creation: the scene's Loader may make the manager in the same frame.
void BuyCoinsBar::Start() {
    OnCoinsChanged(CoinsSystem::Coins());
    if (CoinsSystem* coins = Coins()) m_subscription = coins->Subscribe(this, [this](int n) { OnCoinsChanged(n); });
}

void BuyCoinsBar::OnDestroy() {
    if (CoinsSystem* coins = Coins(); coins && m_subscription) coins->Unsubscribe(m_subscription);
    m_subscription = 0;
}

void BuyCoinsBar::OnCoinsChanged(int numCoins) {
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(numCoins));
}

void BuyCoinsBar::OnBuyButtonPressed() {
    if (BaseScene* owner = scene.Get()) owner->OpenPopup("Popups/BuyCoinsPopup");
}

}  // namespace glintfall
