/*
 * Builds the settings popup and the popup that confirms a progress reset, and runs both. Start
 * loads the saved settings into working values and shows them without firing change events. Sound,
 * music and language act as soon as they are switched, while the avatar and notification choices
 * stay in the working values until Save writes them. Reset goes through a second popup, which
 * holds a weak reference back to the first, greys out its reset button, closes itself and then
 * calls the static ResetProgress. That call reloads the scene, so it comes last.
 */
#include "home/settings_popup.h"

#include "core/about_text.h"
#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "home/home_scene.h"
#include "core/prefs.h"
#include "core/rules/progress_reset.h"
#include "core/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/log.h"
#include "core/ui/alert_popup.h"
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"
#include <functional>
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

namespace {

using gf::Vec2;

// Rows of a label on the left and its switch on the right, then the avatars, then the buttons.
constexpr struct {
    Vec2 frame{660, 1120};
    ui::TextStyle rowLabel{32, ui::kParchmentInk, gf::TextAnchor::MiddleLeft, true};
    ui::TextStyle smallLabel{26, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};
    float labelX = -100;
    Vec2 labelSize{340, 60};
    float switchX = 180;
    // The rows are 90 apart: 400, 310, 220, 130. Another row needs the avatars and buttons below
    // moved down as well.
    float soundY = 400, musicY = 310, languageY = 220, notificationsY = 130;
    Vec2 switchSize{150, 44};
    Vec2 handleSize{60, 16};
    // Only x is taken from this position; the y comes from languageY, so the code stays on its row
    // if that row moves.
    kit::Box currentLanguage{{50, 0}, {80, 50}};  // on the language row
    int currentLanguageFont = 30;
    Vec2 toggleSize{120, 60};
    kit::Box avatarTitle{{0, 58}, {400, 50}};
    float girlX = -110, boyX = 110, avatarY = -70;
    Vec2 avatarPanel{170, 190};
    kit::Box avatar{{0, 14}, {124, 124}};
    kit::Box avatarLabel{{0, -72}, {166, 40}};
    gf::Color chosenGlow = gf::Color::Hex(0xffd27a);
    kit::Box helpButton{{-140, -218}, {250, 84}};
    kit::Box aboutButton{{140, -218}, {250, 84}};
    kit::Box resetButton{{0, -316}, {440, 84}};
    kit::Box saveButton{{-140, -430}, {260, 100}};
    kit::Box quitButton{{140, -430}, {260, 100}};
} kLayout;

// Cancel comes first in the reading order, so the focus frame and Enter start on it.
constexpr struct {
    Vec2 frame{600, 520};
    kit::Box text{{0, 30}, {500, 220}};
    // The two buttons span -255 to -15 and 15 to 255, which leaves 30 between them inside the 600
    // wide frame.
    kit::Box cancelButton{{-135, -160}, {240, 96}};
    kit::Box confirmButton{{135, -160}, {240, 96}};
} kResetLayout;

// An off/on switch: a slider of whole numbers 0 and 1 that flips when pressed anywhere on it.
gf::Slider& AddSwitch(gf::GameObject& parent, const std::string& name, Vec2 position, SettingsPopup& popup) {
    const auto& L = kLayout;
    // The track carries both the slider and the button, so it is the one picture here that must
    // receive presses. Fill and handle turn theirs off, or they would take presses meant for it.
    gf::Image& track = ui::AddImage(parent, name, "UI/SliderBackground", position, L.switchSize);
    track.preserveAspect = false;
    gf::GameObject& object = track.gameObject();
    gf::Slider& slider = object.AddComponent<gf::Slider>();
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.wholeNumbers = true;
    // Pressing flips it; a drag would be fiddly for two positions.
    slider.interactable = false;

    gf::GameObject& fillArea = gf::TheWorld().CreateObject("FillArea", &object);
    ui::Stretch(fillArea);
    gf::Image& fill = ui::AddImage(fillArea, "Fill", "UI/SliderFill", {0, 0}, {0, 0});
    fill.preserveAspect = false;
    fill.raycastTarget = false;
    ui::Stretch(fill.gameObject());
    slider.SetFillRect(fill.gameObject().GetComponent<gf::RectTransform>());

    gf::GameObject& handleArea = gf::TheWorld().CreateObject("HandleArea", &object);
    ui::Stretch(handleArea);
    gf::Image& handle = ui::AddImage(handleArea, "Handle", "UI/SliderHandle", {0, 0}, L.handleSize);
    handle.raycastTarget = false;
    slider.SetHandleRect(handle.gameObject().GetComponent<gf::RectTransform>());

    AnimatedButton& press = object.AddComponent<AnimatedButton>();
    ui::AddClickSound(press);
    // A value of 0 becomes 1 and 1 becomes 0. Going through SetValue fires onValueChanged, which
    // is how a press reaches the popup's handlers; being non-interactable stops dragging, not this
    // call.
    press.onClick.AddListener(&popup, [&slider] { slider.SetValue(slider.value() < 0.5f ? 1.0f : 0.0f); });
    return slider;
}

void AddRowLabel(gf::GameObject& root, const std::string& name, const std::string& key, float y) {
    ui::AddLabel(root, name, key, {kLayout.labelX, y}, kLayout.labelSize, kLayout.rowLabel);
}

// Returns the glow's object, not the button, because ShowAvatar needs just the glow to mark the
// choice.
gf::GameObject& AddAvatar(gf::GameObject& root, const std::string& name, const char* picture, const char* key, float x,
                          SettingsPopup& popup, std::function<void()> choose) {
    const auto& L = kLayout;
    gf::Image& panel = kit::AddPanel(root, name + "Panel", {x, L.avatarY}, L.avatarPanel);
    // The chosen avatar's panel glows like an ember.
    gf::Image& glow = kit::AddPanel(panel.gameObject(), "Chosen", {0, 0}, L.avatarPanel);
    glow.color = L.chosenGlow;
    // The glow covers the whole panel and would otherwise be able to catch presses.
    glow.raycastTarget = false;
    gf::GameObject& mark = glow.gameObject();
    // Added after the glow, so the picture and its caption are drawn on top of it.
    kit::AddActionButton(panel.gameObject(), name, picture, L.avatar.at, L.avatar.size, {}, &popup, std::move(choose));
    ui::AddLabel(panel.gameObject(), "Label", key, L.avatarLabel.at, L.avatarLabel.size, L.smallLabel);
    return mark;
}

void BuildSettingsPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "SettingsK", L.frame);
    SettingsPopup& popup = root.AddComponent<SettingsPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    AddRowLabel(root, "SoundLabel", "SoundK", L.soundY);
    gf::Slider& sound = AddSwitch(root, "SoundSlider", {L.switchX, L.soundY}, popup);
    sound.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnSoundSliderValueChanged(v); });
    // Start reads these references to show the saved values, so each control must be handed over
    // while the popup is being built.
    popup.soundSlider = &sound;

    AddRowLabel(root, "MusicLabel", "MusicK", L.musicY);
    gf::Slider& music = AddSwitch(root, "MusicSlider", {L.switchX, L.musicY}, popup);
    music.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnMusicSliderValueChanged(v); });
    popup.musicSlider = &music;

    AddRowLabel(root, "LanguageLabel", "LanguageK", L.languageY);
    gf::Slider& language = AddSwitch(root, "LanguageSlider", {L.switchX, L.languageY}, popup);
    language.onValueChanged.AddListener(&popup, [&popup](float v) { popup.OnLangSliderValueChanged(v); });
    popup.languageSlider = &language;
    // "EN" is just a starting text; Start replaces it with the current language's code.
    popup.currentLanguageText =
        &ui::AddText(root, "CurrentLanguage", "EN", {L.currentLanguage.at.x, L.languageY}, L.currentLanguage.size,
                     ui::TextStyle{L.currentLanguageFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});

    AddRowLabel(root, "NotificationsLabel", "NotificationsK", L.notificationsY);
    gf::Image& toggleBack =
        ui::AddImage(root, "NotificationsToggle", "UI/ToggleOff", {L.switchX, L.notificationsY}, L.toggleSize);
    gf::Toggle& toggle = toggleBack.gameObject().AddComponent<gf::Toggle>();
    // The "on" picture lies exactly over the "off" one at the same size. As the toggle's graphic
    // it is shown when on and hidden when off, which uncovers the picture below.
    gf::Image& toggleOn = ui::AddImage(toggleBack.gameObject(), "On", "UI/ToggleOn", {0, 0}, L.toggleSize);
    toggleOn.raycastTarget = false;
    toggle.SetGraphic(&toggleOn);
    toggle.onValueChanged.AddListener(&popup, [&popup](bool on) { popup.OnNotificationsToggleChanged(on); });
    popup.notificationsToggle = &toggle;

    ui::AddLabel(root, "AvatarLabel", "AvatarK", L.avatarTitle.at, L.avatarTitle.size, kit::kInk);
    popup.girlMark = &AddAvatar(root, "GirlAvatar", "UI/AvatarGirl", "GirlK", L.girlX, popup,
                                [&popup] { popup.OnGirlAvatarSelected(); });
    popup.boyMark = &AddAvatar(root, "BoyAvatar", "UI/AvatarBoy", "BoyK", L.boyX, popup,
                               [&popup] { popup.OnBoyAvatarSelected(); });

    kit::AddActionButton(root, "HelpButton", "UI/Button", L.helpButton.at, L.helpButton.size, "Help", &popup,
                         [&popup] { popup.OnHelpButtonPressed(); });
    kit::AddActionButton(root, "AboutButton", "UI/Button", L.aboutButton.at, L.aboutButton.size, "About", &popup,
                         [&popup] { popup.OnInfoButtonPressed(); });
    AnimatedButton& reset =
        kit::AddActionButton(root, "ResetProgressButton", "UI/ButtonRed", L.resetButton.at, L.resetButton.size,
                             "ResetProgressK", &popup, [&popup] { popup.OnResetProgressButtonPressed(); });
    // The button, its image and the grey sprite are kept for ResetProgressPopup, which disables
    // the button once the reset is confirmed.
    popup.resetProgressButton = &reset;
    popup.resetProgressImage = reset.gameObject().GetComponent<gf::Image>();
    popup.resetProgressDisabledSprite = gf::Sprite("UI/ButtonDisabled");

    kit::AddActionButton(root, "SaveButton", "UI/ButtonGreen", L.saveButton.at, L.saveButton.size, "SaveK", &popup,
                         [&popup] { popup.OnSaveButtonPressed(); });
    kit::AddActionButton(root, "QuitButton", "UI/ButtonRed", L.quitButton.at, L.quitButton.size, "QuitK", &popup,
                         [&popup] { popup.OnApplicationQExitPressed(); });
}

void BuildResetProgressPopup(gf::GameObject& root) {
    const auto& L = kResetLayout;
    kit::Frame(root, "ResetProgressK", L.frame);
    ResetProgressPopup& popup = root.AddComponent<ResetProgressPopup>();
    ui::AddPopupSounds(popup);
    ui::AddLabel(root, "Text", "ResetProgressAskK", L.text.at, L.text.size, kit::kBody);
    kit::AddActionButton(root, "CancelButton", "UI/ButtonGreen", L.cancelButton.at, L.cancelButton.size, "CancelK",
                         &popup, [&popup] { popup.OnCancelButtonPressed(); });
    kit::AddActionButton(root, "ConfirmButton", "UI/ButtonRed", L.confirmButton.at, L.confirmButton.size, "ResetK",
                         &popup, [&popup] { popup.OnConfirmButtonPressed(); });
}

}  // namespace

gf::Prefab SettingsPopup::Template() { return gf::Prefab{"SettingsPopup", BuildSettingsPopup}; }
gf::Prefab ResetProgressPopup::Template() { return gf::Prefab{"ResetProgressPopup", BuildResetProgressPopup}; }

namespace {

// The switch has two positions, 0 for "en" and 1 for "ru"; exactly 0.5 would count as "ru".
std::string LanguageCode(float sliderValue) { return sliderValue < 0.5f ? "en" : "ru"; }

std::string Upper(std::string code) {
    // Changes the letters a to z and leaves other characters as they are, so "ru" becomes "RU". It
    // does not depend on the system locale.
    for (char& c : code) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return code;
}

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
    // Sound, music and notifications count as on when nothing is saved; the avatar falls back to
    // 0, the girl. Comparing with 1 keeps each value at 0 or 1, so a stored 2 would be read as 0.
    currentSound = prefs.GetInt(SoundManager::kSoundKey, 1) == 1 ? 1 : 0;
    currentMusic = prefs.GetInt(SoundManager::kMusicKey, 1) == 1 ? 1 : 0;
    currentNotifications = prefs.GetInt(kNotificationsKey, 1) == 1 ? 1 : 0;
    currentAvatar = prefs.GetInt(kAvatarKey, 0) == 1 ? 1 : 0;
    // Any language other than "en" is shown as "ru", since the switch has no third position.
    currentLanguage = LocalizationManager::Instance().CurrentLang() == "en" ? "en" : "ru";

    // The plain setters would fire the change handlers, so merely opening the popup would set the
    // sound and switch the language again.
    if (gf::Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentSound));
    if (gf::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentMusic));
    if (gf::Slider* s = languageSlider.Get()) s->SetValueWithoutNotify(currentLanguage == "en" ? 0.0f : 1.0f);
    if (gf::Toggle* t = notificationsToggle.Get()) t->SetIsOnWithoutNotify(currentNotifications == 1);
    if (gf::Text* t = currentLanguageText.Get()) t->SetText(Upper(currentLanguage));
    ShowAvatar();
}

void SettingsPopup::ShowAvatar() {
    // currentAvatar is 0 or 1, so one mark is lit and the other hidden.
    if (gf::GameObject* mark = girlMark.Get()) mark->SetActive(currentAvatar == 0);
    if (gf::GameObject* mark = boyMark.Get()) mark->SetActive(currentAvatar == 1);
}

void SettingsPopup::OnSoundSliderValueChanged(float value) {
    currentSound = value >= 0.5f ? 1 : 0;
    // Takes effect at once so the player hears the result; Save applies the same value again.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->SetSoundEnabled(currentSound == 1);
}

void SettingsPopup::OnMusicSliderValueChanged(float value) {
    currentMusic = value >= 0.5f ? 1 : 0;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->SetMusicEnabled(currentMusic == 1);
}

void SettingsPopup::OnLangSliderValueChanged(float value) {
    currentLanguage = LanguageCode(value);
    if (gf::Text* t = currentLanguageText.Get()) t->SetText(Upper(currentLanguage));
    // The whole game changes language here, without waiting for Save, and closing the popup does
    // not change it back.
    LocalizationManager::Instance().ChangeLanguage(currentLanguage);
}

// Kept in the working value alone; closing without Save drops it.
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
    // A second press while the popup is closing must not save and close again.
    if (IsClosing()) return;
    Prefs().SetInt(kAvatarKey, currentAvatar);
    Prefs().SetInt(kNotificationsKey, currentNotifications);
    if (SoundManager* sound = SoundManager::instance.Get()) {
        sound->SetSoundEnabled(currentSound == 1);
        sound->SetMusicEnabled(currentMusic == 1);
    }
    // The popup also opens over scenes other than home, where the cast gives null and there are no
    // switches to refresh. It follows the sound calls because UpdateButtons reads the settings
    // back from the preferences.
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
            // Left enabled, the localizing component could put its own translated text over the
            // one set below.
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
    // The callback holds the popup weakly, so if the settings popup is gone by the time it runs,
    // confirm.settings is simply empty.
    gf::WeakRef<SettingsPopup> self = this;
    scene->OpenPopup<ResetProgressPopup>(
        kConfirmPath, [self](ResetProgressPopup& confirm) { confirm.settings = self.Get(); }, false);
}

void SettingsPopup::ResetProgress() {
    // The remembered level lives in the manager, not in the preferences, so clearing the keys
    // alone would leave it set.
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->lastSelectedLevel = 0;
    gf::Preferences& prefs = Prefs();
    prefs.SetInt(ProgressReset::kNextLevelKey, 0);
    for (const std::string& key : ProgressReset::KeysToDelete()) prefs.DeleteKey(key);
    if (gf::SaveFileStore* saves = gf::Engine::Current().Service<gf::SaveFileStore>()) {
        // A failed delete is logged and does not stop the reset; the result arrives in the
        // callback, not as a return value.
        saves->Delete(ProgressReset::kOrderSaveFile, [](gf::SaveFileOperation& op) {
            if (op.Failed()) gf::Log::Error("Could not delete " + op.name + ": " + op.Error());
        });
    }
    gf::Log::Info("Progress reset");
    // Reloading comes after the preferences are cleared, so the rebuilt scene starts from the
    // reset progress.
    gf::TheWorld().ReloadScene();
}

void ResetProgressPopup::OnConfirmButtonPressed() {
    // Ignores a repeated press during closing, which would otherwise reset and reload twice.
    if (IsClosing()) return;
    // The settings popup may already be gone. The reset below still runs then, as it is static and
    // needs no instance.
    if (SettingsPopup* popup = settings.Get()) {
        if (AnimatedButton* button = popup->resetProgressButton.Get()) button->interactable = false;
        if (gf::Image* image = popup->resetProgressImage.Get()) image->SetSprite(popup->resetProgressDisabledSprite);
    }
    // Closing is asked for before the reset, because ResetProgress reloads the scene this popup is
    // in.
    Close();
    SettingsPopup::ResetProgress();
}

}  // namespace glintfall
