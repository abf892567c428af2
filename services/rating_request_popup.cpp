/*
 * Builds the rating popup and records the player's answer in the preferences. The builder routes
 * the two answer buttons through Action to Yes and No, while the cross calls Close directly and so
 * writes nothing. Yes and No both set the same preference to 1 before closing; Yes also opens the
 * store page first.
 */
#include "services/rating_request_popup.h"

#include "core/prefs.h"
#include "services/browser_service.h"
#include "services/code_data.h"
#include <string>
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/image.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{600, 640};
    ui::TextStyle button{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};
    // Five stars at steps of 100 from -200 land on -200, -100, 0, 100 and 200, centred on the
    // frame. A different count or step needs a new starLeftX.
    float starLeftX = -200, starStep = 100, starY = 150;
    gf::Vec2 starSize{92, 92};
    kit::Box text{{0, 10}, {500, 150}};
    int textFont = 34;
    kit::Box noButton{{-135, -200}, {250, 105}};
    kit::Box yesButton{{135, -200}, {250, 105}};
    float crossInset = 40;
    gf::Vec2 crossSize{84, 84};
} kLayout;

// Creates an answer button that calls a member function of the popup. The member pointer is
// captured by value because the parameter is gone once this returns; the popup is captured by
// reference and is also named as the listener's owner.
AnimatedButton& Action(gf::GameObject& parent, const char* name, const char* picture, const kit::Box& box,
                       const char* key, RatingRequestPopup& popup, void (RatingRequestPopup::*action)()) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, box.at, box.size, key, kLayout.button);
    ui::AddClickSound(button);
    button.onClick.AddListener(&popup, [&popup, action] { (popup.*action)(); });
    return button;
}

void BuildRatingRequestPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::MakePopupFrame(root, "RateTitleK", L.frame);
    RatingRequestPopup& popup = root.AddComponent<RatingRequestPopup>();
    ui::AddPopupSounds(popup);
    for (int i = 0; i < 5; ++i) {
        gf::Image& star = ui::AddImage(root, "Star" + std::to_string(i + 1), "UI/Star",
                                       {L.starLeftX + L.starStep * static_cast<float>(i), L.starY}, L.starSize);
        // The stars are a picture, not a choice, so they take no pointer input.
        star.raycastTarget = false;
    }
    ui::AddLabel(root, "Text", "RateTextK", L.text.at, L.text.size,
                 ui::TextStyle{L.textFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false});
    Action(root, "NoButton", "UI/ButtonRed", L.noButton, "RateNoK", popup, &RatingRequestPopup::No);
    Action(root, "YesButton", "UI/ButtonGreen", L.yesButton, "RateYesK", popup, &RatingRequestPopup::Yes);
    // The inset counts from the frame's top right corner: 300 - 40 = 260 across and 320 - 40 = 280
    // up.
    AnimatedButton& close = ui::AddButton(
        root, "CloseButton", "UI/Close", {L.frame.x * 0.5f - L.crossInset, L.frame.y * 0.5f - L.crossInset},
        L.crossSize);
    ui::AddClickSound(close);
    close.onClick.AddListener(&popup, [&popup] { popup.Close(); });
}

}  // namespace

gf::Prefab RatingRequestPopup::Template() { return gf::Prefab{"RatingRequestPopup", BuildRatingRequestPopup}; }

void RatingRequestPopup::Yes() {
    // A second click while the popup is closing would otherwise open the store page again.
    if (IsClosing()) return;
    // A store page that cannot be opened still leaves the request answered.
    IBrowserService::Open(CodeData::playMarketUrl());
    Prefs().SetInt(CodeData::doNotShowRatePopupPpk, 1);
    Close();
}

void RatingRequestPopup::No() {
    if (IsClosing()) return;
    Prefs().SetInt(CodeData::doNotShowRatePopupPpk, 1);
    Close();
}

}  // namespace glintfall
