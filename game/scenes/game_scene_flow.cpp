// What follows a move: the gravity routine, collections, the idle hint and regeneration, the score and
// the limit on the top bar, the countdown, the end of the level and its popups.

#include <algorithm>

#include "core/glintfall_manager.h"
#include "core/object_pool.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "game/common/board_sound.h"
#include "game/common/game_pools.h"
#include "game/common/tile_entity.h"
#include "game/rules/star_rating.h"
#include "game/scenes/board_layout.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/game_scene.h"
#include "core/tutorial_hooks.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/moves_time_counter_animation.h"
#include "game/ui/progress_bar.h"
#include "game/ui/score_text.h"

namespace glintfall {

namespace {

// The clock runs while this key exists: opening the settings popup deletes it, and closing a popup
// with the settings button writes it back. The countdown tests just its presence, so the stored 1
// carries no meaning there.
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";
const gf::Color kLowLimitColor = gf::Color::Hex(0xff4a3d);

}  // namespace

// Counts a gravity routine while it runs; a reset of the board forgets the ones it stopped.
struct GameScene::GravityGuard {
    GameScene* scene;
    // The value of playGeneration when the guard was made, kept so the destructor can tell whether
    // the board was reset in between.
    int generation;
    explicit GravityGuard(GameScene* s) : scene(s), generation(s->playGeneration) { ++scene->runningGravity; }
    ~GravityGuard() {
        // A guard made in generation 3 that dies in generation 4 leaves the counter alone. Its own
        // increment belongs to the old board, and taking one off here would hide a routine running
        // on the new board.
        if (scene->playGeneration == generation && scene->runningGravity > 0) {
            --scene->runningGravity;
        }
    }
    // A copy would take one off the counter twice for a single increment.
    GravityGuard(const GravityGuard&) = delete;
    GravityGuard& operator=(const GravityGuard&) = delete;
};

// The guard lives in the coroutine's frame, so the pass counts as running through both waits and
// the checks after them, about 0.6 seconds in all. It is a count rather than a flag because passes
// can overlap, as they do while awarded boosters fire.
gf::Routine GameScene::ApplyGravityAsync() {
    GravityGuard guard(this);
    co_await gf::WaitSeconds(0.1f);
    ApplyGravity();
    co_await gf::WaitSeconds(0.5f);
    // Collections come before the end check, so a piece that has just reached its exit is already
    // in the rules' state when they decide whether the level is over.
    CheckForCollectables();
    CheckEndGame();
}

// Expects rules to be set. Together with ApplyGravityAsync it forms a loop: a collection leaves
// holes, the holes need another fall, and that fall ends in this check again. The loop stops at
// the first pass that collects nothing.
void GameScene::CheckForCollectables() {
    record.Clear();
    const bool collected = rules->CheckForCollectables(&record);
    // Sync goes ahead of UpdateScore, which ignores its argument and shows the total held in
    // gameState.
    Sync();
    if (collected) {
        Play(record, Playback::Gravity);
        UpdateScore(record.scoreGained);
    }
    // The tutorial looks in after every move, whether or not anything was collected.
    if (tutorial != nullptr) {
        tutorial->OnCollectablesChecked(*this);
    }
    if (collected) {
        // The false keeps the limit text out of it: a collection follows from a move and is not
        // one itself, but the goals still have to be redrawn.
        PerformMove(false);
        StartPlayRoutine(ApplyGravityAsync());
    }
}

void GameScene::ApplyGravity() {
    if (!rules) {
        return;
    }
    // The record is one shared member, so it is emptied before each use; leftover events would be
    // played a second time.
    record.Clear();
    rules->ApplyGravity(&record);
    Play(record, Playback::Gravity);
    Sync();
}

// Does nothing while a hint is already showing. When the rules find no group to suggest, the board
// is regenerated instead, and suggestedMatch stays false so that a later call can search the new
// board.
void GameScene::HighlightRandomMatch() {
    if (suggestedMatch || !rules) {
        return;
    }
    suggestedMatchBlocks.clear();
    std::vector<int> group;
    if (!rules->FindHint(group)) {
        OpenPopup<Popup>("Popups/RegenLevelPopup");
        StartPlayRoutine(RegenerateLevel());
        return;
    }
    for (const int cell : group) {
        if (TileEntity* piece = PieceAt(cell)) {
            // DestroyTileEntity and PlayReplaced erase a piece from this list before it goes back
            // to the pool, so the hint does not hold on to an object that is reused elsewhere.
            suggestedMatchBlocks.push_back(piece);
            if (piece->HasAnimator()) {
                piece->SetTrigger("SuggestedMatch");
            }
        }
    }
    suggestedMatch = true;
}

// The regenerating flag covers the two seconds in which the popup is up as well as the change
// itself, and drops once the new board has been played and synced.
gf::Routine GameScene::RegenerateLevel() {
    regenerating = true;
    co_await gf::WaitSeconds(2.0f);
    // The hint goes first, because the pieces it points at are about to be replaced.
    ClearHint();
    suggestedMatchBlocks.clear();
    record.Clear();
    rules->RegenerateLevel(&record);
    Play(record, Playback::Regenerate);
    Sync();
    regenerating = false;
}

void GameScene::UpdateScore(int /*score*/) {
    // The rules have added the points already; the bar and the text follow the total.
    if (gameUi == nullptr) {
        return;
    }
    gameUi->SetScoreText(std::to_string(gameState.score));
    if (gameUi->progressBar != nullptr) {
        gameUi->progressBar->UpdateProgressBar(gameState.score);
    }
}

// Refreshes the display after a move; it does not spend the limit itself. Levels limited by time
// skip the text here, since the countdown rewrites it on every tick.
void GameScene::PerformMove(bool updateLimits) {
    if (currentlyAwardingBoosters) {
        return;
    }
    if (updateLimits && level.limitType == LimitType::Moves) {
        UpdateLimitText();
    }
    if (gameUi != nullptr && gameUi->goalUi != nullptr) {
        gameUi->goalUi->UpdateGoals(gameState);
    }
}

void GameScene::UpdateLimitText() {
    gf::Text* text = gameUi != nullptr ? gameUi->limitText : nullptr;
    if (text == nullptr) {
        return;
    }
    // The text's normal colour is taken once, before the first change to red. Reading it later
    // could pick up the red and make it the colour to return to.
    if (!oneTime) {
        oneTime = true;
        currentTextColor = text->color;
    }
    // At 5 or less the number turns red and pulses on each update. From 6 up the size and colour
    // are put back, so a limit that rises again loses its warning look.
    if (currentLimit < 6) {
        text->color = kLowLimitColor;
        CounterTextAnimation(level.limitType);
    } else {
        text->gameObject().transform().SetLocalScale(0.5f);
        text->color = currentTextColor;
    }
    text->SetText(FormatLimit(level.limitType, currentLimit));
    // Few moves or seconds left: the counter's box glows as well, from a little earlier for time.
    const int warnBelow = level.limitType == LimitType::Time ? 11 : 6;
    gameUi->SetLimitWarning(gameStarted && !gameFinished && currentLimit > 0 && currentLimit < warnBelow);
}

void GameScene::CounterTextAnimation(LimitType limitType) {
    gf::Text* text = gameUi != nullptr ? gameUi->limitText : nullptr;
    // A text without the animation component is accepted: the pulse is skipped and the caller
    // still sets the number.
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

void GameScene::StartCountdownRoutine() {
    // Stopping the old routine first keeps two countdowns from running side by side and taking two
    // ticks a second.
    StopCountdown();
    countdownRoutine = StartRoutine(StartCountdown());
}

void GameScene::StopCountdown() {
    if (countdownRoutine) {
        StopRoutine(countdownRoutine);
    }
    // The handle is emptied so that a second call finds nothing to stop.
    countdownRoutine = {};
}

// Ticks first and waits afterwards, so the first tick falls at the start and not a second later.
// Expects rules to be set for as long as it runs.
gf::Routine GameScene::StartCountdown() {
    for (;;) {
        BoardRules::EndCheck end = BoardRules::EndCheck::None;
        // A false result ends the countdown, with the reason left in end. If the tick writes none,
        // end stays None and HandleEndCheck does nothing.
        if (!rules->CountdownTick(Prefs().HasKey(kTimerKey), &end)) {
            Sync();
            countdownRoutine = {};  // this routine ends here; the end check must not stop it again
            HandleEndCheck(end);
            co_return;
        }
        Sync();
        UpdateLimitText();
        co_await gf::WaitSeconds(1.0f);
    }
}

void GameScene::CheckEndGame() {
    if (!rules) {
        return;
    }
    const BoardRules::EndCheck end = rules->CheckEndGame();
    Sync();
    HandleEndCheck(end);
}

// Both the countdown and the check after a fall end up here. Running out of the limit leads to the
// popup for that; the two kinds of win share the code below the switch and part again at its end.
void GameScene::HandleEndCheck(BoardRules::EndCheck end) {
    switch (end) {
        case BoardRules::EndCheck::None: return;
        case BoardRules::EndCheck::OutOfLimit:
            EndGame();
            StartPlayRoutine(OpenNoMovesOrTimePopupAsync());
            return;
        case BoardRules::EndCheck::Won:
        case BoardRules::EndCheck::WonAwardBoosters: break;
    }
    // The countdown stops before any waiting starts, so time cannot run out during the award or
    // the delay before the popup.
    EndGame();
    DisableBoosterMode();
    if (gameUi != nullptr) {
        gameUi->SetLimitWarning(false);
    }
    // The unlock is saved with the stars, when the final score is known (after any award), in one
    // frame: a game closed in between keeps neither, never the one without the other.
    if (end == BoardRules::EndCheck::WonAwardBoosters) {
        StartPlayRoutine(AwardBoosters());
    } else {
        StartPlayRoutine(OpenWinPopupAsync());
    }
}

void GameScene::EndGame() {
    StopCountdown();
}

// Works in two phases: the rules first hand out boosters one by one, a quarter of a second apart,
// and then fire them one by one, half a second apart. The awarding flag stays set from the first
// wait until the win popup is asked for.
gf::Routine GameScene::AwardBoosters() {
    awarding = true;
    co_await gf::WaitSeconds(1.0f);
    OpenPopup<Popup>("Popups/BoosterAwardPopup");
    co_await gf::WaitSeconds(1.5f);
    rules->BeginBoosterAward();
    Sync();
    for (;;) {
        record.Clear();
        // False means nothing is left to award, and the record is not played.
        if (!rules->AwardNextBooster(&record)) {
            break;
        }
        Play(record, Playback::Award);
        Sync();
        PlayBoardSound("BoosterAward");
        UpdateLimitText();
        co_await gf::WaitSeconds(0.25f);
    }
    for (;;) {
        record.Clear();
        if (!rules->FireNextAwardedBooster(&record)) {
            break;
        }
        Sync();
        int firedCell = -1;
        for (const BoardEvent& event : record.events) {
            if (event.kind == BoardEventKind::BoosterFired) {
                firedCell = event.cell;
                // The first booster fired gives the centre of the blast; further ones in the same
                // record do not move it.
                break;
            }
        }
        PlayBlast(record, CellPosition(firedCell));
        // This pass drops the pieces after 0.1 seconds, well before the next booster fires at 0.5.
        // Its closing checks come at about 0.6, so they overlap with the pass of the next booster.
        StartPlayRoutine(ApplyGravityAsync());
        co_await gf::WaitSeconds(0.5f);
    }
    awarding = false;
    // Opened directly: the award has taken its own time, so endGamePopupDelay is not added.
    OpenWinPopup();
}

gf::Routine GameScene::OpenWinPopupAsync() {
    // Marks the gap in which the level has ended but no popup has been requested yet. It is
    // cleared just before the request.
    endPopupPending = true;
    co_await gf::WaitSeconds(endGamePopupDelay);
    endPopupPending = false;
    OpenWinPopup();
}

gf::Routine GameScene::OpenNoMovesOrTimePopupAsync() {
    endPopupPending = true;
    co_await gf::WaitSeconds(endGamePopupDelay);
    endPopupPending = false;
    OpenNoMovesOrTimePopup();
}

void GameScene::SaveWin() {
    gf::Preferences& prefs = Prefs();
    const NextLevelChange next = NextLevelAfterWin(prefs.GetInt("next_level", 0), level.id);
    // The stored level is written only when this win unlocks something, so replaying an old level
    // leaves it as it was. The manager's flag is set either way, which clears a true left by an
    // earlier win.
    if (next.unlockedNextLevel) {
        prefs.SetInt("next_level", next.nextLevel);
    }
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) {
        manager->unlockedNextLevel = next.unlockedNextLevel;
    }
}

void GameScene::OpenWinPopup() {
    SaveWin();
    gf::Preferences& prefs = Prefs();
    // A level won reaches the disk fully with this frame's commit.
    prefs.RequestFullSync();
    const std::string id = std::to_string(level.id);
    const int score = gameState.score;
    // The same key is used in two forms: alone it holds the total over the levels, and with the id
    // added, as in trueLevelStarskey7, the stars of level 7 already counted in that total.
    // level_stars_7 holds the level's best result.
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
    // An equal score is not written again; a level without a stored score counts as 0.
    if (prefs.GetInt("level_score_" + id, 0) < score) {
        prefs.SetInt("level_score_" + id, score);
    }
    // The win's coins are paid in the same commit as its stars: a kill never gives one without the other.
    // Only stars new to the level count, so replaying an easy level is no coin mine.
    const int newStars = stars.storeTotal ? std::max(0, stars.after.countedStars - before.countedStars) : 0;
    const int coins = PayWinCoins(newStars);
    // With a limit of 20 and 6 left this is 14. These values are copied now because the popup's
    // callback may run later, when the scene's own numbers could have changed.
    const int moves = level.limit - currentLimit;
    const int levelId = level.id;
    const int earned = stars.stars;
    OpenPopup<Popup>("Popups/WinPopup", [this, moves, levelId, earned, score, coins](Popup& popup) {
        auto* win = popup.gameObject().GetComponent<IWinPopup>();
        if (win == nullptr) {
            return;
        }
        win->SetMoves(moves);
        win->SetStars(earned, levelId);
        win->SetLevel(levelId);
        win->SetScore(score);
        if (gameUi != nullptr && gameUi->goalUi != nullptr && gameUi->goalUi->group != nullptr) {
            win->SetGoals(*gameUi->goalUi->group);
        }
        // A level may mix kinds of goal; the cast picks out the score goals. Exactly reaching the
        // target counts as success.
        for (const auto& goal : level.goals) {
            if (const auto* reach = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
                win->SetScoreGoal(reach->score, score >= reach->score);
            }
        }
        win->SetGameScene(*this);
        win->SetCoins(coins);
    });
}

// Returns what was really paid, so the popup shows 0 when there is no coin system. Negative
// settings or star counts are treated as 0. At 10 coins per star, 2 new stars give 20.
int GameScene::PayWinCoins(int stars) {
    const int coins = std::max(0, gameConfig.winCoinsPerStar) * std::max(0, stars);
    if (coins == 0) return 0;
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager == nullptr || manager->coinsSystem == nullptr) {
        gf::Log::Error("GameScene: no CoinsSystem to pay the win's " + std::to_string(coins) + " coins");
        return 0;
    }
    manager->coinsSystem->BuyCoins(coins);
    return coins;
}

void GameScene::OpenNoMovesOrTimePopup() {
    const int moves = level.limit - currentLimit;
    const int levelId = level.id;
    OpenPopup<Popup>("Popups/NoMovesOrTimePopup", [this, moves, levelId](Popup& popup) {
        if (auto* offer = popup.gameObject().GetComponent<INoMovesOrTimePopup>()) {
            offer->SetGameScene(*this, moves, levelId);
        }
    });
}

// Shows the result without writing to the preferences or paying coins, in contrast to
// OpenWinPopup.
void GameScene::OpenLosePopup() {
    const int levelId = level.id;
    const int score = gameState.score;
    OpenPopup<Popup>("Popups/LosePopup", [this, levelId, score](Popup& popup) {
        auto* lose = popup.gameObject().GetComponent<IEndGamePopup>();
        if (lose == nullptr) {
            return;
        }
        lose->SetLevel(levelId);
        lose->SetScore(score);
        if (gameUi != nullptr && gameUi->goalUi != nullptr && gameUi->goalUi->group != nullptr) {
            lose->SetGoals(*gameUi->goalUi->group);
        }
        for (const auto& goal : level.goals) {
            if (const auto* reach = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
                lose->SetScoreGoal(reach->score, score >= reach->score);
            }
        }
    });
}

// Resumes a level that ran out. The limit is synced before its text is drawn, and a timed level
// needs a new countdown because EndGame stopped the old one.
void GameScene::Continue() {
    if (!rules) {
        return;
    }
    rules->Continue();
    Sync();
    UpdateLimitText();
    if (level.limitType == LimitType::Time) {
        StartCountdownRoutine();
    }
}

// Works as a toggle: with any popup open, the button closes the current one and lets the clock run
// again.
void GameScene::OnSettingsButtonPressed() {
    if (OpenPopupCount() > 0) {
        Prefs().SetInt(kTimerKey, 1);
        CloseCurrentPopup();
        return;
    }
    // The clock stops once the popup is there: a popup that cannot be opened must not freeze it.
    OpenPopup<Popup>("Popups/InGameSettingsPopup", [this](Popup& popup) {
        settingsPopup = &popup.gameObject();
        Prefs().DeleteKey(kTimerKey);
    });
}

void GameScene::OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup) {
    gf::GameObject* caller = winPopup != nullptr ? winPopup : noMovesPopup;
    // The warning may open after its caller has gone, so the caller is held weakly and looked up
    // again in the callback. If both popups are given, the win popup is taken.
    gf::WeakRef<gf::GameObject> callerRef(caller);
    OpenPopup<Popup>("Popups/AdsWarningPOpup", [this, wt, callerRef](Popup& popup) {
        if (auto* warning = popup.gameObject().GetComponent<IAdsWarningPopup>()) {
            warning->SetWarning(*this, wt, callerRef.Get());
        }
    });
}

void GameScene::ShowScoreText(int score, gf::Vec2 pos) {
    if (scoreTextPool == nullptr || mainCamera == nullptr || canvas == nullptr) {
        return;
    }
    gf::GameObject& object = scoreTextPool->GetObject();
    object.SetParent(&canvas->gameObject(), false);
    auto* scoreText = object.GetComponent<ScoreText>();
    if (scoreText == nullptr) {
        // The object has already left the pool, so it must be handed back when it cannot be used.
        GamePools::Return(object);
        return;
    }
    scoreText->SetScore(score);
    const gf::Vec2 viewport = mainCamera->WorldToViewportPoint(pos);
    const gf::Vec2 size = canvas->Size();
    // Viewport coordinates run from 0 to 1 from a corner, canvas positions from the centre. On a
    // canvas 1080 wide, 0.5 becomes 0 and 0.95 becomes 486, which the clamp below pulls in to 430.
    gf::Vec2 at{viewport.x * size.x - size.x / 2.0f, viewport.y * size.y - size.y / 2.0f};
    // A score won at the board's edge stays readable on the screen.
    const float margin = 110.0f;
    // std::clamp needs its lower bound not to exceed the upper, so the canvas must be at least 220
    // wide. The height is left as it is.
    at.x = std::clamp(at.x, -size.x / 2.0f + margin, size.x / 2.0f - margin);
    scoreText->Place(at);
    scoreText->StartAnimation();
}

}  // namespace glintfall
