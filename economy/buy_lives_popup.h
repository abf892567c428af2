#pragma once

#include <vector>

#include "core/animated_button.h"
#include "engine/core/prefab.h"
#include "core/popup.h"
#include "economy/lives_system.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class UiParticles;

// Refills every life for coins; with too few coins it sends the player to the coin shop and comes
// back when the shop closes.
class BuyLivesPopup : public Popup {
public:
    gf::Sprite lifeSprite;
    std::vector<gf::WeakRef<gf::Image>> lifeImages;  // five, empty-looking in the template
    gf::WeakRef<gf::Text> refillCostText;
    gf::WeakRef<gf::Text> timeToNextLifeText;
    // The "next life in" caption over the countdown, hidden while lives are full.
    gf::WeakRef<gf::GameObject> timeToNextLifeTitle;
    gf::WeakRef<UiParticles> lifeParticles;
    gf::WeakRef<AnimatedButton> refillButton;
    gf::WeakRef<gf::Image> refillButtonImage;
    gf::Sprite refillButtonDisabledSprite;

    void ListReferences(References& refs) const override {
        refs("refillCostText", refillCostText);
        refs("timeToNextLifeText", timeToNextLifeText);
        refs("timeToNextLifeTitle", timeToNextLifeTitle);
        refs("lifeParticles", lifeParticles);
        refs("refillButton", refillButton);
        refs("refillButtonImage", refillButtonImage);
    }

    void OnLivesCountdownUpdated(TimeSpan timeSpan, int lives);
    void OnLivesCountdownFinished(int lives);
    void OnRefillButtonPressed();
    void OnCloseButtonPressed() { Close(); }
    // The popup as its resource "Popups/BuyLivesPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/BuyLivesPopup";
    static constexpr const char* kCoinShopPath = "Popups/BuyCoinsPopup";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FillLives(int lives);
    void DisableRefill();
    LivesSystem::Subscription m_subscription;
    bool m_subscribed = false;
};

}  // namespace glintfall
