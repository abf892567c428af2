#pragma once

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "engine/core/object.h"

namespace glintfall {

// The home screen: the title, the play button (the board at the highest unlocked level) and the
// sound and music switches. Esc closes the top popup, or asks whether to quit.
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

    // The level Play opens: "next_level" (0 read as 1), stepped down to the last level that ships
    // when every level has been won.
    static int LevelToPlay();

    static constexpr const char* kSceneName = "HomeScene";
    static constexpr const char* kBoardScene = "GameScene";
    static constexpr const char* kForgeScene = "ForgeScene";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

// Builds the home scene: call from the scene's builder.
void BuildHomeScene();

}  // namespace glintfall
