#include "game/ui/regen_level_popup.h"

#include "engine/ui/text.h"
#include "services/localization_manager.h"

namespace glintfall {

void RegenLevelPopup::Start() {
    Popup::Start();
    StartRoutine(CycleText());
    StartRoutine(CloseAfterShowing());
}

gf::Routine RegenLevelPopup::CycleText() {
    // "Regenerating level" in the player's language, with one, two, then three dots.
    const std::string words = LocalizationManager::Instance().GetTranslation(kTextKey);
    for (int cycle = 0; cycle < 100; ++cycle) {
        if (text != nullptr) {
            text->SetText(words + std::string(static_cast<std::size_t>(cycle % 3 + 1), '.'));
        }
        co_await gf::WaitSeconds(kDotTime);
    }
}

gf::Routine RegenLevelPopup::CloseAfterShowing() {
    co_await gf::WaitSeconds(kShowTime);
    Close();
}

}  // namespace glintfall
