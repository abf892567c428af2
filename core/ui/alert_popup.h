#pragma once

#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "core/ui/ui_base.h"

namespace glintfall {

// The game's general message popup. Title and text are translation keys; a composed message (a
// number filled in) passed as a key that the table lacks shows as it is.
class AlertPopup : public Popup {
public:
    // The popup as its resource "Popups/AlertPopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<gf::Text> titleText;
    gf::WeakRef<gf::Text> bodyText;

    void ListReferences(References& refs) const override {
        refs("titleText", titleText);
        refs("bodyText", bodyText);
    }

    void SetTitle(const std::string& key);
    void SetText(const std::string& key);
    // A translated message with values filled in ("You purchased {0} coins!").
    void SetText(const std::string& key, std::vector<LabelArgument> arguments);
    void OnButtonPressed() { Close(); }
    void OnCloseButtonPressed() { Close(); }
};

}  // namespace glintfall
