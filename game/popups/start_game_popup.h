#pragma once

#include <optional>
#include <string>

#include "core/level_start_popup.h"
#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/level.h"

namespace glintfall {

// Opened from the map for one level: its number, the stars won so far, its goals and the play
// button that starts it. Also shows the first levels' tutorial bubble once.
class StartGamePopup : public Popup, public ILevelStartPopup {
public:
    gf::WeakRef<gf::Text> levelText;
    gf::Sprite enabledStarSprite;
    gf::WeakRef<gf::Image> star1Image;
    gf::WeakRef<gf::Image> star2Image;
    gf::WeakRef<gf::Image> star3Image;
    gf::Prefab goalTemplate;
    gf::WeakRef<gf::GameObject> goalGroup;
    gf::WeakRef<gf::GameObject> goalText;
    gf::WeakRef<gf::GameObject> scoreGoalTitleText;
    gf::WeakRef<gf::Text> scoreGoalAmountText;
    gf::WeakRef<gf::GameObject> dialog;
    gf::WeakRef<gf::Text> dialogText;  // the bubble's text
    gf::WeakRef<gf::Image> goalImage;
    gf::WeakRef<gf::GameObject> hand;
    int numLevel = 0;
    std::string dialogeTextKey = "dialogTextkey1PP";
    std::string dialogeTextSKey = "dialogTextkey2PP";
    std::string dialogeTextTKey = "dialogTextkey3PP";

    void ListReferences(References& refs) const override {
        refs("levelText", levelText);
        refs("star1Image", star1Image);
        refs("star2Image", star2Image);
        refs("star3Image", star3Image);
        refs("goalTemplate", goalTemplate);
        refs("goalGroup", goalGroup);
        refs("goalText", goalText);
        refs("scoreGoalTitleText", scoreGoalTitleText);
        refs("scoreGoalAmountText", scoreGoalAmountText);
        refs("dialog", dialog);
        refs("dialogText", dialogText);
        refs("goalImage", goalImage);
        refs("hand", hand);
    }

    void LoadLevelData(int levelNum) override;
    void OnPlayButtonPressed();
    void OnCloseButtonPressed() { Close(); }

    // The level shown, when its file could be read.
    const std::optional<Level>& LoadedLevel() const { return m_level; }
    // The popup as its resource "Popups/StartGamePopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/StartGamePopup";
    static constexpr float kHandDelay = 2.0f;

protected:
    void Start() override;

private:
    void ShowTutorialBubble();
    void PulseGoalImage();
    std::optional<Level> m_level;
};

}  // namespace glintfall
