#pragma once

#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "core/story_dialog.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

// The story dialog: a building picture, the journeyman's face, a title and a translated text.
// The tutorials and the forge's popups drive it through IStoryDialog.
class StroyPopup : public Popup, public IStoryDialog {
public:
    // The popup as its resource "Popups/StoryPopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<gf::Image> buildingImage;
    gf::WeakRef<gf::GameObject> journeymanIcon;
    gf::WeakRef<gf::Text> titleText;
    gf::WeakRef<gf::Text> bodyText;

    void SetTitle(const std::string& text) override;
    void SetText(const std::string& key) override;
    void JourneymanIconSetActive(bool active) override;
    void ChangeImage(const std::string& picture) override;
    void HideImage() override;
    void OnCloseButtonPressed() { Close(); }
};

}  // namespace glintfall
