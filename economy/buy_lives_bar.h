#pragma once

#include "core/base_scene.h"
#include "economy/lives_system.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class LocalizationManager;

// The lives on the map: the count in a heart, the countdown to the next life or "FULL", and a buy
// button that opens the refill popup while lives are missing.
class BuyLivesBar : public gf::Component {
public:
    gf::WeakRef<BaseScene> levelScene;
    gf::Sprite enabledLifeSprite;
    gf::Sprite disabledLifeSprite;
    gf::WeakRef<gf::Image> lifeImage;
    gf::WeakRef<gf::Text> numLivesText;
    gf::WeakRef<gf::Text> timeToNextLifeText;
    gf::WeakRef<gf::Image> buttonImage;
    gf::Sprite enabledButtonSprite;
    gf::Sprite disabledButtonSprite;

    void OnLivesCountdownUpdated(TimeSpan timeSpan, int lives);
    void OnLivesCountdownFinished(int lives);
    void OnBuyButtonPressed();

    std::string TypeName() const override { return "BuyLivesBar"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLives(int lives);
    void SetButton(bool full);
    void ShowFull();
    LivesSystem::Subscription m_subscription;
    gf::WeakRef<LocalizationManager> m_localization;
    gf::ConnectionId m_languageSubscription = 0;
    bool m_full = false;
    bool m_subscribed = false;
};

}  // namespace glintfall
