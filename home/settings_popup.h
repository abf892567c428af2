#pragma once

#include <string>

#include "core/animated_button.h"
#include "engine/core/prefab.h"
#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace glintfall {

// The game's settings: sound, music and language act at once; the avatar and notification choices
// are written by Save. Help and About open the alert popup; the progress reset asks first.
class SettingsPopup : public Popup {
public:
    gf::WeakRef<gf::Slider> soundSlider;
    gf::WeakRef<gf::Slider> musicSlider;
    gf::WeakRef<gf::Toggle> notificationsToggle;
    gf::WeakRef<AnimatedButton> resetProgressButton;
    gf::WeakRef<gf::Image> resetProgressImage;
    gf::Sprite resetProgressDisabledSprite;
    gf::WeakRef<gf::Text> currentLanguageText;
    gf::WeakRef<gf::Slider> languageSlider;
    // The frames around the two avatars; the chosen one shows.
    gf::WeakRef<gf::GameObject> girlMark;
    gf::WeakRef<gf::GameObject> boyMark;

    std::string currentLanguage;
    int currentAvatar = 0;
    int currentSound = 0;
    int currentMusic = 0;
    int currentNotifications = 0;

    void OnCloseButtonPressed();
    void OnSaveButtonPressed();
    void OnResetProgressButtonPressed();
    void OnHelpButtonPressed();
    void OnInfoButtonPressed();
    void OnGirlAvatarSelected();
    void OnBoyAvatarSelected();
    void OnSoundSliderValueChanged(float value);
    void OnMusicSliderValueChanged(float value);
    void OnLangSliderValueChanged(float value);
    void OnNotificationsToggleChanged(bool on);
    void OnApplicationQExitPressed();

    // Takes the progress away (the confirmation popup calls it): see ProgressReset for the keys.
    // Reloads the active scene.
    static void ResetProgress();
    // The popup as its resource "Popups/SettingsPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/SettingsPopup";
    static constexpr const char* kConfirmPath = "Popups/ResetProgressPopup";
    static constexpr const char* kNotificationsKey = "notifications_enabled";
    static constexpr const char* kAvatarKey = "avatar_selected";

protected:
    void Start() override;

private:
    void ShowAvatar();
};

// Asks before the progress reset; Cancel is the default (first in the focus order, and Escape).
class ResetProgressPopup : public Popup {
public:
    // The popup as its resource "Popups/ResetProgressPopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<SettingsPopup> settings;

    void OnCancelButtonPressed() { Close(); }
    void OnConfirmButtonPressed();
};

}  // namespace glintfall
