/*
 * Keeps the settings as working values, shows them in the controls and writes the avatar and
 * notification choices only on Save. Sound, music and language take effect as soon as their slider
 * moves, so closing without Save does not undo them. A progress reset goes through a confirmation
 * popup that refers back to this one, and ends by reloading the scene.
 */
#include "core/settings_popup.h"

#include "core/about_text.h"
#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/home_scene.h"
#include "core/prefs.h"
#include "core/rules/progress_reset.h"
#include "core/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/log.h"
#include "services/alert_popup.h"
#include "services/localization_manager.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

// Splits the slider at its middle: 0.49 gives "en", 0.5 gives "ru".
std::string LanguageCode(float sliderValue) { return sliderValue < 0.5f ? "en" : "ru"; }

std::string Upper(std::string code) {
    for (char& c : code) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return code;
}

// The callback owns both strings, so it works whether OpenPopup runs it at once or after this
// function has returned. Without a scene nothing opens.
void OpenAlert(BaseScene* scene, std::string title, std::string text) {
    if (!scene) return;
    scene->OpenPopup<AlertPopup>(
        "Popups/AlertPopup",
        [title = std::move(title), text = std::move(text)](AlertPopup& alert) {
            alert.SetTitle(title);
            alert.SetText(text);
        },
        false);
}

}  // namespace

void SettingsPopup::Start() {
    Popup::Start();
    // The working values start from what is saved: Save must not write 0 for a choice never touched.
    gf::Preferences& prefs = Prefs();
    // A missing key counts as on, while any stored value other than 1, such as 2, reads as off.
    // The avatar below differs only in its default of 0.
    currentSound = prefs.GetInt(SoundManager::kSoundKey, 1) == 1 ? 1 : 0;
    currentMusic = prefs.GetInt(SoundManager::kMusicKey, 1) == 1 ? 1 : 0;
    currentNotifications = prefs.GetInt(kNotificationsKey, 1) == 1 ? 1 : 0;
    currentAvatar = prefs.GetInt(kAvatarKey, 0) == 1 ? 1 : 0;
    currentLanguage = LocalizationManager::Instance().CurrentLang() == "en" ? "en" : "ru";

    // The controls are set without notifying, because a change event here would switch sound or
    // reload the language while the popup is merely opening.
    if (gf::Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentSound));
    if (gf::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentMusic));
    if (gf::Slider* s = languageSlider.Get()) s->SetValueWithoutNotify(currentLanguage == "en" ? 0.0f : 1.0f);
    if (gf::Toggle* t = notificationsToggle.Get()) t->SetIsOnWithoutNotify(currentNotifications == 1);
    if (gf::Text* t = currentLanguageText.Get()) t->SetText(Upper(currentLanguage));
    ShowAvatar();
}

// 0 marks the girl and 1 the boy, so one mark at most is shown. Call this after each change of
// currentAvatar, as nothing else updates the marks.
void SettingsPopup::ShowAvatar() {
    if (gf::GameObject* mark = girlMark.Get()) mark->SetActive(currentAvatar == 0);
    if (gf::GameObject* mark = boyMark.Get()) mark->SetActive(currentAvatar == 1);
}

void SettingsPopup::OnSoundSliderValueChanged(float value) {
    currentSound = value >= 0.5f ? 1 : 0;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->SetSoundEnabled(currentSound == 1);
}

void SettingsPopup::OnMusicSliderValueChanged(float value) {
    currentMusic = value >= 0.5f ? 1 : 0;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->SetMusicEnabled(currentMusic == 1);
}

void SettingsPopup::OnLangSliderValueChanged(float value) {
    currentLanguage = LanguageCode(value);
    if (gf::Text* t = currentLanguageText.Get()) t->SetText(Upper(currentLanguage));
    // ChangeLanguage also stores the choice, which is why Save has no language step.
    LocalizationManager::Instance().ChangeLanguage(currentLanguage);
}

// Held in memory only; the preference changes when Save is pressed.
void SettingsPopup::OnNotificationsToggleChanged(bool on) { currentNotifications = on ? 1 : 0; }

void SettingsPopup::OnGirlAvatarSelected() {
    currentAvatar = 0;
    ShowAvatar();
}

void SettingsPopup::OnBoyAvatarSelected() {
    currentAvatar = 1;
    ShowAvatar();
}

void SettingsPopup::OnSaveButtonPressed() {
    // The close animation leaves the button on screen for a while; a second press in that time
    // must not save again.
    if (IsClosing()) return;
    Prefs().SetInt(kAvatarKey, currentAvatar);
    Prefs().SetInt(kNotificationsKey, currentNotifications);
    // Moved sliders have already passed these values on. For untouched ones this repeats what
    // Start read from the preferences.
    if (SoundManager* sound = SoundManager::instance.Get()) {
        sound->SetSoundEnabled(currentSound == 1);
        sound->SetMusicEnabled(currentMusic == 1);
    }
    // Comes after the sound manager has its new values, so the home screen's switches refresh from
    // the final state. Over any other scene the cast gives null and this is skipped.
    if (auto* home = dynamic_cast<HomeScene*>(parentScene.Get())) home->UpdateButtons();
    Close();
}

void SettingsPopup::OnCloseButtonPressed() { Close(); }

void SettingsPopup::OnHelpButtonPressed() { OpenAlert(parentScene.Get(), "Help", "Do you need help?"); }

void SettingsPopup::OnInfoButtonPressed() {
    BaseScene* scene = parentScene.Get();
    if (!scene) return;
    // The credit line carries the version, so it is composed here rather than looked up.
    scene->OpenPopup<AlertPopup>(
        "Popups/AlertPopup",
        [](AlertPopup& alert) {
            alert.SetTitle("About");
            gf::Text* body = alert.bodyText.Get();
            if (!body) return;
            // Switched off before the text is set, so that the localized component does not put a
            // looked-up text over the composed one.
            if (UIlocalizedText* localized = body->gameObject().GetComponent<UIlocalizedText>())
                localized->SetEnabled(false);
            body->SetText(AboutText());
        },
        false);
}

void SettingsPopup::OnApplicationQExitPressed() { gf::Engine::Current().RequestQuit(0); }

void SettingsPopup::OnResetProgressButtonPressed() {
    BaseScene* scene = parentScene.Get();
    if (!scene || IsClosing()) return;
    // Weak, because this popup may be gone when the callback runs; `settings` is then empty, which
    // the confirm handler checks for.
    gf::WeakRef<SettingsPopup> self = this;
    scene->OpenPopup<ResetProgressPopup>(
        kConfirmPath, [self](ResetProgressPopup& confirm) { confirm.settings = self.Get(); }, false);
}

// Static, so it needs no open popup. The chosen level is cleared along with the saved progress
// because the manager outlives the scene reload and would otherwise carry the old choice over.
void SettingsPopup::ResetProgress() {
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->lastSelectedLevel = 0;
    gf::Preferences& prefs = Prefs();
    // Set to 0 rather than deleted; LevelToPlay raises 0 to 1, so play starts again at the first
    // level.
    prefs.SetInt(ProgressReset::kNextLevelKey, 0);
    for (const std::string& key : ProgressReset::KeysToDelete()) prefs.DeleteKey(key);
    if (gf::SaveFileStore* saves = gf::Engine::Current().Service<gf::SaveFileStore>()) {
        // The callback captures nothing from the popup, so it can still report a failure after the
        // reload has destroyed it.
        saves->Delete(ProgressReset::kOrderSaveFile, [](gf::SaveFileOperation& op) {
            if (op.Failed()) gf::Log::Error("Could not delete " + op.name + ": " + op.Error());
        });
    }
    gf::Log::Info("Progress reset");
    // Last, so that the scene is rebuilt from the cleared preferences.
    gf::TheWorld().ReloadScene();
}

void ResetProgressPopup::OnConfirmButtonPressed() {
    if (IsClosing()) return;
    if (SettingsPopup* popup = settings.Get()) {
        // Disables the button in the settings popup below, so a reset that has been confirmed
        // cannot be requested from it again.
        if (AnimatedButton* button = popup->resetProgressButton.Get()) button->interactable = false;
        if (gf::Image* image = popup->resetProgressImage.Get()) image->SetSprite(popup->resetProgressDisabledSprite);
    }
    // Closes before the reset, since the reset asks for a scene reload. The reset runs even when
    // the settings popup is already gone.
    Close();
    SettingsPopup::ResetProgress();
}

}  // namespace glintfall
