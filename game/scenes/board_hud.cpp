/*
 * Shows the level's score, limit, goals and floating points, reading the current numbers from the
 * scene on each call instead of keeping copies. The numbers therefore have to be changed before
 * these methods run. What is kept here is the pool for the floating texts and the limit text's
 * normal colour. A missing interface element makes the call that needs it do nothing, so play goes
 * on without it.
 */
#include "game/scenes/board_hud.h"

#include <algorithm>
#include <string>

#include "core/object_pool.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/common/game_pools.h"
#include "game/scenes/board_layout.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/moves_time_counter_animation.h"
#include "game/ui/progress_bar.h"
#include "game/ui/score_text.h"

namespace glintfall {

namespace {

const gf::Color kLowLimitColor = gf::Color::Hex(0xff4a3d);

}  // namespace

void BoardHud::SetScoreTextPool(ObjectPool* pool) { m_scoreTextPool = pool; }

void BoardHud::ResetTopBar() {
    GameUi* ui = m_scene.gameUi();
    if (ui == nullptr) {
        return;
    }
    const LimitType limitType = m_scene.level().limitType;
    ui->SetLimitText("");
    ui->SetScoreText(std::to_string(m_scene.gameState().score));
    // The title says what the limit is while the goals are shown; the count comes with play.
    ui->SetLimitTitle(limitType == LimitType::Moves ? "MovesK" : "TimeK");
    ui->FitLimitText(limitType);
    ui->SetLimitWarning(false);
}

void BoardHud::FillProgressBar() {
    GameUi* ui = m_scene.gameUi();
    if (ui != nullptr && ui->progressBar != nullptr) {
        const Level& level = m_scene.level();
        ui->progressBar->Fill(level.score1, level.score2, level.score3);
    }
}

void BoardHud::ShowGoals(const gf::Prefab& goalTemplate) {
    if (GameUi* ui = m_scene.gameUi()) {
        ui->SetLimitTitle(m_scene.level().limitType == LimitType::Moves ? "MovesK" : "TimeK");
        ui->SetGoals(m_scene.level(), goalTemplate);
    }
}

void BoardHud::UpdateScore() {
    GameUi* ui = m_scene.gameUi();
    if (ui == nullptr) {
        return;
    }
    ui->SetScoreText(std::to_string(m_scene.gameState().score));
    if (ui->progressBar != nullptr) {
        ui->progressBar->UpdateProgressBar(m_scene.gameState().score);
    }
}

void BoardHud::PerformMove(bool updateLimits) {
    // While boosters are being awarded, neither the limit nor the goals are refreshed from here.
    if (m_scene.currentlyAwardingBoosters()) {
        return;
    }
    // A move does not change a time limit, so on a timed level this call refreshes just the goals,
    // even with updateLimits true.
    if (updateLimits && m_scene.level().limitType == LimitType::Moves) {
        UpdateLimitText();
    }
    GameUi* ui = m_scene.gameUi();
    if (ui != nullptr && ui->goalUi != nullptr) {
        ui->goalUi->UpdateGoals(m_scene.gameState());
    }
}

void BoardHud::UpdateLimitText() {
    GameUi* ui = m_scene.gameUi();
    gf::Text* text = ui != nullptr ? ui->limitText : nullptr;
    if (text == nullptr) {
        return;
    }
    // The colour has to be read before the low-limit branch below can overwrite it; read later,
    // red could be remembered as the normal colour.
    if (!m_oneTime) {
        m_oneTime = true;
        m_currentTextColor = text->color;
    }
    const Level& level = m_scene.level();
    const int limit = m_scene.currentLimit();
    // At 5 the text turns red and pulses on every refresh. Back at 6 or more, its scale and its
    // own colour are restored.
    if (limit < 6) {
        text->color = kLowLimitColor;
        CounterTextAnimation(level.limitType);
    } else {
        text->gameObject().transform().SetLocalScale(0.5f);
        text->color = m_currentTextColor;
    }
    text->SetText(FormatLimit(level.limitType, limit));
    // Few moves or seconds left: the counter's box glows as well, from a little earlier for time.
    const int warnBelow = level.limitType == LimitType::Time ? 11 : 6;
    ui->SetLimitWarning(m_scene.gameStarted() && !m_scene.gameFinished() && limit > 0 && limit < warnBelow);
}

void BoardHud::CounterTextAnimation(LimitType limitType) {
    GameUi* ui = m_scene.gameUi();
    gf::Text* text = ui != nullptr ? ui->limitText : nullptr;
    auto* pulse = text != nullptr ? text->gameObject().GetComponent<MovesTimeCounterAnimation>() : nullptr;
    if (pulse == nullptr) {
        return;
    }
    if (limitType == LimitType::Time) {
        pulse->TimeAnimation();
    } else {
        pulse->Animation();
    }
}

void BoardHud::ShowScoreText(int score, gf::Vec2 pos) {
    gf::Camera* camera = m_scene.mainCamera();
    gf::Canvas* canvas = m_scene.canvas.Get();
    if (m_scoreTextPool == nullptr || camera == nullptr || canvas == nullptr) {
        return;
    }
    gf::GameObject& object = m_scoreTextPool->GetObject();
    object.SetParent(&canvas->gameObject(), false);
    auto* scoreText = object.GetComponent<ScoreText>();
    if (scoreText == nullptr) {
        // The object has already left the pool, so it is handed back before giving up.
        GamePools::Return(object);
        return;
    }
    scoreText->SetScore(score);
    const gf::Vec2 viewport = camera->WorldToViewportPoint(pos);
    const gf::Vec2 size = canvas->Size();
    // The viewport point is a fraction of the screen, while the canvas position is measured from
    // its middle, so 0.5 becomes 0. On a canvas 1000 wide, 0.95 becomes 450 and is then held to
    // 390.
    gf::Vec2 at{viewport.x * size.x - size.x / 2.0f, viewport.y * size.y - size.y / 2.0f};
    // A score won at the board's edge stays readable on the screen.
    const float margin = 110.0f;
    // Just x is held inside the margin; y is left as computed. The canvas must be at least 220
    // wide for the two bounds to be in order.
    at.x = std::clamp(at.x, -size.x / 2.0f + margin, size.x / 2.0f - margin);
    scoreText->Place(at);
    scoreText->StartAnimation();
}

}  // namespace glintfall
