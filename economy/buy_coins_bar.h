#pragma once

#include "core/base_scene.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

// The coin balance with a buy button that opens the coin shop.
class BuyCoinsBar : public gf::Component {
public:
    gf::WeakRef<BaseScene> scene;
    gf::WeakRef<gf::Text> numCoinsText;

    void OnCoinsChanged(int numCoins);
    void OnBuyButtonPressed();

    std::string TypeName() const override { return "BuyCoinsBar"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    gf::ConnectionId m_subscription = 0;
};

}  // namespace glintfall
