#pragma once

#include "core/rules/board_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace glintfall {

class GameScene;
class ObjectPool;

// What the top bar and the floating texts show of the level being played: the score and its bar,
// the moves or seconds left (red and pulsing when few are left), the goals' counts, and the points
// a move scored, floating up where it was made.
class BoardHud {
public:
    explicit BoardHud(GameScene& scene) : m_scene(scene) {}

    void SetScoreTextPool(ObjectPool* pool);

    // A new layout: no count yet, the score of the reset rules, no warning.
    void ResetTopBar();
    // The score bar's stars at the level's three scores.
    void FillProgressBar();
    // Play started: the limit's title and the goals to collect.
    void ShowGoals(const gf::Prefab& goalTemplate);
    // The rules have added the points already; the bar and the text follow the total.
    void UpdateScore();
    // After a move: the limit (when it counts moves) and the goals.
    void PerformMove(bool updateLimits);
    void UpdateLimitText();
    void CounterTextAnimation(LimitType limitType);
    void ShowScoreText(int score, gf::Vec2 pos);

    gf::Color currentTextColor() const { return m_currentTextColor; }

private:
    GameScene& m_scene;
    gf::WeakRef<ObjectPool> m_scoreTextPool;
    // The limit text's own colour, read the first time the text is refreshed.
    bool m_oneTime = false;
    gf::Color m_currentTextColor;
};

}  // namespace glintfall
