#pragma once

#include "core/base_scene.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

// The coin balance with a buy button that opens the coin shop. A spend shows at once; a gain counts
// up, and while coins fly to the bar it counts up as each one lands.
class BuyCoinsBar : public gf::Component {
public:
    gf::WeakRef<BaseScene> scene;
    gf::WeakRef<gf::Text> numCoinsText;

    void OnCoinsChanged(int numCoins);
    void OnBuyButtonPressed();
    // A coin sets off towards the bar / has arrived.
    void CoinFlying();
    void CoinLanded();
    int Shown() const { return m_shown; }

    std::string TypeName() const override { return "BuyCoinsBar"; }

    // A gain with nothing flying takes this long to count up; each landing catches up within kStep.
    static constexpr float kCountUpSeconds = 0.6f;
    static constexpr float kStepSeconds = 0.25f;
    // Coins that have not landed after this long (a popup closed under them) count as landed.
    static constexpr float kFlightTimeout = 3.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int coins);
    // Where the count stands for the coins landed so far.
    int Goal() const;

    gf::ConnectionId m_subscription = 0;
    bool m_started = false;
    int m_shown = 0;
    int m_from = 0;
    int m_target = 0;
    float m_shownExact = 0;
    int m_flying = 0;
    int m_landed = 0;
    float m_sinceFlightNews = 0;
};

}  // namespace glintfall
