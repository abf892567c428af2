#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "core/sprite_swapper.h"
#include "engine/core/object.h"

namespace glintfall {

// The board's pause: the countdown of a time level stands still while it is open; sound and music
// switches; continue, or leave the level through the exit question.
class InGameSettingsPopup : public Popup {
public:
    gf::WeakRef<SpriteSwapper> soundButton;
    gf::WeakRef<SpriteSwapper> musicButton;
    // "Reduce motion": no screen shake, no freeze on blasts; crossed out while motion is reduced.
    gf::WeakRef<SpriteSwapper> motionButton;

    void ListReferences(References& refs) const override {
        refs("soundButton", soundButton);
        refs("musicButton", musicButton);
    }

    void OnContinueGamePressed();
    void OnExitButtonPressed();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnMotionButtonPressed();
    void UpdateButtons();
    // The popup as its resource "Popups/InGameSettingsPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/InGameSettingsPopup";
    static constexpr const char* kReduceMotionKey = "reduce_motion";
    static constexpr const char* kExitPath = "Popups/ExitGamePopup";
    static constexpr const char* kSettingsButtonName = "SettingsButton";
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kBackgroundCanvasName = "BackgroundCanvas";

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_exiting = false;
};

}  // namespace glintfall
