/*
 * Builds a small panel with one line of text and, from Start, runs two routines side by side. One
 * rewrites the text with a changing number of dots, the other closes the popup after a fixed time.
 * They share no state, and the dot routine looks its text up afresh on each pass.
 */
#include "game/ui/regen_level_popup.h"

#include "engine/ui/text.h"
#include "core/ui_factory.h"
#include "core/ui/popup_kit.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "core/localization_manager.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 size{580, 220};
    gf::Color ink = gf::Color::Hex(0x3b2014);
    gf::Vec2 textSize{520, 120};
    int textFont = 40;
    // The dots grow to the right; the words stay where they are.
    gf::Vec2 textAt{60, 0};
} kLayout;

void BuildRegenLevelPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    auto& popup = root.AddComponent<RegenLevelPopup>();
    ui::Place(root, {0, 0}, L.size);
    auto& frame = root.AddComponent<gf::Image>();
    frame.SetSprite("UI/Panel");
    auto& animator = root.AddComponent<gf::Animator>();
    animator.AddState("Open", gf::AnimClips::Open());
    animator.AddState("Close", gf::AnimClips::Close(), false, true);
    animator.SetDefaultState("Open");
    gf::Text& text = ui::AddText(root, "Text", "Regenerating level.", {0, 0}, L.textSize,
                                 ui::TextStyle{L.textFont, L.ink, gf::TextAnchor::MiddleLeft, true});
    // Best fit would let the font size change as dots come and go.
    text.bestFit = false;
    gf::EnsureRectTransform(text.gameObject()).anchoredPosition = L.textAt;
    popup.text = &text;
}

}  // namespace

gf::Prefab RegenLevelPopup::Template() { return gf::Prefab{"RegenLevelPopup", BuildRegenLevelPopup}; }

void RegenLevelPopup::Start() {
    Popup::Start();
    StartRoutine(CycleText());
    StartRoutine(CloseAfterShowing());
}

gf::Routine RegenLevelPopup::CycleText() {
    // "Regenerating level" in the player's language, with one, two, then three dots.
    const std::string words = LocalizationManager::Instance().GetTranslation(kTextKey);
    // cycle % 3 + 1 gives 1, 2, 3, then 1 again at cycle 3. At 0.4 s a step, 100 steps last 40 s,
    // far beyond the 3 s after which the popup closes itself, so the bound does not cut the dots
    // short.
    for (int cycle = 0; cycle < 100; ++cycle) {
        if (gf::Text* shown = text.Get()) {
            shown->SetText(words + std::string(static_cast<std::size_t>(cycle % 3 + 1), '.'));
        }
        co_await gf::WaitSeconds(kDotTime);
    }
}

gf::Routine RegenLevelPopup::CloseAfterShowing() {
    co_await gf::WaitSeconds(kShowTime);
    Close();
}

}  // namespace glintfall
