#pragma once

#include <string>

#include "core/popup.h"
#include "core/story_dialog.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace gf {
class Text;
}

namespace glintfall {

class UIlocalizedText;

// A plain story dialog for games built without the level map, which brings the full one: the
// journeyman beside a translated text and a button that closes it.
class TutorialStoryPopup : public Popup, public IStoryDialog {
public:
    gf::WeakRef<gf::GameObject> journeymanIcon;
    gf::WeakRef<UIlocalizedText> body;
    gf::WeakRef<UIlocalizedText> title;

    void SetTitle(const std::string& text) override;
    void SetText(const std::string& key) override;
    void JourneymanIconSetActive(bool active) override;
    void ChangeImage(const std::string& /*picture*/) override {}
    void HideImage() override {}

    static gf::Prefab Template();

    std::string TypeName() const override { return "TutorialStoryPopup"; }
};

}  // namespace glintfall
