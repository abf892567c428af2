/*
 * Shows a hint beside an order button until one tap dismisses it for good. Start decides from the
 * saved key and the button's three-star state; OnClick writes that key and hides the hints found
 * in the world, so a later Start finds the key and keeps its hint hidden.
 */
#include "tutorial/tutorial_pay_perfect.h"

#include "core/level_map.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tutorial/rules/tutorials_type.h"

namespace glintfall {

// The search on this object runs only when no button is linked; a linked component of another type
// gives null.
IOrderButton* tutorialPayPerfect::Button() const {
    if (gf::Component* c = orderButton.Get()) return dynamic_cast<IOrderButton*>(c);
    return gameObject().GetComponent<IOrderButton>();
}

void tutorialPayPerfect::Start() {
    gf::GameObject* hint = order.Get();
    if (hint == nullptr) return;
    const IOrderButton* button = Button();
    const bool show = !Prefs().HasKey(TutorialKey(TutorialsType::ordederdialoguethreestars)) && button != nullptr &&
                      button->IsThreeStarsReward();
    hint->SetActive(show);
    // Over the paths and buttons beside the order.
    if (show) gameObject().SetAsLastSibling();
}

void tutorialPayPerfect::OnClick() {
    Prefs().SetInt(TutorialKey(TutorialsType::ordederdialoguethreestars), tutorial_keys::kDone);
    for (tutorialPayPerfect* other : gf::TheWorld().FindObjectsOfType<tutorialPayPerfect>(true)) {
        if (gf::GameObject* hint = other->order.Get()) hint->SetActive(false);
    }
}

}  // namespace glintfall
