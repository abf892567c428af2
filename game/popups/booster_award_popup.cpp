#include "game/popups/booster_award_popup.h"

namespace glintfall {

void BoosterAwardPopup::Start() {
    Popup::Start();
    Invoke([this] { Close(); }, kShowTime);
}

}  // namespace glintfall
