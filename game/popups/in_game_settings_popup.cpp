#include "game/popups/in_game_settings_popup.h"

#include "core/base_scene.h"
#include "core/prefs.h"
#include "core/sound_manager.h"
#include "core/ui/popup_helpers.h"
#include <functional>
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 620};
    float toggleX[3] = {-190, 0, 190};  // sound, music, motion
    float toggleY = 70;
    gf::Vec2 togglePanelSize{170, 204};
    kit::Box toggleButton{{0, 20}, {120, 120}};
    kit::Box toggleLabel{{0, -68}, {160, 60}};
    int toggleLabelFont = 24;
    kit::Box continueButton{{0, -96}, {330, 110}};
    kit::Box exitButton{{0, -206}, {300, 100}};
} kLayout;

void BuildInGameSettingsPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "PauseK", L.frame);
    InGameSettingsPopup& popup = root.AddComponent<InGameSettingsPopup>();

    auto toggle = [&](const std::string& name, const std::string& on, const std::string& off, float x,
                      const std::string& labelKey, std::function<void()> action) {
        gf::Image& back = kit::AddPanel(root, name + "Panel", {x, L.toggleY}, L.togglePanelSize);
        AnimatedButton& button = kit::AddActionButton(back.gameObject(), name, on, L.toggleButton.at,
                                                      L.toggleButton.size, {}, &popup, std::move(action));
        SpriteSwapper& swapper = button.gameObject().AddComponent<SpriteSwapper>();
        swapper.enabledSprite = gf::Sprite(on);
        swapper.disabledSprite = gf::Sprite(off);
        // One size for the three labels; a long one wraps onto a second line instead of shrinking.
        UIlocalizedText& label =
            ui::AddLabel(back.gameObject(), "Label", labelKey, L.toggleLabel.at, L.toggleLabel.size, kit::kBody);
        gf::Text& text = *label.gameObject().GetComponent<gf::Text>();
        text.bestFit = false;
        text.fontSize = L.toggleLabelFont;
        return &swapper;
    };
    popup.soundButton = toggle("SoundButton", "UI/SoundOn", "UI/SoundOff", L.toggleX[0], "SoundK",
                               [&popup] { popup.OnSoundButtonPressed(); });
    popup.musicButton = toggle("MusicButton", "UI/MusicOn", "UI/MusicOff", L.toggleX[1], "MusicK",
                               [&popup] { popup.OnMusicButtonPressed(); });
    popup.motionButton = toggle("MotionButton", "UI/MotionOn", "UI/MotionOff", L.toggleX[2], "ReduceMotionK",
                                [&popup] { popup.OnMotionButtonPressed(); });
    kit::AddActionButton(root, "ContinueButton", "UI/ButtonGreen", L.continueButton.at, L.continueButton.size,
                         "ContinueK", &popup, [&popup] { popup.OnContinueGamePressed(); });
    kit::AddActionButton(root, "ExitButton", "UI/ButtonRed", L.exitButton.at, L.exitButton.size, "ExitK", &popup,
                         [&popup] { popup.OnExitButtonPressed(); });
}

}  // namespace

gf::Prefab InGameSettingsPopup::Template() { return gf::Prefab{"InGameSettingsPopup", BuildInGameSettingsPopup}; }

namespace {

// Present while the level's countdown may run (the tutorials clear it to hold the clock).
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";

void RestartCountdown() { Prefs().SetInt(kTimerKey, 1); }

// Keeps the settings button above the popup while it is open, so pressing it again closes it.
void LiftSettingsButton() {
    popups::MoveUnder(InGameSettingsPopup::kSettingsButtonName, InGameSettingsPopup::kCanvasName);
}

// Back under the booster overlay, whose hint the button would otherwise cover.
void LowerSettingsButton() {
    popups::MoveUnder(InGameSettingsPopup::kSettingsButtonName, InGameSettingsPopup::kBackgroundCanvasName,
                      "BoosterOverlay");
}

}  // namespace

void InGameSettingsPopup::Awake() {
    Popup::Awake();
    // However the popup closes, the clock runs again and the button goes back behind the popups:
    // left above them it would close whatever popup opens next. Only the way out to the exit
    // question keeps the clock stopped until that question is answered.
    onClose.AddListener(this, [this] {
        LowerSettingsButton();
        if (!m_exiting) RestartCountdown();
    });
}

void InGameSettingsPopup::Start() {
    Popup::Start();
    // However it was opened, the clock stands still while the popup is open.
    Prefs().DeleteKey(kTimerKey);
    UpdateButtons();
    LiftSettingsButton();
}

void InGameSettingsPopup::OnContinueGamePressed() {
    RestartCountdown();
    if (BaseScene* scene = parentScene.Get()) {
        scene->CloseCurrentPopup();
    } else {
        Close();
    }
}

void InGameSettingsPopup::OnExitButtonPressed() {
    if (IsClosing()) return;
    m_exiting = true;
    BaseScene* scene = parentScene.Get();
    Close();
    if (!scene) return;
    scene->OpenPopup<Popup>(kExitPath, [](Popup& exit) {
        // Staying in the level (resume or close) lets its clock run again.
        exit.onClose.AddListener([] { RestartCountdown(); });
    });
}

void InGameSettingsPopup::OnSoundButtonPressed() {
    Prefs().SetInt(SoundManager::kSoundKey, Prefs().GetInt(SoundManager::kSoundKey, 1) == 1 ? 0 : 1);
    UpdateButtons();
}

void InGameSettingsPopup::OnMusicButtonPressed() {
    const bool on = Prefs().GetInt(SoundManager::kMusicKey, 1) != 1;
    if (SoundManager* manager = SoundManager::instance.Get()) {
        manager->SetMusicEnabled(on);
    } else {
        Prefs().SetInt(SoundManager::kMusicKey, on ? 1 : 0);
    }
    UpdateButtons();
}

void InGameSettingsPopup::OnMotionButtonPressed() {
    Prefs().SetInt(kReduceMotionKey, Prefs().GetInt(kReduceMotionKey, 0) == 1 ? 0 : 1);
    UpdateButtons();
}

void InGameSettingsPopup::UpdateButtons() {
    if (SpriteSwapper* motion = motionButton.Get()) motion->SetEnabled(Prefs().GetInt(kReduceMotionKey, 0) != 1);
    if (SpriteSwapper* sound = soundButton.Get()) sound->SetEnabled(Prefs().GetInt(SoundManager::kSoundKey, 1) == 1);
    if (SpriteSwapper* music = musicButton.Get()) music->SetEnabled(Prefs().GetInt(SoundManager::kMusicKey, 1) == 1);
}

}  // namespace glintfall
