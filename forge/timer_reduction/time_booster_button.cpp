/*
 * Shows a booster's stock on its button: 3 shows the number panel, 0 or less shows the plus
 * instead.
 */
#include "forge/timer_reduction/time_booster_button.h"

#include "engine/core/game_object.h"

namespace glintfall {

void TimeBoosterButton::SetData(int count) {
    if (gf::Text* text = countText.Get()) text->SetText(std::to_string(count));
    if (gf::GameObject* plus = plusIcon.Get()) plus->SetActive(count <= 0);
    if (gf::GameObject* panel = countPanel.Get()) panel->SetActive(count > 0);
}

}  // namespace glintfall
