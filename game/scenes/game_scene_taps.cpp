// Taps on the board, the block tutorial's gate and penalty, booster placement and keyboard play.

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/focus_navigator.h"
#include "game/common/block.h"
#include "game/common/board_sound.h"
#include "game/common/game_pools.h"
#include "game/common/booster.h"
#include "game/rules/match_finder.h"
#include "game/scenes/board_input.h"
#include "game/rules/callout_rules.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/game_scene.h"
#include "core/tutorial_hooks.h"
#include "game/ui/booster_overlay.h"

namespace glintfall {

namespace {

// DestroyBlock writes 1 under this key each time a group clears, whether or not a tutorial is
// attached.
constexpr const char* kBlockTutorialKey = "tutorialBlockBlockskeyxx";

}  // namespace

// Handles input in a fixed order each frame: back key, popup check, keyboard, pointer. Each stage
// may return early, so a back press never also taps the board, and a frame spent in booster mode
// neither advances the hint timer nor taps normally.
void GameScene::Update() {
    const bool back = BoardInput::KeyDown("Escape") || BoardInput::KeyDown("Menu");
    if (back && boosterMode) {
        // Back steps out of placing a booster first, as a tap beside the board would.
        DisableBoosterMode();
        return;
    }
    if (back) {
        // Esc (or a controller's Start) does what the settings button can do: open the settings, or
        // close them again. Other popups (goals, end of level) are left alone, as the button cannot
        // be reached over them.
        if (OpenPopupCount() == 0 || (settingsPopup && TopPopup() == settingsPopup.Get())) {
            OnSettingsButtonPressed();
        }
        return;
    }
    if (OpenPopupCount() == 0) {
        // Without a popup the arrows and Enter are the board's, also while pieces still fall.
        gf::FocusNavigator::HoldOff();
    }
    if (!AcceptsInput()) {
        return;
    }
    // Keyboard input runs before the pointer is read, and a key can change the state that the
    // checks above relied on. That is why AcceptsInput is asked again right after it.
    HandleKeyboard();
    if (!AcceptsInput()) {
        return;  // a key opened a popup or ended the level
    }

    gf::Vec2 screen;
    bool overUi = false;
    const bool pressed = BoardInput::PointerPressed(&screen, &overUi);
    if (boosterMode) {
        if (pressed) {
            ShowHighlight(false);
            // Cell -1 makes HandleBoosterPlacement cancel, so a press on the UI or beside the
            // board leaves booster mode without using up stock.
            HandleBoosterPlacement(overUi ? -1 : CellUnder(ScreenToWorld(screen)));
        }
        return;
    }

    // The timer only counts frames that accept input outside booster mode. It restarts after each
    // suggestion, so an idle player gets a new hint every timeBetweenMatchSuggestions seconds.
    accTime += gf::Time().DeltaTime();
    if (accTime >= timeBetweenMatchSuggestions) {
        accTime = 0.0f;
        HighlightRandomMatch();
    }
    if (pressed) {
        // Any press counts as the player being there, also one on a button.
        accTime = 0.0f;
        ClearHint();
    }
    // A press on the UI has already reset the hint timer above, but must not reach the cell lying
    // behind the button.
    if (pressed && !overUi) {
        ShowHighlight(false);
        const int idx = CellUnder(ScreenToWorld(screen));
        if (idx >= 0) {
            TapCell(idx);
        }
    }
}

gf::Vec2 GameScene::ScreenToWorld(gf::Vec2 screen) const {
    return mainCamera != nullptr ? mainCamera->ScreenToWorldPoint(screen) : screen;
}

// Returns the cell index of the piece at a world point, or -1 if nothing is there or the object is
// not tagged "Block". Callers treat a negative index as beside the board.
int GameScene::CellUnder(gf::Vec2 worldPoint) const {
    gf::GameObject* object = BoardInput::ObjectAt(worldPoint);
    if (object == nullptr || object->Tag() != "Block") {
        return -1;
    }
    return CellOf(object->GetComponent<TileEntity>());
}

// Stops the hint animation on the pieces hinted last. The weak references may have expired and a
// piece may have been deactivated since, so both are checked before the trigger is sent. The list
// itself stays filled; ShowBlockType empties it before building a new one.
void GameScene::ClearHint() {
    suggestedMatch = false;
    for (const gf::WeakRef<TileEntity>& hinted : suggestedMatchBlocks) {
        TileEntity* piece = hinted.Get();
        if (piece != nullptr && piece->gameObject().ActiveInHierarchy() && piece->HasAnimator()) {
            piece->SetTrigger("Reset");
        }
    }
}

// Common entry for pointer and keyboard taps. It repeats the input and range checks because
// HandleKeyboard passes highlightedCell without testing it. In booster mode the tap places the
// chosen booster instead of clearing anything.
void GameScene::TapCell(int idx) {
    if (!AcceptsInput() || idx < 0 || idx >= static_cast<int>(tileEntities.size())) {
        return;
    }
    if (boosterMode) {
        HandleBoosterPlacement(idx);
        return;
    }
    accTime = 0.0f;
    ClearHint();
    TileEntity* piece = PieceAt(idx);
    if (piece == nullptr || blockers[static_cast<std::size_t>(idx)] != nullptr) {
        return;  // ice cells cannot be tapped
    }
    if (IsBoosterBlock(piece)) {
        DestroyBooster(piece);
    } else if (dynamic_cast<Block*>(piece) != nullptr) {
        DestroyBlock(piece);
    }
}

// Plays one tap on a normal block. The rules decide the outcome and write what happened into
// record; this method then turns that into animation, sound, score and a used move. Only
// GroupCleared gets as far as PerformMove, so a failed tap costs no move here, though a wrong
// tutorial block brings the penalty.
void GameScene::DestroyBlock(TileEntity* blockToDestroy) {
    const int idx = CellOf(blockToDestroy);
    if (!rules || idx < 0) {
        return;
    }
    // Taken before the tap, because clearing the group may remove or move the piece, and the score
    // text and praise still need the spot where the player tapped.
    const gf::Vec2 at = blockToDestroy->transform().Position();
    // The record is shared by several methods and has to be emptied before each rules call, or
    // events of the previous action would be played and scored again.
    record.Clear();
    const BoardRules::TapOutcome outcome = rules->Tap(idx, Gate(), &record);
    Sync();
    if (outcome == BoardRules::TapOutcome::WrongTutorialBlock) {
        if (blockToDestroy->HasAnimator()) {
            blockToDestroy->SetTrigger("NoMatches");
        }
        PlayBoardSound("CubePressError");
        ApplyPenalty();
        return;
    }
    if (outcome == BoardRules::TapOutcome::NoGroup && feedback.Get() != nullptr) {
        // No move and no sound, but the player sees the tap was read.
        feedback->Wobble(blockToDestroy->gameObject());
    }
    if (outcome != BoardRules::TapOutcome::GroupCleared) {
        return;
    }
    Play(record, Playback::Tap);
    PraiseMove(record, at);
    Prefs().SetInt(kBlockTutorialKey, 1);
    if (tutorial != nullptr) {
        tutorial->OnGroupCleared(*this);
    }
    ShowScoreText(record.scoreGained, at);
    UpdateScore(record.scoreGained);
    // The move is counted before the pieces start to fall, and the tutorial's follow-up comes
    // after the gravity routine has been started.
    PerformMove(true);
    StartPlayRoutine(ApplyGravityAsync());
    if (tutorial != nullptr) {
        tutorial->OnTapFollowUp(*this);
    }
}

// Fires a tapped booster. Any outcome other than BoosterFired ends after the Sync, with no move
// used and, unlike in DestroyBlock, no penalty or wobble.
void GameScene::DestroyBooster(TileEntity* blockToDestroy) {
    const int idx = CellOf(blockToDestroy);
    if (!rules || idx < 0) {
        return;
    }
    const gf::Vec2 at = blockToDestroy->transform().Position();
    record.Clear();
    if (rules->Tap(idx, Gate(), &record) != BoardRules::TapOutcome::BoosterFired) {
        Sync();
        return;
    }
    Sync();
    PlayBlast(record, at);
    PerformMove(true);
    StartPlayRoutine(ApplyGravityAsync());
}

// Shows the effects and score of a blast, then picks the strength of the shake from its events.
// One line bomb gives fired 1 and no combo, so the light shake. Two chained line bombs give
// Impact(2), and a single dynamite also gives Impact(2), as 1 fired plus 1 for its kind.
void GameScene::PlayBlast(const BoardRecord& blast, gf::Vec2 at) {
    Play(blast, Playback::Blast);
    ShowScoreText(blast.scoreGained, at);
    UpdateScore(blast.scoreGained);
    int fired = 0;
    bool combo = false;
    for (const BoardEvent& event : blast.events) {
        if (event.kind == BoardEventKind::BoosterFired) {
            ++fired;
            // Despite its name, combo is also set by a single booster that is neither a horizontal
            // nor a vertical bomb.
            combo = combo || event.combo != BombComboType::None ||
                    (event.piece.IsBooster() && event.piece.boosterType != BoosterType::HorizontalBomb &&
                     event.piece.boosterType != BoosterType::VerticalBomb);
        }
    }
    // Line bombs alone keep the old light shake; dynamite, colour bombs, combos and chains hit hard.
    if (feedback.Get() != nullptr && (combo || fired > 1)) {
        feedback->Impact(static_cast<float>(fired) + (combo ? 1.0f : 0.0f));
    } else {
        ShakeCamera();
    }
    PraiseMove(blast, at);
}

// Counts the events of a move and lets CalloutKey choose the praise. Pieces destroyed as part of
// the tapped group count in both group and cleared, the others only in cleared: a group of 5 that
// takes 2 more pieces with it gives group 5, cleared 7.
void GameScene::PraiseMove(const BoardRecord& played, gf::Vec2 at) {
    if (feedback.Get() == nullptr) {
        return;
    }
    int group = 0;
    int cleared = 0;
    int fired = 0;
    for (const BoardEvent& event : played.events) {
        if (event.kind == BoardEventKind::PieceDestroyed) {
            ++cleared;
            group += event.cause == DestroyCause::Group ? 1 : 0;
        } else if (event.kind == BoardEventKind::BoosterFired) {
            ++fired;
        }
    }
    feedback->Callout(CalloutKey(group, fired, cleared), at);
}

void GameScene::ShakeCamera() {
    if (mainCamera == nullptr || BoardFeedback::ReduceMotion()) {
        return;
    }
    gf::Transform& camera = mainCamera->transform();
    // A shake in progress is left to finish, so quick blasts do not stack shakes on the same
    // camera transform.
    if (shakeTween.IsActive()) {
        return;
    }
    // The strength follows the camera's orthographic size, which keeps the shake equally large on
    // screen at any zoom: size 10 gives 0.12 world units, size 5 gives 0.06.
    shakeTween = gf::DoShakePosition(camera, 0.3f, 0.12f * mainCamera->orthographicSize / 10.0f, 18);
}

// Adds the pieces matching go to matchedTiles, skipping those already in it. Entries from earlier
// calls are kept, so a caller that wants the size of one group must pass an empty vector. Without
// rules or a valid cell the vector is left unchanged.
void GameScene::GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles) {
    const int idx = CellOf(go);
    if (!rules || idx < 0) {
        return;
    }
    MatchFinder finder;
    std::vector<int> cells;
    finder.GetMatches(rules->GetBoard(), idx, cells);
    for (const int cell : cells) {
        TileEntity* piece = PieceAt(cell);
        if (piece != nullptr && std::find(matchedTiles.begin(), matchedTiles.end(), piece) == matchedTiles.end()) {
            matchedTiles.push_back(piece);
        }
    }
}

void GameScene::CreateBooster(BoosterType type, int blockIdx) {
    if (!rules || blockIdx < 0 || blockIdx >= static_cast<int>(tileEntities.size())) {
        return;
    }
    record.Clear();
    rules->CreateBooster(type, blockIdx, &record);
    Play(record, Playback::Place);
    Sync();
}

ObjectPool* GameScene::GetBoosterPool(BoosterType type) const {
    return gamePools != nullptr ? gamePools->GetBoosterPool(type) : nullptr;
}

// BeginPenalty can refuse, and then nothing is animated. Otherwise the limit is taken down step by
// step in AnimateLimitDown.
void GameScene::ApplyPenalty() {
    if (!rules || !rules->BeginPenalty()) {
        return;
    }
    Sync();
    StartPlayRoutine(AnimateLimitDown(level.penalty));
}

// Runs the penalty down one step every 0.1 seconds, so the player sees the counter fall. The rules
// hold the amount still to take, and StepPenalty returning false ends the loop.
gf::Routine GameScene::AnimateLimitDown(int /*penalty*/) {
    const bool timeLevel = level.limitType == LimitType::Time;
    if (timeLevel) {
        // On a time level the countdown would otherwise lower the same limit while the penalty is
        // being taken.
        StopCountdown();
    }
    while (rules->StepPenalty()) {
        Sync();
        UpdateLimitText();
        co_await gf::WaitSeconds(0.1f);
    }
    // The last StepPenalty call returned false without passing through the loop body, so the board
    // and the counter are brought up to date once more.
    Sync();
    UpdateLimitText();
    // The restarted countdown takes the last second of the penalty at once.
    if (timeLevel && !gameFinished) {
        StartCountdownRoutine();
    }
}

// Highlights the pieces of one type for the tutorial and remembers them as the current hint, so
// the next press clears them through ClearHint. If the rules name a tutorial cell, its block
// becomes tutorialBlock, which HighlightBlockType and the tap point rely on.
void GameScene::ShowBlockType(BlockType neededblockType) {
    if (!rules) {
        return;
    }
    suggestedMatch = true;
    suggestedMatchBlocks.clear();
    const BoardRules::TypeHighlight highlighted = rules->HighlightBlockType(neededblockType);
    if (highlighted.tutorialCell >= 0) {
        tutorialBlock = dynamic_cast<Block*>(PieceAt(highlighted.tutorialCell));
    }
    for (const int cell : highlighted.cells) {
        if (TileEntity* piece = PieceAt(cell)) {
            suggestedMatchBlocks.push_back(piece);
        }
    }
    for (const gf::WeakRef<TileEntity>& hinted : suggestedMatchBlocks) {
        if (TileEntity* piece = hinted.Get(); piece != nullptr && piece->HasAnimator()) {
            piece->SetTrigger("SuggestedMatch");
        }
    }
}

bool GameScene::IsColorBlock(const TileEntity* piece) const {
    return piece != nullptr && BoardRules::IsColorBlock(piece->Info());
}

// Decided by the class of the piece, so it is also false for null.
bool GameScene::IsBoosterBlock(const TileEntity* piece) const {
    return dynamic_cast<const Booster*>(piece) != nullptr;
}

// An Empty block marks a hole in the board. A null piece is not a hole by this test, which lets
// MoveHighlight stop on a cell that has no piece at the moment.
bool GameScene::IsEmptyBlock(const TileEntity* piece) const {
    const auto* block = dynamic_cast<const Block*>(piece);
    return block != nullptr && block->type == BlockType::Empty;
}

bool GameScene::IsStoneBlock(const TileEntity* piece) const {
    const auto* block = dynamic_cast<const Block*>(piece);
    return block != nullptr && block->type == BlockType::Stone;
}

// In-level boosters.

void GameScene::OnBooster1ButtonPressed() { OnBoosterButtonPressed(buyBooster1Button.Get()); }
void GameScene::OnBooster2ButtonPressed() { OnBoosterButtonPressed(buyBooster2Button.Get()); }
void GameScene::OnBooster3ButtonPressed() { OnBoosterButtonPressed(buyBooster3Button.Get()); }
void GameScene::OnBooster4ButtonPressed() { OnBoosterButtonPressed(buyBooster4Button.Get()); }

// With stock left, the press starts placement mode; with none, it opens the popup that sells this
// booster. Nothing is deducted here: HandleBoosterPlacement takes one only after the rules have
// accepted the placement. Presses are ignored while boosters are being awarded.
void GameScene::OnBoosterButtonPressed(IBoosterButton* button) {
    if (button == nullptr || currentlyAwardingBoosters) {
        return;
    }
    const int type = static_cast<int>(button->BoosterKind());
    // A negative count (a damaged or edited store) is none, not an endless supply.
    if (Prefs().GetInt(GlintfallManager::BoosterKey(type), 0) > 0) {
        EnableBoosterMode(button);
        return;
    }
    OpenPopup<Popup>("Popups/BuyBoostersPopup", [button](Popup& popup) {
        if (auto* offer = popup.gameObject().GetComponent<IBuyBoostersPopup>()) {
            offer->SetBooster(button);
        }
    });
}

void GameScene::EnableBoosterMode(IBoosterButton* boosterButton) {
    if (boosterButton == nullptr) {
        return;
    }
    currentBoosterButton = boosterButton;
    boosterMode = true;
    FadeBoosterOverlay(true);
}

// Does nothing when the mode is already off, so callers need not check first and the overlay is
// not faded out twice.
void GameScene::DisableBoosterMode() {
    if (!boosterMode) {
        return;
    }
    boosterMode = false;
    currentBoosterButton = nullptr;
    FadeBoosterOverlay(false);
}

void GameScene::FadeBoosterOverlay(bool in) {
    if (ingameBoosterPanel == nullptr) {
        return;
    }
    if (auto* overlay = ingameBoosterPanel->GetComponent<BoosterOverlay>()) {
        if (in) {
            ingameBoosterBgTweenId = overlay->FadeIn();
        } else {
            // A fade-in still running would work against the fade-out on the same overlay, so it
            // is stopped first.
            ingameBoosterBgTweenId.Kill();
            overlay->FadeOut();
        }
    }
}

// Tries to place the selected booster on a cell; a negative index cancels. Placed uses up one
// booster and leaves the mode, Cancelled leaves it without touching the stock, and Ignored changes
// nothing so the player can choose another cell.
void GameScene::HandleBoosterPlacement(int idx) {
    if (!rules || currentBoosterButton == nullptr) {
        DisableBoosterMode();
        return;
    }
    const BoosterType type = currentBoosterButton->BoosterKind();
    record.Clear();
    const BoardRules::PlaceOutcome outcome = idx >= 0 ? rules->PlaceBooster(idx, type, &record)
                                                      : BoardRules::PlaceOutcome::Cancelled;
    if (outcome == BoardRules::PlaceOutcome::Ignored) {
        return;  // ice or a booster: booster mode stays on
    }
    if (outcome == BoardRules::PlaceOutcome::Placed) {
        Play(record, Playback::Place);
        Sync();
        const std::string key = GlintfallManager::BoosterKey(static_cast<int>(type));
        // Stock 3 becomes 2. The clamp keeps a stored 0 from turning into -1.
        const int stock = std::max(0, Prefs().GetInt(key, 0) - 1);
        Prefs().SetInt(key, stock);
        // The button is updated before DisableBoosterMode, which clears currentBoosterButton.
        if (IBoosterButton* button = currentBoosterButton.Get()) {
            button->UpdateAmount(stock);
        }
    }
    DisableBoosterMode();
}

// Keyboard play: the arrows move a ring over the cells, Enter or Space taps it, 1 to 4 press the
// booster buttons.

void GameScene::HandleKeyboard() {
    struct Arrow {
        const char* key;
        int dx;
        int dy;
    };
    static constexpr Arrow kArrows[] = {{"Up", 0, -1}, {"Down", 0, 1}, {"Left", -1, 0}, {"Right", 1, 0}};
    // Each arrow is handled on its own, so two arrows pressed in the same frame move the ring
    // twice, for example right and then down.
    for (const Arrow& arrow : kArrows) {
        if (BoardInput::KeyDown(arrow.key)) {
            MoveHighlight(arrow.dx, arrow.dy);
        }
    }
    if (BoardInput::KeyDown("Return") || BoardInput::KeyDown("Space") || BoardInput::KeyDown("Keypad Enter")) {
        // The ring is shown before the tap, so Enter also works while it is hidden and the player
        // sees which cell was meant.
        ShowHighlight(true);
        TapCell(highlightedCell);
    }
    static constexpr const char* kBoosterKeys[] = {"1", "2", "3", "4"};
    for (int n = 0; n < 4; ++n) {
        IBoosterButton* button = BoosterButton(n);
        // The key counts only while the button is active in the scene, so a hidden booster cannot
        // be used from the keyboard.
        if (button != nullptr && BoardInput::KeyDown(kBoosterKeys[n]) && button->ButtonObject().ActiveInHierarchy()) {
            button->Press();
        }
    }
}

// Moves the ring in one direction to the next cell that is not a hole. If the edge of the board
// comes first, it stays where it was, because highlightedCell is only written once a cell is
// found.
void GameScene::MoveHighlight(int dx, int dy) {
    if (level.width <= 0 || level.height <= 0 || (dx == 0 && dy == 0)) {
        return;
    }
    if (!highlightVisible) {
        // The first arrow shows the ring where it was.
        ShowHighlight(true);
        return;
    }
    // Cells are numbered row by row. With width 7, cell 16 is x 2, y 2; one step right gives 3 + 2
    // * 7 = 17, and if 17 is a hole the loop goes on to 18.
    int x = highlightedCell % level.width;
    int y = highlightedCell / level.width;
    // Holes are not cells the player can stand on: the ring jumps over them.
    for (;;) {
        x += dx;
        y += dy;
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) {
            return;
        }
        const int idx = x + y * level.width;
        if (!IsEmptyBlock(PieceAt(idx))) {
            highlightedCell = idx;
            break;
        }
    }
    ShowHighlight(true);
}

// Remembers whether the ring is wanted even if there is no ring object, since MoveHighlight uses
// that flag to tell a first arrow press from a later one. A cell outside the board keeps the ring
// hidden, and its position is then not looked up.
void GameScene::ShowHighlight(bool visible) {
    highlightVisible = visible;
    if (highlight == nullptr) {
        return;
    }
    highlight->SetActive(visible && highlightedCell >= 0 && highlightedCell < static_cast<int>(tilePositions.size()));
    if (highlight->ActiveSelf()) {
        highlight->transform().SetPosition(CellPosition(highlightedCell));
    }
}

}  // namespace glintfall
