/*
 * Runs one level on the map: its button, its lock and stored stars, and the marker that bobs over
 * the next level. Start reads the level file for the picture and the saved progress for the lock
 * and stars; LockOrderLevel and UnLockOrderLevel change that state later through the same drawing
 * helpers. A tap on an open button goes to OpenLevelStart, which finds the scene and has its popup
 * load the level.
 */
#include "map/level_button.h"

#include <cmath>
#include <unordered_map>

#include "core/base_scene.h"
#include "core/level_start_popup.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/asset_locator.h"
#include "engine/util/log.h"
#include "map/map_keys.h"
#include "services/ads_manager.h"

namespace glintfall {

std::optional<LevelSummary> LoadLevelSummary(int level) {
    const std::string path = "Levels/" + std::to_string(level);
    // Every button on the map asks for its level each time the map is built: the file is looked at
    // again (it may have changed under a test or a tool), but read and parsed again only when it did.
    struct Parsed {
        gf::AssetLocator::Stamp stamp;
        std::optional<LevelSummary> summary;
    };
    // Kept for the life of the process, so a second visit to the map reuses the results of the
    // first as long as the file's stamp is the same.
    static std::unordered_map<int, Parsed> parsed;
    const auto stamp = gf::AssetLocator::TextStamp(path);
    auto it = parsed.find(level);
    if (stamp && it != parsed.end() && it->second.stamp == *stamp) return it->second.summary;
    std::string error;
    const auto text = gf::AssetLocator::ReadText(path, &error);
    if (!text) {
        gf::Log::Error(path + ": " + error);
        return std::nullopt;
    }
    auto summary = LevelSummary::Parse(*text);
    if (!summary) gf::Log::Error(path + ": not a level with an id and a machine family");
    // A file that fails to parse is stored too, as an empty summary, so its error is logged once
    // and not again until the file changes. Without a stamp nothing is stored and the next call
    // reads afresh.
    if (stamp) parsed[level] = {*stamp, summary};
    return summary;
}

void OpenLevelStart(const gf::Component& from, int level) {
    if (level >= LevelButton::kFirstLevelWithAds) AdsManager::Instance().ShowInterstitial();
    BaseScene* scene = from.gameObject().GetComponentInParent<BaseScene>();
    if (!scene) scene = gf::TheWorld().FindObjectOfType<BaseScene>();
    if (!scene) return;
    scene->OpenPopup<ILevelStartPopup>("Popups/StartGamePopup",
                                       [level](ILevelStartPopup& popup) { popup.LoadLevelData(level); });
}

void LevelButton::Start() {
    currentLevel = LoadLevelSummary(numLevel);
    if (gf::Text* text = numLevelText.Get()) text->SetText(std::to_string(numLevel));
    if (gf::Image* image = buttonImage.Get(); image && currentLevel &&
                                              currentLevel->machine < static_cast<int>(buttonIcons.size()))
        image->SetSprite(buttonIcons[static_cast<size_t>(currentLevel->machine)]);
    const int next = Prefs().GetInt(map_keys::kNextLevel, 0);
    // No progress is stored yet: the button keeps whatever look and lock it already has.
    if (next == 0) return;
    // With 5 stored, level 4 is open and level 5 is still locked here; UnLockOrderLevel can open
    // it afterwards.
    if (numLevel >= next) {
        isLocked = true;
        SetOpacity(kLockedOpacity);
        HideStars();
        return;
    }
    isLocked = false;
    SetOpacity(1.0f);
    stars = Prefs().GetInt(map_keys::With(map_keys::kTrueLevelStars, numLevel), 0);
    if (stars >= 1 && stars <= 3) ShowStars(stars, false);
}

void LevelButton::UnLockOrderLevel() {
    isLocked = false;
    SetOpacity(1.0f);
    stars = Prefs().GetInt(map_keys::With(map_keys::kTrueLevelStars, numLevel), 0);
    if (stars == 0) {
        if (Prefs().HasKey(map_keys::kMatchTutorial))
            if (gf::GameObject* shine = shineAnimation.Get()) shine->SetActive(true);
        ShowStars(0, true);
    } else if (stars >= 1 && stars <= 3) {
        ShowStars(stars, false);
    }
}

void LevelButton::LockOrderLevel() {
    isLocked = true;
    SetOpacity(kLockedOpacity);
    HideStars();
}

bool LevelButton::IsOpen(int lvl) { return lvl < Prefs().GetInt(map_keys::kNextLevel, 0); }

bool LevelButton::IsLocked() const {
    gf::Log::Info(std::string(isLocked ? "True" : "False") + " " + std::to_string(numLevel));
    return isLocked;
}

int LevelButton::GetDeletedStarsNumber() const {
    // Reads the kLevelStars key, not the kTrueLevelStars key the button draws from, so
    // ResetAllStars changes this number and leaves the drawn stars alone.
    return Prefs().GetInt(map_keys::With(map_keys::kLevelStars, numLevel), 0);
}

void LevelButton::ResetAllStars() { Prefs().DeleteKey(map_keys::With(map_keys::kLevelStars, numLevel)); }

void LevelButton::OnButtonPressed() {
    if (isLocked) return;
    OpenLevelStart(*this, numLevel);
}

void LevelButton::SetOpacity(float alpha) {
    if (gf::Image* image = buttonImage.Get()) image->color.a = alpha;
}

// The first count stars turn yellow. For the rest, greyRest decides: true shows them grey, false
// leaves them as they are, so ShowStars(2, false) does not touch the third star.
void LevelButton::ShowStars(int count, bool greyRest) {
    gf::GameObject* all[] = {star1.Get(), star2.Get(), star3.Get()};
    for (int i = 0; i < 3; ++i) {
        gf::GameObject* star = all[i];
        if (!star) continue;
        gf::Image* image = star->GetComponent<gf::Image>();
        if (i < count) {
            star->SetActive(true);
            if (image) image->SetSprite(yellowStarSprite);
        } else if (greyRest) {
            star->SetActive(true);
            if (image) image->SetSprite(greyStarSprite);
        }
    }
}

void LevelButton::HideStars() {
    for (gf::GameObject* star : {star1.Get(), star2.Get(), star3.Get()})
        if (star) star->SetActive(false);
}

void LevelAvatar::Update() {
    if (!floating) return;
    const float dt = gf::Time().DeltaTime();
    gf::Transform& t = gameObject().transform();
    gf::Vec2 p = t.LocalPosition();
    p.y += std::sin(runningTime + dt) * 0.002f * 100.0f;  // world units are 100 canvas units
    t.SetLocalPosition(p);
    // The sine's argument gains 2 per second, so one rise and fall takes about 3.14 seconds.
    runningTime += 2.0f * dt;
}

}  // namespace glintfall
