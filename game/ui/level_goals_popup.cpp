/*
 * Builds the popup that shows a level's goals before play, fills it from a `Level`, and starts the
 * board when it closes. The builder creates the hierarchy and stores weak references to the parts
 * that change, and `SetGoals` then fills those parts and picks one of two arrangements. `Start`
 * hooks the close event and begins a timed routine that closes the popup. `StartBoard` runs from
 * that event and lets `StartGame` be called at most once per popup.
 */
#include "game/ui/level_goals_popup.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include "game/scenes/game_scene.h"
#include "game/ui/board_ui_templates.h"
#include "game/ui/game_ui.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/popup_back_key.h"
#include "engine/ui/horizontal_layout_group.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

// Shared by the builder, which uses the single-goal values, and `SetGoals`, which switches between
// those and the `both` values. A change here therefore affects both.
constexpr struct {
    gf::Vec2 frame{600, 560};
    gf::Color ink = gf::Color::Hex(0x3b2014);
    kit::Box headline{{0, 110}, {520, 60}};
    kit::Box headlineText{{0, 0}, {520, 60}};
    int headlineFont = 34;
    kit::Box scoreAmount{{0, -120}, {420, 110}};
    int scoreAmountFont = 84;
    kit::Box goalGroup{{0, -80}, {540, 180}};
    float goalSpacing = 24;
    // With a score and pieces both, the score moves up and the pieces sit under it.
    float bothHeadlineY = 150;
    // Relative to the score headline, not the popup root. With both kinds of goal the amount sits
    // at 150 - 78 = 72, against 110 - 120 = -10 for a score alone, so it rises by 82 while the
    // headline rises by only 40.
    kit::Box bothScoreAmount{{0, -78}, {420, 84}};
    int bothScoreAmountFont = 64;
    float bothGoalGroupY = -118;
} kLayout;

void BuildLevelGoalsPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    const ui::TextStyle inkStyle{L.headlineFont, L.ink, gf::TextAnchor::MiddleCenter, true};
    auto& popup = root.AddComponent<LevelGoalsPopup>();
    root.AddComponent<PopupBackKey>();  // Esc closes it early: the level starts
    ui::MakePopupFrame(root, "GoalsK", L.frame);
    gf::GameObject& headline = root.CreateChild("GoalHeadline");
    // Both headlines get the same spot, since `SetGoals` leaves only one of them active.
    ui::Place(headline, L.headline.at, L.headline.size);
    ui::AddLabel(headline, "Text", "CollectGoalK", L.headlineText.at, L.headlineText.size, inkStyle);
    popup.goalHeadline = &headline;
    gf::GameObject& scoreHeadline = root.CreateChild("ScoreGoalHeadline");
    ui::Place(scoreHeadline, L.headline.at, L.headline.size);
    ui::AddLabel(scoreHeadline, "Text", "ScoreGoalK", L.headlineText.at, L.headlineText.size, inkStyle);
    // A child of the score headline, so it is hidden and moved together with it. The "0" stands
    // until `SetGoals` writes the score to reach.
    popup.scoreGoalAmountText = &ui::AddText(scoreHeadline, "Amount", "0", L.scoreAmount.at, L.scoreAmount.size,
                                             {L.scoreAmountFont, L.ink, gf::TextAnchor::MiddleCenter, true});
    popup.scoreGoalHeadline = &scoreHeadline;
    gf::GameObject& group = root.CreateChild("GoalGroup");
    ui::Place(group, L.goalGroup.at, L.goalGroup.size);
    auto& layout = group.AddComponent<gf::HorizontalLayoutGroup>();
    layout.spacing = L.goalSpacing;
    layout.childAlignment = gf::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    popup.goalGroup = &group;
    popup.goalTemplate = board_ui::GoalElementTemplate(true);
}

}  // namespace

gf::Prefab LevelGoalsPopup::Template() { return gf::Prefab{"LevelGoalsPopup", BuildLevelGoalsPopup}; }

void LevelGoalsPopup::SetGoals(const Level& level) {
    gf::GameObject* group = goalGroup.Get();
    if (group == nullptr) {
        return;
    }
    gf::GameObject* scoreHeadline = scoreGoalHeadline.Get();
    gf::Text* scoreAmount = scoreGoalAmountText.Get();
    // Must run before `both` is worked out: it switches the score headline on or off, and that
    // state is read below.
    BuildGoalElements(level, goalTemplate, *group, goalHeadline.Get(), scoreHeadline, scoreAmount);
    // A score to reach and pieces to collect: the score moves up under its headline and the pieces
    // sit below it, so neither covers the other.
    int collectGoals = 0;
    for (const auto& goal : level.goals) {
        collectGoals += dynamic_cast<const ReachScoreGoal*>(goal.get()) == nullptr ? 1 : 0;
    }
    const auto& L = kLayout;
    const bool both = scoreHeadline != nullptr && scoreHeadline->ActiveSelf() && collectGoals > 0;
    // Position and size are written in either case, so a second call with another kind of level
    // also restores the single-goal arrangement.
    if (scoreHeadline != nullptr) {
        gf::EnsureRectTransform(*scoreHeadline).anchoredPosition = {0, both ? L.bothHeadlineY : L.headline.at.y};
    }
    if (scoreAmount != nullptr) {
        const kit::Box& box = both ? L.bothScoreAmount : L.scoreAmount;
        gf::RectTransform& amount = gf::EnsureRectTransform(scoreAmount->gameObject());
        amount.anchoredPosition = box.at;
        amount.sizeDelta = box.size;
        scoreAmount->maxSize = both ? L.bothScoreAmountFont : L.scoreAmountFont;
        scoreAmount->fontSize = scoreAmount->maxSize;
    }
    gf::EnsureRectTransform(*group).anchoredPosition = {0, both ? L.bothGoalGroupY : L.goalGroup.at.y};
}

void LevelGoalsPopup::Start() {
    Popup::Start();
    // Play starts however the popup goes, also when something else closes it early (the settings
    // button closes the top popup); otherwise the board would wait for ever.
    onClose.AddListener(this, [this] { StartBoard(); });
    StartRoutine(CloseAfterShowing());
}

gf::Routine LevelGoalsPopup::CloseAfterShowing() {
    co_await gf::WaitSeconds(kShowTime);
    Close();
}

void LevelGoalsPopup::StartBoard() {
    if (boardStarted) {
        return;
    }
    // Set before `StartGame`, so a close event raised during that call returns at the check above.
    boardStarted = true;
    // The cast gives null when the parent scene is gone or is not a `GameScene`; the popup then
    // closes without starting anything.
    if (auto* board = dynamic_cast<GameScene*>(parentScene.Get())) {
        board->StartGame();
    }
}

}  // namespace glintfall
