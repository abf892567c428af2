#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;
class LevelScene;
class StoryButton;

// Bookkeeping of the map's story points: which are opened.
class StoryManager : public Singleton<StoryManager> {
public:
    gf::WeakRef<gf::GameObject> toBaseButton;
    std::vector<gf::WeakRef<StoryButton>> buttonsArray;
    std::vector<gf::Sprite> storyBuildings;  // by story stage

    bool IsLvlStory(int number) const;
    static bool IslvlOpen(int number);
    static void UnlockStoryLevel(int number);
};

// A story point on the map: it breathes (scales) forever, after a random pause each time.
class StoryButton : public gf::Component {
public:
    gf::Sprite playedButtonSprite;
    gf::WeakRef<gf::Image> buttonImage;
    gf::WeakRef<gf::Image> buttonShadowImage;
    gf::WeakRef<gf::GameObject> shineAnimation;
    gf::WeakRef<gf::Text> storyButtonText;
    gf::WeakRef<AnimatedButton> button;
    int stroyLvlNumber = 0;
    std::string storyTextKey;
    std::string storyLvlNumber;

    LevelScene* GetLevelScene();
    void OnButtonPressed() {}
    void BlockButton();
    void UnBlockButton(int lvl);

protected:
    void Start() override;

private:
    gf::WeakRef<LevelScene> m_LevelScene;
    gf::Sequence m_breath;
};

}  // namespace glintfall
