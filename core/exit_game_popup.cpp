/*
 * Builds the exit popup in code and wires its three buttons to the popup component. Resume and the
 * cross close it, while exit hands over to the SceneTransition that the builder puts on the same
 * root object.
 */
#include "core/exit_game_popup.h"

#include "core/scene_transition.h"
#include "engine/core/game_object.h"
#include "core/animated_button.h"
#include "core/text_keys.h"
#include "core/ui/popup_kit.h"
#include "core/ui/shell_kit.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"

namespace glintfall {

namespace {

constexpr struct {
    // The buttons' positions are 280 apart and each is 250 wide, which leaves a gap of 30 between
    // them.
    kit::Box exitButton{{-140, -180}, {250, 100}};
    kit::Box resumeButton{{140, -180}, {250, 100}};
} kLayout;

void BuildExitGamePopup(gf::GameObject& root) {
    using namespace shell_kit;
    const auto& L = kLayout;
    ui::MakePopupFrame(root, keys::kExitTitle, kSmallFrame);
    // Must sit on the root beside the popup, because OnExitButtonPressed looks for it on its own
    // object.
    SceneTransition& transition = root.AddComponent<SceneTransition>();
    // Leaving a level goes to the map; until the map exists, home.
    transition.scene = gf::TheWorld().HasScene("LevelScene") ? "LevelScene" : "HomeScene";
    ExitGamePopup& popup = root.AddComponent<ExitGamePopup>();
    ui::AddPopupSounds(popup);
    Body(root, keys::kExitText);
    AnimatedButton& exit = Sounding(ui::AddButton(root, "ExitButton", "UI/ButtonRed", L.exitButton.at,
                                                  L.exitButton.size, keys::kExit, kButtonStyle));
    exit.onClick.AddListener(&popup, [&popup] { popup.OnExitButtonPressed(); });
    AnimatedButton& resume = Sounding(ui::AddButton(root, "ResumeButton", "UI/ButtonGreen", L.resumeButton.at,
                                                    L.resumeButton.size, keys::kResume, kButtonStyle));
    resume.onClick.AddListener(&popup, [&popup] { popup.OnResumeButtonPressed(); });
    CloseCross(root, kSmallFrame).onClick.AddListener(&popup, [&popup] { popup.OnCloseButtonPressed(); });
}

}  // namespace

// Returns only the name and the builder; the objects are made when the prefab is instantiated.
gf::Prefab ExitGamePopup::Template() { return gf::Prefab{"ExitGamePopup", BuildExitGamePopup}; }

void ExitGamePopup::OnExitButtonPressed() {
    // Does not close the popup itself, and does nothing if the object has no transition.
    if (SceneTransition* transition = gameObject().GetComponent<SceneTransition>()) transition->PerformTransition();
}

}  // namespace glintfall
