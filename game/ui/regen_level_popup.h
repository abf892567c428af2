#pragma once

#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/ui/text.h"

namespace glintfall {

// Shown while a board with no group left is replaced: a line of dots that grows, then it closes
// itself after 3 s.
class RegenLevelPopup : public Popup {
public:
    static constexpr float kShowTime = 3.0f;
    static constexpr float kDotTime = 0.4f;
    static constexpr const char* kTextKey = "RegeneratingK";
    static constexpr const char* kPath = "Popups/RegenLevelPopup";

    // The popup as its resource "Popups/RegenLevelPopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<gf::Text> text;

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
