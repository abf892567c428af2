#pragma once

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/level_to_play.h"
#include "engine/core/object.h"

namespace glintfall {

// The home screen: the title, the play button (the level map, or the board in a build without one), the
// ways to the map and the forge, the settings gear and the sound and music switches. It starts analytics,
// and advertising once the player has answered the consent popup. Esc closes the top popup, or asks whether to quit.
class HomeScene : public BaseScene {
public:
    // Their second child carries the SpriteSwapper that shows on or off.
    gf::WeakRef<AnimatedButton> soundButton;
    gf::WeakRef<AnimatedButton> musicButton;
    // Carries the SceneTransition to the board.
    gf::WeakRef<AnimatedButton> playButton;
    bool isTesting = false;

    void OnSettingsButtonPressed();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnPlayButtonPressed();
    void UpdateButtons();
    // Starts advertising once per run.
    static void StartAdvertising();

    static constexpr const char* kSceneName = kHomeSceneName;
    static constexpr const char* kBoardScene = "GameScene";
    static constexpr const char* kMapScene = "LevelScene";
    static constexpr const char* kForgeScene = "ForgeScene";
    static constexpr const char* kConsentPopup = "Popups/GDPCPopup";
    // Present once the consent popup has been answered.
    static constexpr const char* kConsentAnsweredKey = "GDRP";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

// Builds the home scene: call from the scene's builder.
void BuildHomeScene();

}  // namespace glintfall
