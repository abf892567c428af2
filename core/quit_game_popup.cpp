/*
 * Builds the quit popup from the layout constants and wires its two buttons: OK asks the engine to
 * quit with code 0, and Resume closes the popup through its base class.
 */
#include "core/quit_game_popup.h"

#include "engine/core/engine.h"
#include "core/animated_button.h"
#include "core/text_keys.h"
#include "core/ui/popup_kit.h"
#include "core/ui/shell_kit.h"
#include "core/ui_factory.h"

namespace glintfall {

namespace {

// Each box is a position and a size. The buttons stand 280 apart and are 250 wide, which leaves 30
// free between them.
constexpr struct {
    gf::Vec2 frame{600, 460};
    kit::Box text{{0, 40}, {480, 110}};
    kit::Box quitButton{{-140, -110}, {250, 100}};
    kit::Box cancelButton{{140, -110}, {250, 100}};
} kLayout;

// "Quit game" with OK and Resume.
void BuildQuitGamePopup(gf::GameObject& root) {
    using namespace shell_kit;
    const auto& L = kLayout;
    ui::MakePopupFrame(root, keys::kQuitGame, L.frame);
    QuitGamePopup& popup = root.AddComponent<QuitGamePopup>();
    ui::AddPopupSounds(popup);
    ui::AddLabel(root, "Text", keys::kQuitGameText, L.text.at, L.text.size, kBodyStyle);
    AnimatedButton& quit = Sounding(ui::AddButton(root, "QuitButton", "UI/ButtonRed", L.quitButton.at,
                                                  L.quitButton.size, keys::kOk, kButtonStyle));
    // The handlers hold a plain reference to the popup, which sits on the same root that carries
    // both buttons.
    quit.onClick.AddListener(&popup, [&popup] { popup.OnQuitButtonPressed(); });
    AnimatedButton& cancel = Sounding(ui::AddButton(root, "CancelButton", "UI/ButtonGreen", L.cancelButton.at,
                                                    L.cancelButton.size, keys::kResume, kButtonStyle));
    cancel.onClick.AddListener(&popup, [&popup] { popup.OnCancelButtonPressed(); });
}

}  // namespace

gf::Prefab QuitGamePopup::Template() { return gf::Prefab{"QuitGamePopup", BuildQuitGamePopup}; }

void QuitGamePopup::OnQuitButtonPressed() { gf::Engine::Current().RequestQuit(0); }

}  // namespace glintfall
