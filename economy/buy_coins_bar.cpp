/*
 * Shows the coin count and lets it climb to a new total. OnCoinsChanged sets the target,
 * CoinFlying and CoinLanded report coins on their way, and Goal holds the count back until they
 * land. Update moves the shown number towards that goal.
 */
#include "economy/buy_coins_bar.h"

#include <algorithm>
#include <cstdint>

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

void BuyCoinsBar::Show(int coins) {
    m_shown = coins;
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(coins));
}

void BuyCoinsBar::OnCoinsChanged(int numCoins) {
    // The first count, and one no higher than the number shown, appear at once; only a rise is
    // counted up.
    if (!m_started || numCoins <= m_shown) {
        m_started = true;
        m_from = m_target = numCoins;
        m_shownExact = static_cast<float>(numCoins);
        Show(numCoins);
        return;
    }
    if (m_target == m_shown) m_from = m_shown;
    m_target = numCoins;
}

void BuyCoinsBar::CoinFlying() {
    if (m_flying == 0 && m_landed == 0) m_from = m_shown;
    ++m_flying;
    m_sinceFlightNews = 0;
}

void BuyCoinsBar::CoinLanded() {
    if (m_flying == 0) return;
    --m_flying;
    ++m_landed;
    m_sinceFlightNews = 0;
}

int BuyCoinsBar::Goal() const {
    if (m_flying == 0) return m_target;
    // From 100 to 150 with one coin landed and four flying, 50 * 1 / 5 = 10, so the goal is 110.
    // The 64-bit type keeps the product from overflowing.
    const int64_t gain = static_cast<int64_t>(m_target) - m_from;
    return m_from + static_cast<int>(gain * m_landed / (m_landed + m_flying));
}

void BuyCoinsBar::Update() {
    const float dt = gf::Time().UnscaledDeltaTime();
    if (m_flying > 0) {
        m_sinceFlightNews += dt;
        // If landings stop being reported, the flight is dropped and the count goes on to the full
        // target.
        if (m_sinceFlightNews > kFlightTimeout) m_flying = 0;
    }
    if (m_flying == 0) m_landed = 0;
    const int goal = Goal();
    if (m_shown >= goal) return;
    // Fast enough to finish within the step (a landing) or the whole count-up (no flight).
    const float seconds = m_landed > 0 ? kStepSeconds : kCountUpSeconds;
    const float rate = std::max(1.0f, static_cast<float>(m_target - m_from) / seconds);
    // The fraction is kept between frames; otherwise a rise of less than one coin per frame would
    // never show.
    m_shownExact = std::min(static_cast<float>(goal), std::max(m_shownExact, static_cast<float>(m_shown)) + rate * dt);
    const int next = std::min(goal, static_cast<int>(m_shownExact));
    if (next != m_shown) Show(next);
}

void BuyCoinsBar::OnBuyButtonPressed() {
    if (BaseScene* owner = scene.Get()) owner->OpenPopup("Popups/BuyCoinsPopup");
}

}  // namespace glintfall
