/*
 * Runs the guided steps of the first levels as a chain of dialogs and spotlights. OnLevelStart
 * picks the first dialog from the level and the stored keys; ShowDialoge opens it, DialogOpened
 * writes the keys that must hold while it is read, and DialogClosed starts the step it announced.
 * A step then opens the next dialog from a timed routine, or waits for OnTapFollowUp or
 * OnCollectablesChecked. The preference keys carry progress and gate the countdown and the taps,
 * while m_skipped ends the chain for this controller.
 */
#include "tutorial/tutorial_controller.h"

#include <algorithm>

#include "core/popup.h"
#include "core/prefs.h"
#include "core/story_dialog.h"
#include "core/tutorial_board.h"
#include "core/base_scene.h"
#include "tutorial/journeyman_title.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "tutorial/blackout_controller.h"
#include "tutorial/skip_tutorial_button.h"

namespace glintfall {
namespace {

using namespace tutorial_keys;

gf::Vec2 Centre(const gf::Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

void TutorialController::Awake() {
    Singleton<TutorialController>::Awake();
    if (IsDuplicate()) {
        // A duplicate leaves before it subscribes, so m_skipListener stays 0 and OnDestroy has
        // nothing to remove.
        return;
    }
    m_skipListener = SkipTutorialButton::onSkipped.AddListener(this, [this] { OnSkipped(); });
}

void TutorialController::OnDestroy() {
    if (m_skipListener != 0) {
        SkipTutorialButton::onSkipped.RemoveListener(m_skipListener);
        m_skipListener = 0;
    }
    // The hook is cleared only while it still points here, so a controller installed later keeps
    // its place.
    if (ITutorialBoard* board = Board(); board != nullptr && board->Tutorial() == this) {
        board->SetTutorial(nullptr);
    }
}

// The references are filled in after AddComponent returns, so Awake must not count on them.
TutorialController& TutorialController::Attach(ITutorialBoard& board) {
    // Above the bars, under the popups (the board's popup canvas sorts at 10).
    gf::GameObject& canvasObject = ui::CreateCanvas("TutorialCanvas");
    if (auto* canvas = canvasObject.GetComponent<gf::Canvas>()) {
        canvas->sortOrder = 5;
    }
    BlackoutController& blackout = BlackoutController::Build(canvasObject);

    BaseScene& boardScene = board.TutorialScene();
    auto& controller = boardScene.gameObject().AddComponent<TutorialController>();
    controller.scene = &boardScene;
    controller.blackoutController = &blackout;
    controller.timerTarget = board.LimitCounter();
    controller.goalsTarger = board.GoalsPanel();
    controller.boostersTarget = board.BoosterBar();
    return controller;
}

// The presence of the key counts, not its value: the second tutorial reads as completed even while
// it holds kThirdLevelBegun.
bool TutorialController::Has(TutorialsType type) const { return Prefs().HasKey(TutorialKey(type)); }

void TutorialController::Set(TutorialsType type, int value) { Prefs().SetInt(TutorialKey(type), value); }

bool TutorialController::IsCompleted() const { return Has(tutorialType); }
bool TutorialController::IsCompletedSecond() const { return Has(tutorialSecondType); }
bool TutorialController::IsCompletedThird() const { return Has(tutorialThirdType); }
bool TutorialController::IsCompletedBoosters() const { return Has(TutorialsType::showBoosters); }

ITutorialBoard* TutorialController::Board() const { return dynamic_cast<ITutorialBoard*>(scene.Get()); }

int TutorialController::LevelId() const {
    const ITutorialBoard* board = Board();
    // Without a board the level is 0, which matches none of the steps tied to a level.
    return board != nullptr ? board->LevelId() : 0;
}

void TutorialController::OnLevelStart(ITutorialBoard& /*board*/, gf::GameObject& goalsPopup) {
    ShowBlackOunt(false);
    const int level = LevelId();
    int dialog = 0;
    // The first tutorial is not tied to a level number. Level 3 without its key starts dialog 1;
    // level 3 with that key but no third key starts dialog 5.
    if (!IsCompleted()) {
        dialog = 1;
    } else if (level == 2 && !IsCompletedSecond()) {
        dialog = 4;
    } else if (level == 3 && !IsCompletedThird()) {
        dialog = 5;
    } else if (level == 4 && !IsCompletedBoosters()) {
        dialog = 8;
    }
    if (dialog == 0) {
        return;
    }
    // Held from here, so the countdown that starts as the goals popup closes never ticks first.
    if (dialog == 1 || dialog == 8) {
        Prefs().DeleteKey(kTimerRuns);
    }
    if (auto* popup = goalsPopup.GetComponent<Popup>()) {
        popup->onClose.AddListener(this, [this, dialog] { ShowDialoge(dialog); });
    } else {
        ShowDialoge(dialog);
    }
}

void TutorialController::OnGroupCleared(ITutorialBoard& /*board*/) { ShowBlackOunt(false); }

void TutorialController::OnTapFollowUp(ITutorialBoard& /*board*/) {
    if (m_skipped) {
        return;
    }
    // Here the stored number matters, since dialog 5 overwrites this key with kThirdLevelBegun; a
    // missing key reads as 0 and falls through. Once the third key exists this branch stays shut,
    // and level 4 can reach dialog 9.
    if (Prefs().GetInt(TutorialKey(tutorialSecondType), 0) >= 2 && !IsCompletedThird()) {
        ShowDialoge(7);
    } else if (LevelId() == 4 && !IsCompletedBoosters()) {
        ShowDialoge(9);
    }
}

void TutorialController::OnCollectablesChecked(ITutorialBoard& board) {
    // Dialog 3 waits until kBlocksFree exists, so checks made while the taps are still locked do
    // not end the first tutorial.
    if (m_skipped || IsCompleted() || !Prefs().HasKey(kBlocksFree) || m_dialog3Shown) {
        return;
    }
    // Set before the dialog is requested, because the completion key is written only in
    // DialogOpened and another check could come first.
    m_dialog3Shown = true;
    if (board.LevelEndsThisMove()) {
        // The level ends with this move and its popup would cover the dialog: the step is done.
        Set(tutorialType, kDone);
        // Closing dialog 3 would normally release the countdown; with no dialog it has to happen
        // here.
        Prefs().SetInt(kTimerRuns, 1);
        return;
    }
    ShowDialoge(3);
}

void TutorialController::ShowDialoge(int number) {
    BaseScene* board = scene.Get();
    if (m_skipped || board == nullptr || number < 1 || number > 9) {
        return;
    }
    board->OpenPopup<Popup>(IStoryDialog::kPath, [this, number](Popup& popup) { DialogOpened(number, popup); });
}

void TutorialController::DialogOpened(int number, Popup& popup) {
    m_lastDialog = number;
    // A popup that is no story dialog gets no text, yet the key writes and the close listener
    // below still apply, so the chain goes on.
    if (auto* dialog = dynamic_cast<IStoryDialog*>(&popup)) {
        dialog->SetTitle(JourneymanTitle());
        dialog->HideImage();
        dialog->JourneymanIconSetActive(true);
        dialog->SetText("matchTutorialKey" + std::to_string(number));
    }
    gf::Preferences& prefs = Prefs();
    // These writes happen on opening, not on closing. Dialog 3 is stored as done once it appears,
    // so leaving the level with it on screen does not replay the tutorial. Dialogs 5, 6 and 7
    // remove kBlocksFree before their spotlight step begins.
    switch (number) {
        case 1:
        case 8: prefs.DeleteKey(kTimerRuns); break;
        case 3: Set(tutorialType, kDone); break;
        case 5:
            prefs.DeleteKey(kBlocksFree);
            Set(tutorialSecondType, kThirdLevelBegun);
            break;
        case 6:
        case 7: prefs.DeleteKey(kBlocksFree); break;
        default: break;
    }
    popup.onClose.AddListener(this, [this, number] { DialogClosed(number); });
    SkipTutorialButton::AddTo(popup);
}

void TutorialController::DialogClosed(int number) {
    // A dialog that closes after a skip must start no further step.
    if (m_skipped) {
        return;
    }
    gf::Preferences& prefs = Prefs();
    switch (number) {
        case 1: ShowTimer(); break;
        case 2: ShowMatch(BlockType::Block4); break;
        case 3: prefs.SetInt(kTimerRuns, 1); break;
        case 4: ShowMoves(); break;
        case 5: ShowGoals(); break;
        case 6: ShowStones(); break;
        case 7:
            ShowIce();
            Set(tutorialThirdType, kDone);
            break;
        case 8: ShowBoosters(); break;
        case 9:
            ShowBoosters();
            // The boosters key is written only as dialog 9 closes, so a level 4 left after dialog
            // 8 begins again with dialog 8.
            Set(TutorialsType::showBoosters, kDone);
            prefs.SetInt(kTimerRuns, 1);
            break;
        default: break;
    }
}

void TutorialController::ShowBlackOunt(bool active) {
    if (BlackoutController* blackout = blackoutController.Get()) {
        blackout->EnableDisable(active);
    }
}

void TutorialController::OnShowBlackOunt(bool active) {
    // The countdown is released whichever way the overlay is switched, unlike in ShowBlackOunt.
    Prefs().SetInt(kTimerRuns, 1);
    ShowBlackOunt(active);
}

void TutorialController::Spotlight(gf::Vec2 screen, float radius, bool closeOnTap) {
    BlackoutController* blackout = blackoutController.Get();
    if (blackout == nullptr || !blackout->image) {
        return;
    }
    blackout->closeOnTapOutside = closeOnTap;
    blackout->EnableDisable(true);
    // The hole is placed in the overlay's own coordinates, so a screen point has to be converted
    // first.
    blackout->SetTargetPosition(blackout->image->rectTransform().ScreenToLocalPoint(screen));
    blackout->ChangeRadius(radius);
}

void TutorialController::SpotlightOn(const gf::RectTransform* marker, float radius, bool closeOnTap) {
    if (marker == nullptr) {
        // A missing marker switches the overlay off instead of leaving the hole at the previous
        // target.
        ShowBlackOunt(false);
        return;
    }
    Spotlight(Centre(marker->ScreenRect()), radius, closeOnTap);
}

void TutorialController::Highlight(BlockType type) {
    ITutorialBoard* board = Board();
    if (board == nullptr) {
        return;
    }
    if (!board->HighlightBlockType(type)) {
        // Nothing to point at: a locked board would leave the player with no tap that works.
        Prefs().SetInt(kBlocksFree, 1);
        ShowBlackOunt(false);
        gf::Log::Warning("Tutorial: no " + std::string(ToString(type)) + " on the board; taps are free");
        return;
    }
    // The hole goes round the largest group of the type, the one the level was laid out to teach.
    const std::vector<gf::Vec2> group = board->HighlightedGroup();
    BlackoutController* blackout = blackoutController.Get();
    const gf::Camera* camera = gf::Camera::Main();
    if (blackout == nullptr || !blackout->image || camera == nullptr) {
        // The blocks are already highlighted by now; only the hole is left out.
        return;
    }
    blackout->EnableDisable(true);
    const gf::RectTransform& overlay = blackout->image->rectTransform();
    auto local = [&](gf::Vec2 world) { return overlay.ScreenToLocalPoint(camera->WorldToScreenPoint(world)); };
    gf::Vec2 sum{0.0f, 0.0f};
    std::vector<gf::Vec2> points;
    for (const gf::Vec2& piece : group) {
        points.push_back(local(piece));
        sum = sum + points.back();
    }
    const gf::Vec2 centre{sum.x / static_cast<float>(points.size()), sum.y / static_cast<float>(points.size())};
    const gf::Vec2 step = board->CellStep();
    const gf::Vec2 origin = group.front();
    // One column's width in overlay units, measured by projecting two points a step apart, so it
    // follows the camera and the canvas scale.
    const float cell = (local(origin + gf::Vec2{step.x, 0.0f}) - local(origin)).Length();
    float reach = 0.0f;
    for (const gf::Vec2& p : points) reach = std::max(reach, (p - centre).Length());
    blackout->closeOnTapOutside = false;
    blackout->SetTargetPosition(centre);
    // Reach runs to the centre of the farthest piece, and 0.8 of a cell covers the corner of a
    // square one (about 0.71). Three pieces in a row with cells of 100 give 100 + 80 = 180; a
    // single piece gives 80 and falls back to the default 150.
    blackout->ChangeRadius(std::max(blackOutRadius, reach + cell * 0.8f));
}

void TutorialController::ShowMatch(BlockType type) { Highlight(type); }
void TutorialController::ShowStones() { Highlight(BlockType::Block22); }
void TutorialController::ShowIce() { Highlight(BlockType::Block20); }

void TutorialController::ShowBoosters() {
    // The hole holds the whole bar, however many boosters the level offers.
    float radius = blackOutRadius + 75.0f;
    const gf::RectTransform* bar = boostersTarget.Get();
    BlackoutController* blackout = blackoutController.Get();
    if (bar != nullptr && blackout != nullptr && blackout->image) {
        const gf::Rect r = bar->ScreenRect();
        const gf::RectTransform& overlay = blackout->image->rectTransform();
        const gf::Vec2 corner = overlay.ScreenToLocalPoint({r.x, r.y});
        const gf::Vec2 centre = overlay.ScreenToLocalPoint(Centre(r));
        // Half the bar's diagonal plus a margin, but at least 225 by default. A bar of 600 by 120
        // overlay units gives about 306 + 30 = 336, while one of 200 by 100 stays at 225.
        radius = std::max(radius, (corner - centre).Length() + 30.0f);
    }
    SpotlightOn(bar, radius, true);
    // Taps are freed even when there is no bar to show, so the level stays playable.
    Prefs().SetInt(kBlocksFree, 1);
}

void TutorialController::ShowTimer() {
    // Both routines start together: the spotlight shows at once, the counter pulses after one
    // second, and dialog 2 replaces the spotlight after three.
    StartRoutine(TimerPulse());
    StartRoutine(TimerThenDialog());
}

void TutorialController::ShowMoves() { StartRoutine(MovesRoutine()); }

void TutorialController::ShowGoals() { StartRoutine(GoalsRoutine()); }

void TutorialController::PulseCounter() {
    if (ITutorialBoard* board = Board(); board != nullptr && timerTarget) board->PulseLimitCounter();
}

gf::Routine TutorialController::TimerPulse() {
    SpotlightOn(timerTarget.Get(), blackOutRadius - 50.0f, false);
    co_await gf::WaitSeconds(1.0f);
    PulseCounter();
}

gf::Routine TutorialController::TimerThenDialog() {
    co_await gf::WaitSeconds(3.0f);
    ShowBlackOunt(false);
    ShowDialoge(2);
}

gf::Routine TutorialController::MovesRoutine() {
    SpotlightOn(timerTarget.Get(), blackOutRadius - 50.0f, false);
    PulseCounter();
    co_await gf::WaitSeconds(1.0f);
    ShowBlackOunt(false);
    // Stored only when the routine runs to its end, so leaving or skipping during that second
    // leaves the step undone.
    Set(tutorialSecondType, kDone);
}

gf::Routine TutorialController::GoalsRoutine() {
    SpotlightOn(goalsTarger.Get(), blackOutRadius + 50.0f, false);
    co_await gf::WaitSeconds(2.0f);
    ShowBlackOunt(false);
    // Dialog 6 opens only after the goals have been lit for two seconds; its closing leads on to
    // the stones.
    ShowDialoge(6);
}

void TutorialController::OnSkipped() {
    // Nothing here resets the flag. It blocks new dialogs, while stopping the routines drops the
    // waits that would have opened one or written a key.
    m_skipped = true;
    StopAllRoutines();
    ShowBlackOunt(false);
}

}  // namespace glintfall
