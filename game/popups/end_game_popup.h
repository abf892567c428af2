#pragma once

#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/scenes/level_popup_interfaces.h"

namespace glintfall {

// Base of the win and lose popups: the level number, the score counted up, and the level's goals
// each marked with a tick or a cross.
class EndGamePopup : public Popup {
public:
    gf::WeakRef<gf::Text> levelText;
    gf::WeakRef<gf::Text> scoreText;
    gf::WeakRef<gf::GameObject> goalGroup;
    // The goal element the copies are made from.
    gf::Prefab goalTemplate;

    void ListReferences(References& refs) const override {
        refs("levelText", levelText);
        refs("scoreText", scoreText);
        refs("goalGroup", goalGroup);
        refs("goalTemplate", goalTemplate);
    }

    // The score and the goals of an end popup's template, the score line at `scoreY`, the goals at `goalsY`.
    static void BuildBody(gf::GameObject& root, EndGamePopup& popup, float scoreY, float goalsY);

    void SetLevel(int level);
    // Counts the score text up from 0 over kScoreCountTime.
    void SetScore(int score);
    // Copies the goal elements under `group` (the top bar's), each ticked or crossed as it was there.
    void SetGoals(gf::GameObject& group);
    void SetScoreGoal(int score, bool reached);
    void OnReplayButtonPressed();

    static constexpr float kScoreCountTime = 0.7f;
    static constexpr const char* kLevelNumberKey = "LevelNumberK";

private:
    gf::TweenHandle m_scoreTween;
};

}  // namespace glintfall
