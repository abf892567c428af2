#pragma once

#include <string>

#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glintfall {

class BaseScene;

// The privacy text that ships with the game, in the player's language, read in a scrolling panel.
class PrivacyPolicyPopup : public Popup {
public:
    gf::WeakRef<gf::Text> body;
    gf::WeakRef<gf::RectTransform> content;

    // The shipped text for a language ("en", "ru"); English when there is none for it.
    static std::string Text(const std::string& lang);
    // Opens the popup on `scene` (the current scene's controller when null).
    static void Open(BaseScene* scene = nullptr);
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/PrivacyPolicyPopup";

protected:
    void Start() override;

private:
    gf::Routine ShowTop();
};

}  // namespace glintfall
