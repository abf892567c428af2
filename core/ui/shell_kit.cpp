#include "core/ui/shell_kit.h"

#include "core/animated_button.h"
#include "core/ui/ui_base.h"

namespace glintfall::shell_kit {

namespace {

constexpr struct {
    gf::Vec2 bodyAt{0, 24};
    gf::Vec2 bodySize{500, 270};
    int bodyMinFont = 20;
    float crossInset = 40;  // from the frame's top and right edges
    gf::Vec2 crossSize{84, 84};
} kLayout;

}  // namespace

gf::Text& Body(gf::GameObject& root, const char* key) {
    const auto& L = kLayout;
    gf::Text& text =
        *ui::AddLabel(root, "Text", key, L.bodyAt, L.bodySize, kBodyStyle).gameObject().GetComponent<gf::Text>();
    // Longer messages (the help) shrink to fit rather than run over the buttons.
    text.bestFit = true;
    text.minSize = L.bodyMinFont;
    text.maxSize = kBodyStyle.fontSize;
    return text;
}

AnimatedButton& Sounding(AnimatedButton& button) {
    ui::AddClickSound(button);
    return button;
}

AnimatedButton& CloseCross(gf::GameObject& root, gf::Vec2 frameSize) {
    const auto& L = kLayout;
    return Sounding(ui::AddButton(root, "CloseButton", "UI/Close",
                                  {frameSize.x * 0.5f - L.crossInset, frameSize.y * 0.5f - L.crossInset},
                                  L.crossSize));
}

}  // namespace glintfall::shell_kit
