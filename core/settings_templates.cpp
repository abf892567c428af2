/*
 * Builds the settings popup and its reset confirmation in code, as two prefabs kept in a registry.
 * Each builder receives an empty root, adds the frame and the popup component, then hangs the
 * widgets under that root. The component has to exist before the widgets, because their listeners
 * capture it by reference and pass presses and value changes to its handlers. Widgets that the
 * popup needs later are also stored in its weak references, so the fields and the object tree have
 * to be kept in step.
 */
#include "core/settings_templates.h"

#include "core/animated_button.h"
#include "core/settings_popup.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

namespace {

using gf::Vec2;

// Both the frame and the close button take this size, so changing it here keeps the two together.
constexpr Vec2 kSettingsFrame{660, 1120};
const ui::TextStyle kRowLabel{32, ui::kParchmentInk, gf::TextAnchor::MiddleLeft, true};
const ui::TextStyle kSmallLabel{26, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};

// An off/on switch: a slider of whole numbers 0 and 1 that flips when pressed anywhere on it.
gf::Slider& AddSwitch(gf::GameObject& parent, const std::string& name, Vec2 position, SettingsPopup& popup) {
    gf::Image& track = ui::AddImage(parent, name, "UI/SliderBackground", position, {150, 44});
    // The track is stretched to 150 by 44 whatever the proportions of its picture.
    track.preserveAspect = false;
    gf::GameObject& object = track.gameObject();
    gf::Slider& slider = object.AddComponent<gf::Slider>();
    // With whole numbers between 0 and 1 the slider can rest only at its two ends.
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.wholeNumbers = true;
    // Pressing flips it; a drag would be fiddly for two positions.
    slider.interactable = false;

    // The areas for the fill and the handle are both stretched over the track, so the slider has
    // its full size to place them in.
    gf::GameObject& fillArea = gf::TheWorld().CreateObject("FillArea", &object);
    ui::Stretch(fillArea);
    gf::Image& fill = ui::AddImage(fillArea, "Fill", "UI/SliderFill", {0, 0}, {0, 0});
    fill.preserveAspect = false;
    // The fill and the handle lie over the track; neither is a pointer target, so a press on them
    // still reaches the button that sits on the track's object.
    fill.raycastTarget = false;
    ui::Stretch(fill.gameObject());
    slider.SetFillRect(fill.gameObject().GetComponent<gf::RectTransform>());

    gf::GameObject& handleArea = gf::TheWorld().CreateObject("HandleArea", &object);
    ui::Stretch(handleArea);
    gf::Image& handle = ui::AddImage(handleArea, "Handle", "UI/SliderHandle", {0, 0}, {60, 16});
    handle.raycastTarget = false;
    slider.SetHandleRect(handle.gameObject().GetComponent<gf::RectTransform>());

    AnimatedButton& press = object.AddComponent<AnimatedButton>();
    ui::AddClickSound(press);
    // Testing against 0.5 avoids comparing floats for equality: a value of 0 is below it and
    // becomes 1, while 1 is not and becomes 0. The slider is captured by reference, which holds
    // because it is a component of the same object as the button.
    press.onClick.AddListener(&popup, [&slider] { slider.SetValue(slider.value() < 0.5f ? 1.0f : 0.0f); });
    return slider;
}

// The key is a text key rather than the words shown. All row labels share one x, so a row is
// placed by y alone, and the caller gives its switch the same y.
void AddRowLabel(gf::GameObject& root, const std::string& name, const std::string& key, float y) {
    ui::AddLabel(root, name, key, {-100, y}, {340, 60}, kRowLabel);
}

// Builds one avatar choice and returns its glow object, not the button, since the glow is what the
// popup has to show or hide. Nothing here sets which glow is visible at first; that is left to the
// popup.
gf::GameObject& AddAvatar(gf::GameObject& root, const std::string& name, const char* picture, const char* key, float x,
                          float y, SettingsPopup& popup, std::function<void()> choose) {
    gf::Image& panel = kit::AddPanel(root, name + "Panel", {x, y}, {170, 190});
    // The chosen avatar's panel glows like an ember.
    gf::Image& glow = kit::AddPanel(panel.gameObject(), "Chosen", {0, 0}, {170, 190});
    // The glow is as large as the panel and is created before the button and the label, so it
    // comes behind them in child order. It takes no pointer hits and leaves the press to the
    // button.
    glow.color = gf::Color::Hex(0xffd27a);
    glow.raycastTarget = false;
    gf::GameObject& mark = glow.gameObject();
    // The button gets no caption of its own, as the name is written under the picture by the label
    // below. The handler is moved into the button, so choose is empty from here on.
    AnimatedButton& button = kit::AddActionButton(panel.gameObject(), name, picture, {0, 14}, {124, 124}, {}, &popup,
                                                  std::move(choose));
    (void)button;
    ui::AddLabel(panel.gameObject(), "Label", key, {0, -72}, {166, 40}, kSmallLabel);
    return mark;
}

void BuildSettings(gf::GameObject& root) {
    kit::Frame(root, "SettingsK", kSettingsFrame);
    SettingsPopup& popup = root.AddComponent<SettingsPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, kSettingsFrame, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    // One column for the three switches and the toggle; the rows step down by 90, from 400 through
    // 310 and 220 to 130.
    const float switchX = 180;
    AddRowLabel(root, "SoundLabel", "SoundK", 400);
    gf::Slider& sound = AddSwitch(root, "SoundSlider", {switchX, 400}, popup);
    // The switch itself knows nothing of sound or music: AddSwitch only flips the value, and the
    // listener added here gives the row its meaning. The music and language rows follow the same
    // pattern.
    sound.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnSoundSliderValueChanged(v); });
    popup.soundSlider = &sound;

    AddRowLabel(root, "MusicLabel", "MusicK", 310);
    gf::Slider& music = AddSwitch(root, "MusicSlider", {switchX, 310}, popup);
    music.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnMusicSliderValueChanged(v); });
    popup.musicSlider = &music;

    AddRowLabel(root, "LanguageLabel", "LanguageK", 220);
    gf::Slider& language = AddSwitch(root, "LanguageSlider", {switchX, 220}, popup);
    language.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnLangSliderValueChanged(v); });
    popup.languageSlider = &language;
    // The text is given literally instead of through a key, and the reference is kept so that the
    // popup can replace it when the language changes.
    popup.currentLanguageText = &ui::AddText(root, "CurrentLanguage", "EN", {50, 220}, {80, 50},
                                             ui::TextStyle{30, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});

    AddRowLabel(root, "NotificationsLabel", "NotificationsK", 130);
    // The off picture is the toggle's base and the on picture is its graphic. Both are 120 by 60,
    // so the on picture covers the other exactly when it is shown.
    gf::Image& toggleBack = ui::AddImage(root, "NotificationsToggle", "UI/ToggleOff", {switchX, 130}, {120, 60});
    gf::Toggle& toggle = toggleBack.gameObject().AddComponent<gf::Toggle>();
    gf::Image& toggleOn = ui::AddImage(toggleBack.gameObject(), "On", "UI/ToggleOn", {0, 0}, {120, 60});
    toggleOn.raycastTarget = false;
    toggle.SetGraphic(&toggleOn);
    toggle.onValueChanged.AddListener(&popup, [&popup](bool on) { popup.OnNotificationsToggleChanged(on); });
    popup.notificationsToggle = &toggle;

    ui::AddLabel(root, "AvatarLabel", "AvatarK", {0, 58}, {400, 50}, kit::kInk);
    // The panels are 170 wide and their positions 220 apart, which leaves a gap of 50 between
    // them.
    popup.girlMark = &AddAvatar(root, "GirlAvatar", "UI/AvatarGirl", "GirlK", -110, -70, popup,
                                [&popup] { popup.OnGirlAvatarSelected(); });
    popup.boyMark = &AddAvatar(root, "BoyAvatar", "UI/AvatarBoy", "BoyK", 110, -70, popup,
                               [&popup] { popup.OnBoyAvatarSelected(); });

    kit::AddActionButton(root, "HelpButton", "UI/Button", {-140, -218}, {250, 84}, "Help", &popup,
                         [&popup] { popup.OnHelpButtonPressed(); });
    kit::AddActionButton(root, "AboutButton", "UI/Button", {140, -218}, {250, 84}, "About", &popup,
                         [&popup] { popup.OnInfoButtonPressed(); });
    AnimatedButton& reset = kit::AddActionButton(root, "ResetProgressButton", "UI/ButtonRed", {0, -316}, {440, 84},
                                                 "ResetProgressK", &popup,
                                                 [&popup] { popup.OnResetProgressButtonPressed(); });
    popup.resetProgressButton = &reset;
    // The button, its image and the disabled picture are stored together, so that the popup can
    // switch the button off and change its look without searching the tree.
    popup.resetProgressImage = reset.gameObject().GetComponent<gf::Image>();
    popup.resetProgressDisabledSprite = gf::Sprite("UI/ButtonDisabled");

    kit::AddActionButton(root, "SaveButton", "UI/ButtonGreen", {-140, -430}, {260, 100}, "SaveK", &popup,
                         [&popup] { popup.OnSaveButtonPressed(); });
    kit::AddActionButton(root, "QuitButton", "UI/ButtonRed", {140, -430}, {260, 100}, "QuitK", &popup,
                         [&popup] { popup.OnApplicationQExitPressed(); });
}

// Cancel comes first in the reading order, so the focus frame and Enter start on it.
void BuildResetConfirm(gf::GameObject& root) {
    // This popup gets no close button, unlike the settings. The builder also leaves the popup's
    // settings reference empty, since it has no settings popup at hand to point to.
    constexpr Vec2 frame{600, 520};
    kit::Frame(root, "ResetProgressK", frame);
    ResetProgressPopup& popup = root.AddComponent<ResetProgressPopup>();
    ui::AddPopupSounds(popup);
    ui::AddLabel(root, "Text", "ResetProgressAskK", {0, 30}, {500, 220}, kit::kBody);
    kit::AddActionButton(root, "CancelButton", "UI/ButtonGreen", {-135, -160}, {240, 96}, "CancelK", &popup,
                         [&popup] { popup.OnCancelButtonPressed(); });
    kit::AddActionButton(root, "ConfirmButton", "UI/ButtonRed", {135, -160}, {240, 96}, "ResetK", &popup,
                         [&popup] { popup.OnConfirmButtonPressed(); });
}

}  // namespace

// The paths come from the constants in SettingsPopup, so code that opens a popup through them
// can't drift from the name registered here. The builders are only handed over at this point; no
// popup object is created.
void RegisterSettingsPopups(gf::PrefabRegistry& registry) {
    registry.Register(SettingsPopup::kPath, gf::Prefab{"SettingsPopup", BuildSettings});
    registry.Register(SettingsPopup::kConfirmPath, gf::Prefab{"ResetProgressPopup", BuildResetConfirm});
}

}  // namespace glintfall
