#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace gf {
class GameObject;
}

namespace glintfall {

class AnimatedButton;

// One of the game's own full-screen advertisements: a card about a feature of the game, an "Ad"
// label and a countdown before the close button appears. It lives on a canvas of its own above
// every scene and survives scene changes; closing it destroys the canvas and calls `onClosed` once.
class HouseAdCard : public gf::Component {
public:
    // What a card advertises; the cards are shown in turn.
    enum class Feature { Forge, Roulette, DailyReward, NextOrder };
    static constexpr int kFeatureCount = 4;

    float countdownSeconds = 3.0f;
    std::function<void()> onClosed;
    gf::WeakRef<gf::Text> countdownText;
    gf::WeakRef<AnimatedButton> closeButton;

    // Builds the canvas "HouseAdCanvas" with its card and returns the card's controller.
    static HouseAdCard& Show(Feature feature, float countdownSeconds, std::function<void()> onClosed);
    // The card on screen, if any.
    static HouseAdCard* Current();

    void Close();
    bool CanClose() const { return m_left <= 0.0f; }

    static constexpr const char* kCanvasName = "HouseAdCanvas";
    // Above the popups and the scene fade.
    static constexpr int kSortOrder = 20000;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCountdown();
    float m_left = 0.0f;
    bool m_closed = false;
};

}  // namespace glintfall
