/*
 * Builds the notice that shows the four board boosters, and closes it on a timer. The template
 * lays out the frame, message and pictures; Start, which runs on the live popup, sets the timer
 * going, so no button is needed.
 */
#include "game/popups/booster_award_popup.h"
#include <string>
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 440};
    kit::Box message{{0, 16}, {560, 100}};
    float boosterLeftX = -180, boosterStep = 120, boosterY = -104;
    gf::Vec2 boosterSize{90, 90};
} kLayout;

void BuildBoosterAwardPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    // A short word on the ribbon; the sentence, wrapped, under it.
    kit::Frame(root, "BoosterAwardTitleK", L.frame);
    root.AddComponent<BoosterAwardPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    UIlocalizedText& message = ui::AddLabel(root, "Message", "BoosterAwardK", L.message.at, L.message.size, kit::kInk);
    // Turns off automatic fitting, so the sentence keeps its font size and wraps in the box.
    message.gameObject().GetComponent<gf::Text>()->bestFit = false;
    const char* pictures[] = {"Game/HorizontalBomb", "Game/VerticalBomb", "Game/Dynamite", "Game/ColorBomb"};
    // The pictures are centred on the popup: x runs -180, -60, 60, 180.
    for (int i = 0; i < 4; ++i)
        ui::AddImage(root, "Booster" + std::to_string(i + 1), pictures[i],
                     {L.boosterLeftX + L.boosterStep * i, L.boosterY}, L.boosterSize);
}

}  // namespace

gf::Prefab BoosterAwardPopup::Template() { return gf::Prefab{"BoosterAwardPopup", BuildBoosterAwardPopup}; }

void BoosterAwardPopup::Start() {
    Popup::Start();
    // The base class starts first; the close follows kShowTime, 1.5 seconds, later.
    Invoke([this] { Close(); }, kShowTime);
}

}  // namespace glintfall
