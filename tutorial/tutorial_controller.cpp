#include "tutorial/tutorial_controller.h"

#include <algorithm>

#include "core/popup.h"
#include "core/prefs.h"
#include "core/story_dialog.h"
#include "tutorial/journeyman_title.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "game/common/block.h"
#include "game/scenes/booster_button_slot.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/moves_time_counter_animation.h"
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
        return;
    }
    m_skipListener = SkipTutorialButton::onSkipped.AddListener(this, [this] { OnSkipped(); });
}

void TutorialController::OnDestroy() {
    if (m_skipListener != 0) {
        SkipTutorialButton::onSkipped.RemoveListener(m_skipListener);
        m_skipListener = 0;
    }
    if (GameScene* board = scene.Get(); board != nullptr && board->Tutorial() == this) {
        board->SetTutorial(nullptr);
    }
}

TutorialController& TutorialController::Attach(GameScene& board) {
    // Above the bars, under the popups (the board's popup canvas sorts at 10).
    gf::GameObject& canvasObject = ui::CreateCanvas("TutorialCanvas");
    if (auto* canvas = canvasObject.GetComponent<gf::Canvas>()) {
        canvas->sortOrder = 5;
    }
    BlackoutController& blackout = BlackoutController::Build(canvasObject);

    auto& controller = board.gameObject().AddComponent<TutorialController>();
    controller.scene = &board;
    controller.blackoutController = &blackout;
    if (GameUi* gameUi = board.gameUi()) {
        if (gameUi->limitText != nullptr) controller.timerTarget = &gameUi->limitText->rectTransform();
        if (gameUi->goalUi != nullptr) {
            controller.goalsTarger = gameUi->goalUi->gameObject().GetComponent<gf::RectTransform>();
        }
    }
    if (board.Boosters().BoosterButton(0) != nullptr) {
        gf::GameObject* bar = board.Boosters().BoosterButton(0)->ButtonObject().Parent();
        if (bar != nullptr) controller.boostersTarget = bar->GetComponent<gf::RectTransform>();
    }
    return controller;
}

bool TutorialController::Has(TutorialsType type) const { return Prefs().HasKey(TutorialKey(type)); }

void TutorialController::Set(TutorialsType type, int value) { Prefs().SetInt(TutorialKey(type), value); }

bool TutorialController::IsCompleted() const { return Has(tutorialType); }
bool TutorialController::IsCompletedSecond() const { return Has(tutorialSecondType); }
bool TutorialController::IsCompletedThird() const { return Has(tutorialThirdType); }
bool TutorialController::IsCompletedBoosters() const { return Has(TutorialsType::showBoosters); }

int TutorialController::LevelId() const {
    const GameScene* board = scene.Get();
    return board != nullptr ? board->level().id : 0;
}

void TutorialController::OnLevelStart(GameScene& /*board*/, gf::GameObject& goalsPopup) {
    ShowBlackOunt(false);
    const int level = LevelId();
    int dialog = 0;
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

void TutorialController::OnGroupCleared(GameScene& /*board*/) { ShowBlackOunt(false); }

void TutorialController::OnTapFollowUp(GameScene& /*board*/) {
    if (m_skipped) {
        return;
    }
    if (Prefs().GetInt(TutorialKey(tutorialSecondType), 0) >= 2 && !IsCompletedThird()) {
        ShowDialoge(7);
    } else if (LevelId() == 4 && !IsCompletedBoosters()) {
        ShowDialoge(9);
    }
}

void TutorialController::OnCollectablesChecked(GameScene& board) {
    if (m_skipped || IsCompleted() || !Prefs().HasKey(kBlocksFree) || m_dialog3Shown) {
        return;
    }
    m_dialog3Shown = true;
    const BoardRules* rules = board.Rules();
    if (rules != nullptr && (rules->AllGoalsComplete() || rules->CurrentLimit() <= 0)) {
        // The level ends with this move and its popup would cover the dialog: the step is done.
        Set(tutorialType, kDone);
        Prefs().SetInt(kTimerRuns, 1);
        return;
    }
    ShowDialoge(3);
}

void TutorialController::ShowDialoge(int number) {
    GameScene* board = scene.Get();
    if (m_skipped || board == nullptr || number < 1 || number > 9) {
        return;
    }
    board->OpenPopup<Popup>(IStoryDialog::kPath, [this, number](Popup& popup) { DialogOpened(number, popup); });
}

void TutorialController::DialogOpened(int number, Popup& popup) {
    m_lastDialog = number;
    if (auto* dialog = dynamic_cast<IStoryDialog*>(&popup)) {
        dialog->SetTitle(JourneymanTitle());
        dialog->HideImage();
        dialog->JourneymanIconSetActive(true);
        dialog->SetText("matchTutorialKey" + std::to_string(number));
    }
    gf::Preferences& prefs = Prefs();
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
    blackout->SetTargetPosition(blackout->image->rectTransform().ScreenToLocalPoint(screen));
    blackout->ChangeRadius(radius);
}

void TutorialController::SpotlightOn(const gf::RectTransform* marker, float radius, bool closeOnTap) {
    if (marker == nullptr) {
        ShowBlackOunt(false);
        return;
    }
    Spotlight(Centre(marker->ScreenRect()), radius, closeOnTap);
}

void TutorialController::Highlight(BlockType type) {
    GameScene* board = scene.Get();
    if (board == nullptr) {
        return;
    }
    board->ShowBlockType(type);
    if (board->tutorialBlock() == nullptr) {
        // Nothing to point at: a locked board would leave the player with no tap that works.
        Prefs().SetInt(kBlocksFree, 1);
        ShowBlackOunt(false);
        gf::Log::Warning("Tutorial: no " + std::string(ToString(type)) + " on the board; taps are free");
        return;
    }
    // The hole goes round the largest group of the type, the one the level was laid out to teach.
    std::vector<TileEntity*> group;
    for (const gf::WeakRef<TileEntity>& hinted : board->suggestedMatchBlocks()) {
        std::vector<TileEntity*> other;
        board->GetMatches(hinted.Get(), other);
        if (other.size() > group.size()) group = std::move(other);
    }
    if (group.empty()) group.push_back(board->tutorialBlock());
    BlackoutController* blackout = blackoutController.Get();
    const gf::Camera* camera = gf::Camera::Main();
    if (blackout == nullptr || !blackout->image || camera == nullptr) {
        return;
    }
    blackout->EnableDisable(true);
    const gf::RectTransform& overlay = blackout->image->rectTransform();
    auto local = [&](gf::Vec2 world) { return overlay.ScreenToLocalPoint(camera->WorldToScreenPoint(world)); };
    gf::Vec2 sum{0.0f, 0.0f};
    std::vector<gf::Vec2> points;
    for (TileEntity* piece : group) {
        points.push_back(local(piece->transform().Position()));
        sum = sum + points.back();
    }
    const gf::Vec2 centre{sum.x / static_cast<float>(points.size()), sum.y / static_cast<float>(points.size())};
    const gf::Vec2 step = board->CellStep();
    const gf::Vec2 origin = group.front()->transform().Position();
    const float cell = (local(origin + gf::Vec2{step.x, 0.0f}) - local(origin)).Length();
    float reach = 0.0f;
    for (const gf::Vec2& p : points) reach = std::max(reach, (p - centre).Length());
    blackout->closeOnTapOutside = false;
    blackout->SetTargetPosition(centre);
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
        radius = std::max(radius, (corner - centre).Length() + 30.0f);
    }
    SpotlightOn(bar, radius, true);
    Prefs().SetInt(kBlocksFree, 1);
}

void TutorialController::ShowTimer() {
    StartRoutine(TimerPulse());
    StartRoutine(TimerThenDialog());
}

void TutorialController::ShowMoves() { StartRoutine(MovesRoutine()); }

void TutorialController::ShowGoals() { StartRoutine(GoalsRoutine()); }

namespace {

void PulseCounter(const gf::RectTransform* marker) {
    if (marker == nullptr) return;
    if (auto* pulse = marker->gameObject().GetComponent<MovesTimeCounterAnimation>()) {
        pulse->TutorialAnimation();
    }
}

}  // namespace

gf::Routine TutorialController::TimerPulse() {
    SpotlightOn(timerTarget.Get(), blackOutRadius - 50.0f, false);
    co_await gf::WaitSeconds(1.0f);
    PulseCounter(timerTarget.Get());
}

gf::Routine TutorialController::TimerThenDialog() {
    co_await gf::WaitSeconds(3.0f);
    ShowBlackOunt(false);
    ShowDialoge(2);
}

gf::Routine TutorialController::MovesRoutine() {
    SpotlightOn(timerTarget.Get(), blackOutRadius - 50.0f, false);
    PulseCounter(timerTarget.Get());
    co_await gf::WaitSeconds(1.0f);
    ShowBlackOunt(false);
    Set(tutorialSecondType, kDone);
}

gf::Routine TutorialController::GoalsRoutine() {
    SpotlightOn(goalsTarger.Get(), blackOutRadius + 50.0f, false);
    co_await gf::WaitSeconds(2.0f);
    ShowBlackOunt(false);
    ShowDialoge(6);
}

void TutorialController::OnSkipped() {
    m_skipped = true;
    StopAllRoutines();
    ShowBlackOunt(false);
}

}  // namespace glintfall
