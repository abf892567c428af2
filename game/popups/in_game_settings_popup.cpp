#include "game/popups/in_game_settings_popup.h"

#include "core/base_scene.h"
#include "core/prefs.h"
#include "core/sound_manager.h"
#include "core/ui/popup_helpers.h"

namespace glintfall {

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
