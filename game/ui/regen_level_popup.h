#pragma once

#include "core/popup.h"

namespace gf {
class Text;
}

namespace glintfall {

// Shown while a board with no group left is replaced: a line of dots that grows, then it closes
// itself after 3 s.
class RegenLevelPopup : public Popup {
public:
    static constexpr float kShowTime = 3.0f;
    static constexpr float kDotTime = 0.4f;
    static constexpr const char* kTextKey = "RegeneratingK";

    gf::Text* text = nullptr;

    void ListReferences(References& refs) const override {
        refs("text", text);
    }
    std::string TypeName() const override { return "RegenLevelPopup"; }

protected:
    void Start() override;

private:
    gf::Routine CycleText();
    gf::Routine CloseAfterShowing();
};

}  // namespace glintfall
