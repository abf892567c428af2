/*
 * Carries a level from its last move to the popup that follows. HandleEndCheck takes the verdict
 * of the rules, stops the countdown and starts a routine: a delayed popup when the limit has run
 * out, or the win path, which may first award and fire boosters. The win path ends in
 * OpenWinPopup, which saves the unlock, stars, score and coins before asking for the popup. Board
 * changes go through BoardRules first and are then shown through the scene, its record player and
 * its HUD. Continue restarts play after the limit has run out.
 */
#include "game/scenes/level_end.h"

#include <algorithm>
#include <string>

#include "core/glintfall_manager.h"
#include "core/popup.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "game/common/board_sound.h"
#include "game/common/level.h"
#include "game/rules/board_record.h"
#include "game/rules/star_rating.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/booster_mode.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/limit_clock.h"
#include "game/scenes/record_player.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"

namespace glintfall {

namespace {

// The top bar's goal elements, which the end popups copy.
gf::GameObject* GoalGroup(const GameScene& scene) {
    GameUi* ui = scene.gameUi();
    return ui != nullptr && ui->goalUi != nullptr ? ui->goalUi->group : nullptr;
}

// Tells the popup about each score goal and whether it was met. Reaching the target exactly
// counts: 5000 points meet a goal of 5000.
void ShowScoreGoal(IEndGamePopup& popup, const Level& level, int score) {
    for (const auto& goal : level.goals) {
        if (const auto* reach = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            popup.SetScoreGoal(reach->score, score >= reach->score);
        }
    }
}

}  // namespace

// Each ending stops the clock before its routine starts, so time does not run on during the delay
// or the award.
void LevelEnd::HandleEndCheck(BoardRules::EndCheck end) {
    switch (end) {
        case BoardRules::EndCheck::None: return;
        case BoardRules::EndCheck::OutOfLimit:
            EndGame();
            m_scene.StartPlayRoutine(OpenNoMovesOrTimePopupAsync());
            return;
        case BoardRules::EndCheck::Won:
        case BoardRules::EndCheck::WonAwardBoosters: break;
    }
    EndGame();
    m_scene.Boosters().DisableBoosterMode();
    if (GameUi* ui = m_scene.gameUi()) {
        ui->SetLimitWarning(false);
    }
    // The unlock is saved with the stars, when the final score is known (after any award), in one
    // frame: a game closed in between keeps neither, never the one without the other.
    if (end == BoardRules::EndCheck::WonAwardBoosters) {
        m_scene.StartPlayRoutine(AwardBoosters());
    } else {
        m_scene.StartPlayRoutine(OpenWinPopupAsync());
    }
}

void LevelEnd::EndGame() { m_scene.Clock().StopCountdown(); }

// Places the award boosters one by one, fires them one by one, then opens the win popup.
// m_awarding stays true from the first wait until the last blast has had its pause. The win is
// saved only at the end, because the blasts can still raise the score.
gf::Routine LevelEnd::AwardBoosters() {
    m_awarding = true;
    co_await gf::WaitSeconds(1.0f);
    m_scene.OpenPopup<Popup>("Popups/BoosterAwardPopup");
    co_await gf::WaitSeconds(1.5f);
    BoardRules& rules = *m_scene.PlayRules();
    rules.BeginBoosterAward();
    m_scene.Sync();
    BoardRecord record;
    for (;;) {
        // Emptied on each pass so that only the events of this step are played.
        record.Clear();
        if (!rules.AwardNextBooster(&record)) {
            break;
        }
        m_scene.Player().Play(record, Playback::Award);
        m_scene.Sync();
        PlayBoardSound("BoosterAward");
        m_scene.Hud().UpdateLimitText();
        // The pause makes the boosters appear one after another: 8 of them take 2 seconds.
        co_await gf::WaitSeconds(0.25f);
    }
    for (;;) {
        record.Clear();
        if (!rules.FireNextAwardedBooster(&record)) {
            break;
        }
        m_scene.Sync();
        // The blast is centred on the first booster fired in this step. Others set off by it come
        // later in the record and do not move the centre.
        int firedCell = -1;
        for (const BoardEvent& event : record.events) {
            if (event.kind == BoardEventKind::BoosterFired) {
                firedCell = event.cell;
                break;
            }
        }
        m_scene.Player().PlayBlast(record, m_scene.CellPosition(firedCell));
        // Gravity is started but not awaited; the fixed pause below sets the pace of the blasts.
        m_scene.StartGravity();
        co_await gf::WaitSeconds(0.5f);
    }
    m_awarding = false;
    OpenWinPopup();
}

// Leaves the board in view for a moment before the popup. m_endPopupPending marks this gap, in
// which the level is over but no popup is open yet.
gf::Routine LevelEnd::OpenWinPopupAsync() {
    m_endPopupPending = true;
    co_await gf::WaitSeconds(GameScene::endGamePopupDelay);
    m_endPopupPending = false;
    OpenWinPopup();
}

gf::Routine LevelEnd::OpenNoMovesOrTimePopupAsync() {
    m_endPopupPending = true;
    co_await gf::WaitSeconds(GameScene::endGamePopupDelay);
    m_endPopupPending = false;
    OpenNoMovesOrTimePopup();
}

// Unlocks the next level if this win earns it. next_level is written only on an unlock, while the
// manager's flag is set either way, so a replayed level resets a true left by an earlier win.
void LevelEnd::SaveWin() {
    gf::Preferences& prefs = Prefs();
    const NextLevelChange next = NextLevelAfterWin(prefs.GetInt("next_level", 0), m_scene.level().id);
    if (next.unlockedNextLevel) {
        prefs.SetInt("next_level", next.nextLevel);
    }
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) {
        manager->unlockedNextLevel = next.unlockedNextLevel;
    }
}

void LevelEnd::OpenWinPopup() {
    SaveWin();
    gf::Preferences& prefs = Prefs();
    // A level won reaches the disk fully with this frame's commit.
    prefs.RequestFullSync();
    const Level& level = m_scene.level();
    const std::string id = std::to_string(level.id);
    const int score = m_scene.gameState().score;
    // Three stored values are needed: the total over all levels, the best result on this level,
    // and how many of this level's stars are already in the total. The last keeps a replay from
    // adding the same stars twice.
    StarRecord before;
    before.totalStars = prefs.GetInt("trueLevelStarskey", 0);
    before.bestStars = prefs.GetInt("level_stars_" + id, 0);
    before.countedStars = prefs.GetInt("trueLevelStarskey" + id, 0);
    gf::Log::Info("Collected stars: " + std::to_string(before.totalStars));
    // The results are saved before the popup is asked for, so a popup that fails to open, or a game
    // closed while it loads, does not lose the stars of the run.
    const WinStars stars = ApplyWinStars(score, level, before);
    if (stars.storeBest) {
        prefs.SetInt("level_stars_" + id, stars.after.bestStars);
    }
    if (stars.storeTotal) {
        gf::Log::Info("Collected stars after this lvl: " + std::to_string(stars.after.totalStars));
        prefs.SetInt("trueLevelStarskey", stars.after.totalStars);
        prefs.SetInt("trueLevelStarskey" + id, stars.after.countedStars);
    }
    // Only a higher score replaces the stored one.
    if (prefs.GetInt("level_score_" + id, 0) < score) {
        prefs.SetInt("level_score_" + id, score);
    }
    // The win's coins are paid in the same commit as its stars: a kill never gives one without the other.
    // Only stars new to the level count, so replaying an easy level is no coin mine.
    const int newStars = stars.storeTotal ? std::max(0, stars.after.countedStars - before.countedStars) : 0;
    const int coins = PayWinCoins(newStars);
    // The part of the limit used up: a limit of 30 with 8 left gives 22. On a time level this is
    // time, not moves.
    const int moves = level.limit - m_scene.currentLimit();
    const int levelId = level.id;
    const int earned = stars.stars;
    GameScene* scene = &m_scene;
    // The numbers are captured by value, so the popup shows the result as it was saved, even if it
    // finishes loading later.
    m_scene.OpenPopup<Popup>("Popups/WinPopup", [scene, moves, levelId, earned, score, coins](Popup& popup) {
        auto* win = popup.gameObject().GetComponent<IWinPopup>();
        if (win == nullptr) {
            return;
        }
        win->SetMoves(moves);
        win->SetStars(earned, levelId);
        win->SetLevel(levelId);
        win->SetScore(score);
        if (gf::GameObject* goals = GoalGroup(*scene)) {
            win->SetGoals(*goals);
        }
        ShowScoreGoal(*win, scene->level(), score);
        win->SetGameScene(*scene);
        win->SetCoins(coins);
    });
}

// Pays the coins for newly earned stars and returns the amount really paid, which the popup shows.
// With 10 coins per star, 2 stars pay 20. Negative settings or star counts are treated as 0, and
// without a coins system the result is 0, so the popup never promises coins that were not paid.
int LevelEnd::PayWinCoins(int stars) {
    const int coins = std::max(0, m_scene.gameConfig().winCoinsPerStar) * std::max(0, stars);
    if (coins == 0) return 0;
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager == nullptr || manager->coinsSystem == nullptr) {
        gf::Log::Error("GameScene: no CoinsSystem to pay the win's " + std::to_string(coins) + " coins");
        return 0;
    }
    manager->coinsSystem->BuyCoins(coins);
    return coins;
}

void LevelEnd::OpenNoMovesOrTimePopup() {
    const int moves = m_scene.level().limit - m_scene.currentLimit();
    const int levelId = m_scene.level().id;
    GameScene* scene = &m_scene;
    m_scene.OpenPopup<Popup>("Popups/NoMovesOrTimePopup", [scene, moves, levelId](Popup& popup) {
        if (auto* offer = popup.gameObject().GetComponent<INoMovesOrTimePopup>()) {
            offer->SetGameScene(*scene, moves, levelId);
        }
    });
}

// Shows level, score and goals as the win popup does, but saves nothing.
void LevelEnd::OpenLosePopup() {
    const int levelId = m_scene.level().id;
    const int score = m_scene.gameState().score;
    GameScene* scene = &m_scene;
    m_scene.OpenPopup<Popup>("Popups/LosePopup", [scene, levelId, score](Popup& popup) {
        auto* lose = popup.gameObject().GetComponent<IEndGamePopup>();
        if (lose == nullptr) {
            return;
        }
        lose->SetLevel(levelId);
        lose->SetScore(score);
        if (gf::GameObject* goals = GoalGroup(*scene)) {
            lose->SetGoals(*goals);
        }
        ShowScoreGoal(*lose, scene->level(), score);
    });
}

// Resumes a level whose limit ran out. The rules change first, then the scene and the counter are
// brought up to date from them. EndGame stopped the countdown, so a time level has to start it
// again.
void LevelEnd::Continue() {
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr) {
        return;
    }
    rules->Continue();
    m_scene.Sync();
    m_scene.Hud().UpdateLimitText();
    if (m_scene.level().limitType == LimitType::Time) {
        m_scene.Clock().StartCountdownRoutine();
    }
}

// Opens the warning on behalf of the popup that asked for it; the win popup is taken if both are
// given.
void LevelEnd::OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup) {
    gf::GameObject* caller = winPopup != nullptr ? winPopup : noMovesPopup;
    // The calling popup may be destroyed before the warning has opened. The weak reference then
    // yields null instead of a dangling pointer.
    gf::WeakRef<gf::GameObject> callerRef(caller);
    GameScene* scene = &m_scene;
    m_scene.OpenPopup<Popup>("Popups/AdsWarningPOpup", [scene, wt, callerRef](Popup& popup) {
        if (auto* warning = popup.gameObject().GetComponent<IAdsWarningPopup>()) {
            warning->SetWarning(*scene, wt, callerRef.Get());
        }
    });
}

}  // namespace glintfall
