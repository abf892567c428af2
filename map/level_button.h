#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "map/rules/level_summary.h"

namespace glintfall {

// A level on the map: its number, its family's picture, its stars; a tap opens the level's start
// popup. Levels at or above "next_level" are locked (dimmed, no stars, no reaction).
class LevelButton : public gf::Component {
public:
    int numLevel = 0;
    std::vector<gf::Sprite> buttonIcons;  // by machine family: Metal, Wood, Jewelry
    gf::Sprite yellowStarSprite;
    gf::Sprite greyStarSprite;
    gf::WeakRef<gf::Image> buttonImage;
    gf::WeakRef<gf::Text> numLevelText;
    gf::WeakRef<gf::GameObject> star1;
    gf::WeakRef<gf::GameObject> star2;
    gf::WeakRef<gf::GameObject> star3;
    gf::WeakRef<gf::GameObject> shineAnimation;
    int stars = 0;
    bool isLocked = false;
    std::optional<LevelSummary> currentLevel;

    void OnButtonPressed();
    void LockOrderLevel();
    void UnLockOrderLevel();
    static bool IsOpen(int lvl);
    bool IsLocked() const;
    int GetDeletedStarsNumber() const;
    void ResetAllStars();
    int GetMachineType() const { return currentLevel ? currentLevel->machine : 0; }

    static constexpr float kLockedOpacity = 0.6f;
    static constexpr int kFirstLevelWithAds = 15;

protected:
    void Start() override;

private:
    void SetOpacity(float alpha);
    void ShowStars(int count, bool greyRest);
    void HideStars();
};

// Reads the level file "Levels/" + n; nothing (with the reason logged) when it is missing or broken.
std::optional<LevelSummary> LoadLevelSummary(int level);

// Opens the level's start popup on the scene's controller, after an interstitial from level 15 on.
void OpenLevelStart(const gf::Component& from, int level);

// A bobbing marker on the next level.
class LevelAvatar : public gf::Component {
public:
    bool floating = false;
    float runningTime = 0.0f;
    void StartFloatingAnimation() { floating = true; }

protected:
    void Update() override;
};

}  // namespace glintfall
