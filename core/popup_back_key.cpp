/*
 * On Escape, acts for the popup on its own object, and only while that popup is not closing and is
 * on top of its scene's stack.
 */
#include "core/popup_back_key.h"

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/popup.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace glintfall {

void PopupBackKey::LateUpdate() {
    const gf::Input* input = gf::Input::Current();
    if (!input || !input->GetKeyDown("Escape")) return;
    Popup* popup = gameObject().GetComponent<Popup>();
    if (!popup || popup->IsClosing()) return;
    BaseScene* scene = popup->parentScene.Get();
    if (!scene || scene->TopPopup() != &gameObject()) return;
    if (AnimatedButton* back = button.Get()) {
        // A button that is set but hidden or not interactable swallows the key: the popup stays
        // open.
        if (back->gameObject().ActiveInHierarchy() && back->interactable) back->Click();
    } else {
        popup->Close();
    }
}

}  // namespace glintfall
