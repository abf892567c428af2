/*
 * Shows the number of lives and either the countdown to the next one or the translated word for
 * full lives. Start writes the first state and subscribes to the lives system, whose two callbacks
 * then drive the texts, the heart and the button sprite. A language change rewrites the text only
 * while lives are full.
 */
#include "economy/buy_lives_bar.h"

#include "core/glintfall_manager.h"
#include "core/localization_manager.h"

namespace glintfall {

namespace {

// Shown instead of a countdown while lives are full (a key of the translations).
constexpr const char* kFull = "FULL";
LivesSystem* Lives() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->livesSystem : nullptr;
}
}  // namespace

void BuyLivesBar::Start() {
    const int lives = LivesSystem::Lives();
    if (gf::Text* text = numLivesText.Get()) text->SetText(std::to_string(lives));
    SetButton(lives == LivesSystem::MaxLives());
    if (lives >= LivesSystem::MaxLives()) ShowFull();
    // The settings can switch the language while the bar is on screen.
    LocalizationManager& localization = LocalizationManager::Instance();
    m_localization = &localization;
    m_languageSubscription = localization.OnLanguageChange.AddListener(this, [this] {
        // During a countdown m_full is false, so a language switch does not overwrite the time on
        // screen.
        if (m_full) ShowFull();
    });
    if (LivesSystem* system = Lives()) {
        m_subscription = system->Subscribe([this](TimeSpan left, int n) { OnLivesCountdownUpdated(left, n); },
                                           [this](int n) { OnLivesCountdownFinished(n); }, this);
        m_subscribed = true;
    }
}

void BuyLivesBar::OnDestroy() {
    // The weak reference saved in Start is used here, so nothing is touched if the manager has
    // already gone.
    if (LocalizationManager* localization = m_localization.Get())
        localization->OnLanguageChange.RemoveListener(m_languageSubscription);
    // m_subscribed tells whether there is a subscription to undo; Start makes none without a lives
    // system.
    if (LivesSystem* system = Lives(); system && m_subscribed) system->Unsubscribe(m_subscription);
    m_subscribed = false;
}

void BuyLivesBar::ShowLives(int lives) {
    if (gf::Text* text = numLivesText.Get()) text->SetText(std::to_string(lives));
    if (gf::Image* heart = lifeImage.Get()) heart->SetSprite(lives == 0 ? disabledLifeSprite : enabledLifeSprite);
}

void BuyLivesBar::SetButton(bool full) {
    if (gf::Image* image = buttonImage.Get()) image->SetSprite(full ? disabledButtonSprite : enabledButtonSprite);
}

void BuyLivesBar::ShowFull() {
    m_full = true;
    if (gf::Text* text = timeToNextLifeText.Get()) text->SetText(LocalizationManager::Instance().GetTranslation(kFull));
}

void BuyLivesBar::OnLivesCountdownUpdated(TimeSpan timeSpan, int lives) {
    m_full = false;
    if (gf::Text* text = timeToNextLifeText.Get()) text->SetText(LivesSystem::FormatCountdown(timeSpan));
    ShowLives(lives);
    SetButton(lives == LivesSystem::MaxLives());
}

void BuyLivesBar::OnLivesCountdownFinished(int lives) {
    ShowFull();
    ShowLives(lives);
    SetButton(true);
}

void BuyLivesBar::OnBuyButtonPressed() {
    // The disabled sprite changes only the look of the button, so a press at full lives has to be
    // turned away here, against the stored count.
    if (LivesSystem::Lives() >= LivesSystem::MaxLives()) return;
    if (BaseScene* scene = levelScene.Get()) scene->OpenPopup("Popups/BuyLivesPopup");
}

}  // namespace glintfall
