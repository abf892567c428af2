#pragma once

#include <string>

namespace glintfall {

// The story dialog ("Popups/StoryPopup"), as the tutorials and the forge's popups drive it.
class IStoryDialog {
public:
    virtual ~IStoryDialog() = default;
    virtual void SetTitle(const std::string& text) = 0;
    // A text key; its translation is shown.
    virtual void SetText(const std::string& key) = 0;
    virtual void JourneymanIconSetActive(bool active) = 0;
    virtual void ChangeImage(const std::string& picture) = 0;
    virtual void HideImage() = 0;

    static constexpr const char* kPath = "Popups/StoryPopup";
};

}  // namespace glintfall
