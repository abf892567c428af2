/*
 * Builds the shell's popups in code. Each builder receives a bare root object, gives it a frame or
 * panel, adds the component that controls the popup, then adds labels and buttons whose clicks
 * call that component. The component has to exist before the buttons because their listeners
 * capture it by reference. RegisterShellPopups ties each builder to the path under which the popup
 * is opened.
 */
#include "core/shell_popups.h"

#include "core/animated_button.h"
#include "core/exit_game_popup.h"
#include "core/quit_game_popup.h"
#include "core/scene_transition.h"
#include "core/text_keys.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "services/alert_popup.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

constexpr gf::Vec2 kSmallFrame{600, 560};
const ui::TextStyle kBodyStyle{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
const ui::TextStyle kButtonStyle{40, ui::kCream, gf::TextAnchor::MiddleCenter, true};

// Adds the message label and returns its text so that a caller can keep it. The box is 270 high
// and centred at 24, so it ends at 24 - 135 = -111, just above the alert's OK button, whose top is
// at -180 + 52.5 = -127.5.
gf::Text& Body(gf::GameObject& root, const char* key) {
    gf::Text& text =
        *ui::AddLabel(root, "Text", key, {0, 24}, {500, 270}, kBodyStyle).gameObject().GetComponent<gf::Text>();
    // Longer messages (the help) shrink to fit rather than run over the buttons.
    text.bestFit = true;
    text.minSize = 20;
    // The style's own size is the upper limit, so a short message keeps 34 and only a long one
    // shrinks, down to 20 at the least.
    text.maxSize = kBodyStyle.fontSize;
    return text;
}

// Returns the button it was given, so a call can wrap AddButton and the caller can still chain
// onClick.
AnimatedButton& Sounding(AnimatedButton& button) {
    ui::AddClickSound(button);
    return button;
}

// A close cross on the frame's top right corner.
AnimatedButton& CloseCross(gf::GameObject& root, gf::Vec2 frameSize) {
    // On a 600 x 560 frame the cross is centred at {260, 240}; being 84 wide, it reaches 302 and
    // so overhangs the edge by 2.
    return Sounding(
        ui::AddButton(root, "CloseButton", "UI/Close", {frameSize.x * 0.5f - 40, frameSize.y * 0.5f - 40}, {84, 84}));
}

// The wording comes from whoever opens the alert, as StorageNotice does with SetTitle and SetText,
// so the popup is handed its two text objects here.
void BuildAlert(gf::GameObject& root) {
    ui::MakePopupFrame(root, "", kSmallFrame);
    AlertPopup& popup = root.AddComponent<AlertPopup>();
    ui::AddPopupSounds(popup);
    // The frame must be made first: this child comes from MakePopupFrame, and the lookup is
    // dereferenced without a check.
    popup.titleText = root.FindChild("Title")->GetComponent<gf::Text>();
    popup.bodyText = &Body(root, "");
    AnimatedButton& ok =
        Sounding(ui::AddButton(root, "OkButton", "UI/ButtonGreen", {0, -180}, {280, 105}, keys::kOk, kButtonStyle));
    ok.onClick.AddListener(&popup, [&popup] { popup.OnButtonPressed(); });
    CloseCross(root, kSmallFrame).onClick.AddListener(&popup, [&popup] { popup.OnCloseButtonPressed(); });
}

void BuildExitGame(gf::GameObject& root) {
    ui::MakePopupFrame(root, keys::kExitTitle, kSmallFrame);
    // The target scene is chosen when the popup is built, not when it is registered, so a scene
    // added in between is still found.
    SceneTransition& transition = root.AddComponent<SceneTransition>();
    // Leaving a level goes to the map; until the map exists, home.
    transition.scene = gf::TheWorld().HasScene("LevelScene") ? "LevelScene" : "HomeScene";
    ExitGamePopup& popup = root.AddComponent<ExitGamePopup>();
    ui::AddPopupSounds(popup);
    Body(root, keys::kExitText);
    // Two buttons of width 250 at -140 and 140 cover -265 to -15 and 15 to 265, which leaves a gap
    // of 30 and stays inside the frame's half width of 300.
    AnimatedButton& exit = Sounding(
        ui::AddButton(root, "ExitButton", "UI/ButtonRed", {-140, -180}, {250, 100}, keys::kExit, kButtonStyle));
    exit.onClick.AddListener(&popup, [&popup] { popup.OnExitButtonPressed(); });
    AnimatedButton& resume = Sounding(
        ui::AddButton(root, "ResumeButton", "UI/ButtonGreen", {140, -180}, {250, 100}, keys::kResume, kButtonStyle));
    resume.onClick.AddListener(&popup, [&popup] { popup.OnResumeButtonPressed(); });
    CloseCross(root, kSmallFrame).onClick.AddListener(&popup, [&popup] { popup.OnCloseButtonPressed(); });
}

// "Quit game" with OK and Resume.
void BuildQuitGame(gf::GameObject& root) {
    constexpr gf::Vec2 frame{600, 460};
    ui::MakePopupFrame(root, keys::kQuitGame, frame);
    QuitGamePopup& popup = root.AddComponent<QuitGamePopup>();
    ui::AddPopupSounds(popup);
    // Body() does not fit this lower frame: its box would reach down to -111, while the buttons
    // here start at -60. This label ends at 40 - 55 = -15.
    ui::AddLabel(root, "Text", keys::kQuitGameText, {0, 40}, {480, 110}, kBodyStyle);
    AnimatedButton& quit =
        Sounding(ui::AddButton(root, "QuitButton", "UI/ButtonRed", {-140, -110}, {250, 100}, keys::kOk, kButtonStyle));
    quit.onClick.AddListener(&popup, [&popup] { popup.OnQuitButtonPressed(); });
    AnimatedButton& cancel = Sounding(
        ui::AddButton(root, "CancelButton", "UI/ButtonGreen", {140, -110}, {250, 100}, keys::kResume, kButtonStyle));
    cancel.onClick.AddListener(&popup, [&popup] { popup.OnCancelButtonPressed(); });
}

// A turning gear over a small panel.
class Spinner : public gf::Component {
protected:
    void Start() override {
        // A full turn ends at the angle it started from, so the mode must allow rotation beyond
        // 360 or nothing would move. Linear easing keeps the speed even where one 1.2 second loop
        // meets the next.
        gf::DoLocalRotate(transform(), -360.0f, 1.2f, gf::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(gf::Ease::Linear);
    }
};

// Carries no button or close cross of its own, so the player gets nothing to press here while the
// work goes on.
void BuildLoading(gf::GameObject& root) {
    ui::Place(root, {0, 0}, {400, 300});
    gf::Image& panel = root.AddComponent<gf::Image>();
    panel.SetSprite("UI/PanelDark");
    root.AddComponent<LoadingPopup>();
    gf::Image& gear = ui::AddImage(root, "Gear", "UI/Settings", {0, 30}, {120, 120});
    gear.gameObject().AddComponent<Spinner>();
    ui::AddLabel(root, "Text", keys::kLoading, {0, -90}, {340, 60},
                 ui::TextStyle{36, ui::kCream, gf::TextAnchor::MiddleCenter, true});
}

}  // namespace

// The paths are a contract with the openers: StorageNotice::kPopup, for one, repeats the alert's
// path, so a rename has to be made in both places.
void RegisterShellPopups(gf::PrefabRegistry& registry) {
    registry.Register("Popups/AlertPopup", gf::Prefab{"AlertPopup", BuildAlert});
    registry.Register("Popups/ExitGamePopup", gf::Prefab{"ExitGamePopup", BuildExitGame});
    registry.Register("Popups/QuitGamePopup", gf::Prefab{"QuitGamePopup", BuildQuitGame});
    registry.Register("Popups/LoadingPopup", gf::Prefab{"LoadingPopup", BuildLoading});
}

}  // namespace glintfall
