#include "game/ui/regen_level_popup.h"

#include "engine/ui/text.h"

namespace glintfall {

void RegenLevelPopup::Start() {
    Popup::Start();
    StartRoutine(CycleText());
    StartRoutine(CloseAfterShowing());
}

gf::Routine RegenLevelPopup::CycleText() {
    static constexpr const char* kTexts[] = {"Regenerating level.", "Regenerating level..", "Regenerating level..."};
    for (int cycle = 0; cycle < 100; ++cycle) {
        if (text != nullptr) {
            text->SetText(kTexts[cycle % 3]);
        }
        co_await gf::WaitSeconds(kDotTime);
    }
}

gf::Routine RegenLevelPopup::CloseAfterShowing() {
    co_await gf::WaitSeconds(kShowTime);
    Close();
}

}  // namespace glintfall
