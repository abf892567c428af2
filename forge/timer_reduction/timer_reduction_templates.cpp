/*
 * Builds the timer reduction popup as a prefab from literal sizes and positions. The builder adds
 * the frame and the popup component first, then the clock and three booster buttons, and stores
 * references to them in the popup, which fills them at run time. The numbers equal those of
 * kLayout in minus_timer_time_popup.cpp but are not shared with it, so a layout change has to be
 * made in both places to keep them alike.
 */
#include "forge/timer_reduction/timer_reduction_templates.h"

#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "forge/timer_reduction/minus_timer_time_popup.h"
#include "forge/timer_reduction/time_booster_button.h"

namespace glintfall {

namespace {

using gf::Vec2;

constexpr ui::TextStyle kInk{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};

gf::Image& Panel(gf::GameObject& parent, const std::string& name, Vec2 at, Vec2 size, bool dark) {
    return kit::AddPanel(parent, name, at, size, dark);
}

// The caller passes the position, so `index` serves only for the object's name. The references set
// here are what SetData and the popup's Start work through.
TimeBoosterButton& BoosterButton(gf::GameObject& root, int index, TimeBoosterType type, const char* picture,
                                 const char* captionKey, Vec2 at) {
    AnimatedButton& button = ui::AddButton(root, "Booster" + std::to_string(index), "UI/ButtonRound", at, {160, 160});
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    TimeBoosterButton& booster = object.AddComponent<TimeBoosterButton>();
    booster.type = type;
    booster.button = &button;
    ui::AddImage(object, "Icon", picture, {0, 6}, {110, 110}).raycastTarget = false;
    ui::AddLabel(object, "Caption", captionKey, {0, -104}, {170, 44}, kInk);
    // Same centre as the plus below: SetData leaves one of the two visible, by whether the count
    // is above 0.
    gf::Image& count = Panel(object, "Count", {52, 56}, {64, 50}, true);
    booster.countText = &ui::AddText(count.gameObject(), "Amount", "0", {0, 0}, {60, 44},
                                     ui::TextStyle{28, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    booster.countPanel = &count.gameObject();
    gf::Image& plus = ui::AddImage(object, "Plus", "UI/Plus", {52, 56}, {56, 56});
    plus.raycastTarget = false;
    booster.plusIcon = &plus.gameObject();
    return booster;
}

void BuildMinusTimerTimePopup(gf::GameObject& root) {
    const Vec2 size{640, 760};
    kit::Frame(root, "SpeedUpK", size);
    // Added before the close button and the clock, because both are tied to this component.
    MinusTimerTimePopup& popup = root.AddComponent<MinusTimerTimePopup>();
    ui::AddPopupSounds(popup);
    AnimatedButton& close = kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddClickSound(close);

    gf::Image& clock = Panel(root, "TimeLeft", {0, 170}, {480, 150}, true);
    ui::AddLabel(clock.gameObject(), "Title", "TimeLeftK", {0, 36}, {440, 50},
                 ui::TextStyle{30, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Placeholder text; the popup's View routine overwrites it once a timer is set.
    popup.timeText = &ui::AddText(clock.gameObject(), "Time", "0m 00s", {0, -24}, {440, 70},
                                  ui::TextStyle{56, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    popup.boosterButton1 = &BoosterButton(root, 1, TimeBoosterType::Time1, "UI/TimeBooster1", "MinusOneMinuteK",
                                          {-190, -70});
    popup.boosterButton2 = &BoosterButton(root, 2, TimeBoosterType::Time5, "UI/TimeBooster5", "MinusFiveMinutesK",
                                          {0, -70});
    popup.boosterButton3 = &BoosterButton(root, 3, TimeBoosterType::Time10, "UI/TimeBooster10", "MinusTenMinutesK",
                                          {190, -70});
}

}  // namespace

gf::Prefab MinusTimerTimePopupTemplate() { return gf::Prefab{"MinusTimerTimePopup", BuildMinusTimerTimePopup}; }

}  // namespace glintfall
