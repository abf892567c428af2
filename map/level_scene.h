#pragma once

#include <vector>

#include "core/base_scene.h"
#include "core/level_map.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace glintfall {

class StartOrderButton;

// The level map: a tall scroll view of the orders, town upgrades and levels from the bottom (the
// first order) to the top. At start it scrolls up to the next order, never down. Wheel, drag and
// the keys Up, Down, Page Up, Page Down and Home/End move it; Esc closes the top popup or goes home.
class LevelScene : public BaseScene, public ILevelMap {
public:
    gf::WeakRef<gf::ScrollRect> scrollRect;
    gf::WeakRef<gf::GameObject> scrollView;  // the scrolled content
    gf::WeakRef<gf::GameObject> toTown;
    gf::WeakRef<gf::GameObject> animations;
    // The order buttons in map order, as the builder made them; looked for in the content when empty.
    std::vector<gf::WeakRef<StartOrderButton>> orderButtons;

    void ShowObjs(bool show) override;
    gf::ScrollRect* MapScroll() const override { return scrollRect.Get(); }
    gf::GameObject* OrderButtonObject(int orderNumber) const override;
    std::vector<IOrderButton*> OrderButtons() const override;
    void ShowBaseButton();

    // Scrolls so that the order button `n` ("nextOrderButtonppkeyxx") is in view, only upwards.
    void ScrollToNextOrder();
    void ScrollBy(float canvasUnits);
    // The level the home's Play asked for, whose start popup opens once the arrival's own popups
    // (a payment, the daily reward) are put away; 0 when none is waiting.
    int LevelOffered() const { return m_levelToOffer; }

    static constexpr const char* kSceneName = "LevelScene";
    static constexpr float kKeyStep = 220.0f;
    // Time for the arrival's own popups to ask to open before the offered level's start popup.
    static constexpr float kOfferDelay = 0.6f;

protected:
    std::vector<StartOrderButton*> Orders() const;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OfferLevel();

    int m_levelToOffer = 0;
    float m_offerIn = 0.0f;
};

}  // namespace glintfall
