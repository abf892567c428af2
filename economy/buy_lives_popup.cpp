/*
 * Builds the popup that refills lives for coins and runs it while it is open. Start subscribes to
 * the lives system, fills the hearts for the current count and shows the price; countdown
 * callbacks keep the hearts and the time current. A press on the refill button either asks the
 * lives system for a refill or, when the balance is too low, closes this popup and opens the coin
 * shop, with a listener that opens a new lives popup when the shop closes.
 */
#include "economy/buy_lives_popup.h"

#include <algorithm>

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/localization_manager.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/util/log.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/ui_particles.h"
#include <string>
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 700};
    kit::Box heartsPanel{{0, 150}, {570, 156}};
    // Heart i is centred at heartLeftX + heartStep * i, which gives -212, -106, 0, 106 and 212:
    // five hearts evenly spread around the middle. A different number of hearts needs a new start
    // and step.
    float heartLeftX = -212, heartStep = 106, heartY = 150;
    gf::Vec2 heartSize{92, 92};
    int lifeBurst = 14;
    float lifeBurstRadius = 230;
    kit::Box nextLifeTitle{{0, 32}, {460, 44}};
    kit::Box nextLife{{0, -18}, {360, 70}};
    int nextLifeFont = 54;
    kit::Box refillButton{{0, -180}, {400, 116}};
    kit::Box refillLabel{{-80, 4}, {190, 64}};
    kit::Box refillCoin{{50, 4}, {56, 56}};
    kit::Box refillCost{{125, 4}, {120, 64}};
} kLayout;

void BuildBuyLivesPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "LivesK", L.frame);
    BuyLivesPopup& popup = root.AddComponent<BuyLivesPopup>();
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    kit::AddPanel(root, "HeartsPanel", L.heartsPanel.at, L.heartsPanel.size);
    // The hearts are created with the empty image below; FillLives swaps in this sprite for each
    // life the player has.
    popup.lifeSprite = gf::Sprite("UI/Heart");
    for (int i = 0; i < 5; ++i) {
        gf::Image& heart = ui::AddImage(root, "Life" + std::to_string(i + 1), "UI/HeartEmpty",
                                        {L.heartLeftX + L.heartStep * static_cast<float>(i), L.heartY}, L.heartSize);
        popup.lifeImages.emplace_back(heart);
    }
    popup.lifeParticles = &kit::AddParticles(root, "LifeParticles", L.heartsPanel.at, "Particles/Heart", L.lifeBurst,
                                             L.lifeBurstRadius);

    popup.timeToNextLifeTitle =
        &ui::AddLabel(root, "NextLifeTitle", "NextLifeK", L.nextLifeTitle.at, L.nextLifeTitle.size, kit::kBody)
             .gameObject();
    // Start does not write this text, so the template's word stands until the first countdown
    // callback.
    popup.timeToNextLifeText = &ui::AddText(root, "NextLife", "FULL", L.nextLife.at, L.nextLife.size,
                                            {L.nextLifeFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});

    AnimatedButton& refill =
        kit::AddActionButton(root, "RefillButton", "UI/ButtonGreen", L.refillButton.at, L.refillButton.size, {},
                             &popup, [&popup] { popup.OnRefillButtonPressed(); });
    ui::AddLabel(refill.gameObject(), "Label", "RefillK", L.refillLabel.at, L.refillLabel.size, kit::kButtonLabel);
    ui::AddImage(refill.gameObject(), "Coin", "UI/Coin", L.refillCoin.at, L.refillCoin.size);
    popup.refillCostText =
        &ui::AddText(refill.gameObject(), "Cost", "0", L.refillCost.at, L.refillCost.size, kit::kButtonLabel);
    popup.refillButton = &refill;
    popup.refillButtonImage = refill.gameObject().GetComponent<gf::Image>();
    popup.refillButtonDisabledSprite = gf::Sprite("UI/ButtonDisabled");
}

}  // namespace

gf::Prefab BuyLivesPopup::Template() { return gf::Prefab{"BuyLivesPopup", BuildBuyLivesPopup}; }

namespace {

// Shown instead of a countdown while lives are full (a key of the translations).
constexpr const char* kFull = "FULL";
LivesSystem* Lives() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->livesSystem : nullptr;
}
// Both the label and the check on a press read the price here, so the two cannot drift apart.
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
    // At full lives there is nothing to refill, so the button is switched off before the player
    // can press it.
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
    // A negative count must be raised to 0 before the cast, because as a size_t it would become
    // huge and light every heart. With five hearts, -1 fills none, 3 fills three and 7 fills five.
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(lives, 0)), shown);
    for (size_t i = 0; i < count; ++i)
        if (gf::Image* image = lifeImages[i].Get()) image->SetSprite(lifeSprite);
}

// Changes the look and blocks the press together. Nothing in this class switches the button on
// again, so it stays off until a new popup is built.
void BuyLivesPopup::DisableRefill() {
    if (gf::Image* image = refillButtonImage.Get()) image->SetSprite(refillButtonDisabledSprite);
    if (AnimatedButton* button = refillButton.Get()) button->interactable = false;
}

void BuyLivesPopup::OnLivesCountdownUpdated(TimeSpan timeSpan, int lives) {
    if (gf::Text* text = timeToNextLifeText.Get()) text->SetText(LivesSystem::FormatCountdown(timeSpan));
    // The finished callback hides the caption, so a countdown that starts again has to bring it
    // back.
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
    // A balance equal to the price is enough: at a price of 100, 99 coins lead to the shop and 100
    // refill.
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
        // The shop's close listener runs after this popup has been closed, so it must not capture
        // this popup. It holds the scene weakly as well, because the scene may be gone by then.
        gf::WeakRef<BaseScene> back(scene);
        scene->OpenPopup<Popup>(kCoinShopPath, [back](Popup& shop) {
            // The return does not depend on a purchase: the lives popup opens again however the
            // shop was left, and the next press compares the balance afresh.
            shop.onClose.AddListener([back] {
                if (BaseScene* s = back.Get()) s->OpenPopup(kPath);
            });
        });
        return;
    }
    // The hearts are not changed here; after Start they are filled only from the countdown
    // callbacks.
    if (LivesSystem* system = Lives()) system->RefillLives();
    if (UiParticles* particles = lifeParticles.Get()) particles->Play();
    PlayEffect("BuyPopButton");
    // Keeps a second press from asking for another refill while the popup is still open.
    DisableRefill();
}

}  // namespace glintfall
