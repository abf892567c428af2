/*
 * Puts up a full-screen card, counts down in real time and then lets the player close it. Show
 * builds the whole canvas in code and hands the countdown and callback to a controller component
 * on it. Start and Update run the countdown through ShowCountdown, which swaps the dial for the
 * close button at zero. Close then destroys the canvas and reports back to whoever asked for the
 * card.
 */
#include "services/house_ad_card.h"

#include <cmath>

#include "core/animated_button.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

namespace {

struct FeatureArt {
    const char* picture;
    const char* titleKey;
    const char* textKey;
};

// NextOrder leaves the switch and takes the final return, which also serves as the fallback for a
// value outside the enum, since callers cast a plain int to Feature.
FeatureArt ArtOf(HouseAdCard::Feature feature) {
    switch (feature) {
        case HouseAdCard::Feature::Forge: return {"UI/Journeyman", "HouseAdForgeTitle", "HouseAdForgeText"};
        case HouseAdCard::Feature::Roulette: return {"UI/Wheel", "HouseAdRouletteTitle", "HouseAdRouletteText"};
        case HouseAdCard::Feature::DailyReward: return {"UI/Gift", "HouseAdDailyTitle", "HouseAdDailyText"};
        case HouseAdCard::Feature::NextOrder: break;
    }
    return {"Orders/ImperatorSword", "HouseAdOrderTitle", "HouseAdOrderText"};
}

// Weak, so this pointer does not own the card; each Show replaces it with the newest controller.
gf::WeakRef<HouseAdCard> s_current;

}  // namespace

HouseAdCard* HouseAdCard::Current() { return s_current.Get(); }

HouseAdCard& HouseAdCard::Show(Feature feature, float countdown, std::function<void()> closed) {
    gf::GameObject& canvas = ui::CreateCanvas(kCanvasName);
    canvas.GetComponent<gf::Canvas>()->sortOrder = kSortOrder;
    // Keeps the canvas through scene changes, so the callback can still arrive after the scene
    // that asked for the card is gone.
    gf::DontDestroyOnLoad(canvas);

    // Catches every touch: nothing under an advertisement can be pressed.
    gf::Image& backdrop = ui::AddImage(canvas, "Backdrop", "", {0, 0}, {0, 0});
    ui::Stretch(backdrop.gameObject());
    backdrop.color = ui::kNightSoot.WithAlpha(0.94f);
    backdrop.raycastTarget = true;

    const FeatureArt art = ArtOf(feature);
    gf::Image& card = ui::AddImage(canvas, "Card", "UI/PopupFrame", {0, 0}, {640, 840});
    card.preserveAspect = false;
    gf::GameObject& root = card.gameObject();
    // The controller sits on the canvas, not on the card image, so destroying its game object in
    // Close removes the backdrop as well.
    HouseAdCard& controller = canvas.AddComponent<HouseAdCard>();
    controller.countdownSeconds = countdown;
    controller.onClosed = std::move(closed);

    ui::AddLabel(root, "Title", art.titleKey, {0, 362}, {520, 70},
                 ui::TextStyle{42, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    gf::Image& badge = ui::AddImage(root, "AdBadge", "UI/AdBadge", {-222, 268}, {156, 64});
    badge.raycastTarget = false;
    badge.preserveAspect = false;
    gf::Text& label = *ui::AddLabel(badge.gameObject(), "Label", "AdLabel", {0, 2}, {128, 40},
                                    ui::TextStyle{26, ui::kCream, gf::TextAnchor::MiddleCenter, true})
                           .gameObject()
                           .GetComponent<gf::Text>();
    label.wrapping = false;
    gf::Image& picture = ui::AddImage(root, "Picture", art.picture, {0, 90}, {300, 300});
    picture.raycastTarget = false;
    ui::AddLabel(root, "Text", art.textKey, {0, -150}, {520, 170},
                 ui::TextStyle{32, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false});
    // The seconds left sit where the close button will appear.
    gf::Image& dial = ui::AddImage(root, "Countdown", "UI/ButtonRound", {270, 370}, {84, 84});
    dial.raycastTarget = false;
    controller.countdownText = &ui::AddText(dial.gameObject(), "Seconds", "", {0, 3}, {60, 50},
                                            ui::TextStyle{38, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    AnimatedButton& close = ui::AddButton(root, "CloseButton", "UI/Close", {270, 370}, {90, 90});
    ui::AddClickSound(close);
    close.onClick.AddListener(&controller, [&controller] { controller.Close(); });
    // Hidden until ShowCountdown finds the time used up; it shares the dial's position, so only
    // one of the two should be visible.
    close.gameObject().SetActive(false);
    controller.closeButton = &close;

    s_current = &controller;
    return controller;
}

void HouseAdCard::Start() {
    // Until this runs m_left is zero, so countdownSeconds has to be set before Start, as Show
    // does. A countdown of zero shows the close button at once.
    m_left = countdownSeconds;
    ShowCountdown();
}

void HouseAdCard::Update() {
    // The frame that crosses zero still reaches ShowCountdown below, which reveals the button;
    // later frames stop here.
    if (m_closed || m_left <= 0.0f) return;
    // Real time: a paused or slowed game does not make the player wait longer.
    m_left -= gf::Time().UnscaledDeltaTime();
    gf::Time().WakeAtNextSecondOf(m_left);
    ShowCountdown();
}

void HouseAdCard::ShowCountdown() {
    const bool done = m_left <= 0.0f;
    if (gf::Text* text = countdownText.Get()) {
        if (gf::GameObject* dial = text->gameObject().Parent()) dial->SetActive(!done);
        // Rounds up so the dial never reads 0 while waiting: 2.4 seconds left shows "3" and 0.2
        // shows "1".
        if (!done) text->SetText(std::to_string(static_cast<int>(std::ceil(m_left))));
    }
    if (AnimatedButton* button = closeButton.Get(); button && done) button->gameObject().SetActive(true);
}

void HouseAdCard::Close() {
    if (m_closed || !CanClose()) return;
    // Set before the callback runs, so a repeated Close does nothing and onClosed fires once.
    m_closed = true;
    // Moved into a local so the call below no longer depends on the component, whose game object
    // is destroyed first.
    std::function<void()> closed = std::move(onClosed);
    onClosed = {};
    gf::Destroy(gameObject());
    if (closed) closed();
}

}  // namespace glintfall
