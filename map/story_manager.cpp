/*
 * Keeps in the preferences which story levels are opened, and drives the look of their points on
 * the map. A level is open as soon as its key exists; the stored value is not looked at. Blocking
 * or unblocking a StoryButton changes that button alone and writes nothing to the preferences.
 */
#include "map/story_manager.h"

#include "core/animated_button.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/util/random.h"
#include "map/level_scene.h"
#include "map/map_keys.h"

namespace glintfall {

bool StoryManager::IsLvlStory(int number) const {
    for (const auto& ref : buttonsArray)
        if (StoryButton* b = ref.Get(); b && b->stroyLvlNumber == number) return true;
    return false;
}

bool StoryManager::IslvlOpen(int number) { return Prefs().HasKey(map_keys::With(map_keys::kStoryButton, number)); }

void StoryManager::UnlockStoryLevel(int number) { Prefs().SetInt(map_keys::With(map_keys::kStoryButton, number), 1); }

// Searches the world on first use and again if the cached scene is gone; gives null when no such
// object exists.
LevelScene* StoryButton::GetLevelScene() {
    if (!m_LevelScene)
        if (gf::GameObject* o = gf::TheWorld().Find(LevelScene::kSceneName)) m_LevelScene = o->GetComponent<LevelScene>();
    return m_LevelScene.Get();
}

void StoryButton::Start() {
    // The pause is drawn once and waited again before every breath.
    const float pause = gf::Random::Default().Range(0.0f, 4.0f);
    gf::Transform& t = gameObject().transform();
    m_breath = gf::Sequence::Create(this);
    m_breath.AppendInterval(pause);
    m_breath.Append(gf::DoScale(t, 0.6f, 1.0f));
    m_breath.Append(gf::DoScale(t, 0.9f, 1.0f));
    m_breath.Append(gf::DoScale(t, 0.7f, 1.0f));
    // The pause is part of the looped sequence: with a pause of 2 s, one round lasts 2 + 3 × 1 = 5
    // s.
    m_breath.SetLoops(-1, gf::LoopType::Restart);
}

void StoryButton::BlockButton() {
    if (AnimatedButton* b = button.Get()) b->interactable = false;
    for (gf::Image* i : {buttonImage.Get(), buttonShadowImage.Get()})
        if (i) i->color.a = 0.0f;
}

// Keeps lvl as text in storyLvlNumber; IsLvlStory compares the separate integer stroyLvlNumber,
// which is not touched here.
void StoryButton::UnBlockButton(int lvl) {
    for (gf::Image* i : {buttonImage.Get(), buttonShadowImage.Get()})
        if (i) i->color.a = 1.0f;
    if (AnimatedButton* b = button.Get()) b->interactable = true;
    if (gf::Image* i = buttonImage.Get()) i->SetSprite(playedButtonSprite);
    storyLvlNumber = std::to_string(lvl);
}

}  // namespace glintfall
