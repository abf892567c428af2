/*
 * Builds the popup that introduces one level and starts it. LoadLevelData fills in the number,
 * stars and goals from the preferences and the level file, and Start then adds the tutorial
 * bubble, the delayed hand and the pulsing goal picture. The level number is shared state: the
 * bubble is chosen by it and the play button passes it to the manager, so LoadLevelData has to run
 * before either.
 */
#include "game/popups/start_game_popup.h"

#include "core/file_utils.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/scene_transition.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/util/log.h"
#include "game/common/level_json.h"
#include "core/ui/popup_helpers.h"
#include "game/ui/goal_ui_element.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "game/popups/level_popup_parts.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;
using namespace level_popup_parts;

// The middle star is larger and sits higher than its neighbours. One title box serves both the
// goals title and the score title, because a loaded level hides one of the two.
constexpr struct {
    Vec2 frame = kit::kFrameSize;
    float starX[3] = {-150, 0, 150};
    float starY[3] = {232, 256, 232};
    float starSide = 112, middleStarSide = 132;
    kit::Box goalsPanel{{0, 36}, {536, 268}};
    kit::Box goalIcon{{-190, 90}, {64, 64}};
    kit::Box goalsTitle{{20, 90}, {340, 56}};
    kit::Box scoreGoalAmount{{0, -10}, {400, 90}};
    int scoreGoalAmountFont = 64;
    kit::Box goalRow{{0, -24}, {500, 150}};
    kit::Box bubble{{0, -170}, {536, 124}};
    kit::Box playButton{{0, -304}, {320, 120}};
    kit::Box hand{{150, -350}, {110, 110}};
    float handTilt = 20;
    float handPulseFrom = 1.1f, handPulseTo = 0.9f;
} kLayout;

// Stars are created empty and the hand visible; LoadLevelData and Start change them afterwards.
void BuildStartGamePopup(gf::GameObject& root) {
    const auto& L = kLayout;
    gf::Text& title = kit::Frame(root, "LevelK", L.frame);
    StartGamePopup& popup = root.AddComponent<StartGamePopup>();
    // Sits on the popup's root object because OnPlayButtonPressed looks for the transition there.
    AddTransition(root, "GameScene");
    popup.levelText = &AddLevelTitle(root, title, L.frame);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    popup.enabledStarSprite = gf::Sprite("UI/Star");
    gf::WeakRef<gf::Image>* stars[] = {&popup.star1Image, &popup.star2Image, &popup.star3Image};
    for (int i = 0; i < 3; ++i) {
        const float side = i == 1 ? L.middleStarSide : L.starSide;
        *stars[i] = &ui::AddImage(root, "Star" + std::to_string(i + 1), "UI/StarEmpty", {L.starX[i], L.starY[i]},
                                  {side, side});
    }

    gf::Image& goals = kit::AddPanel(root, "GoalsPanel", L.goalsPanel.at, L.goalsPanel.size);
    gf::GameObject& panel = goals.gameObject();
    gf::Image& icon = ui::AddImage(panel, "GoalIcon", "UI/Magnifier", L.goalIcon.at, L.goalIcon.size);
    popup.goalImage = &icon;
    popup.goalText =
        &ui::AddLabel(panel, "GoalsTitle", "GoalsK", L.goalsTitle.at, L.goalsTitle.size, kit::kInk).gameObject();
    popup.scoreGoalTitleText =
        &ui::AddLabel(panel, "ScoreGoalTitle", "ScoreGoalK", L.goalsTitle.at, L.goalsTitle.size, kit::kInk)
             .gameObject();
    popup.scoreGoalAmountText =
        &ui::AddText(panel, "ScoreGoalAmount", "0", L.scoreGoalAmount.at, L.scoreGoalAmount.size,
                     {L.scoreGoalAmountFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    popup.goalGroup = &AddGoalRow(panel, L.goalRow.at, L.goalRow.size);
    popup.goalTemplate = PopupGoalElementTemplate();

    gf::Text* bubbleText = nullptr;
    popup.dialog = &AddBubble(root, L.bubble.at, L.bubble.size, bubbleText);
    popup.dialogText = bubbleText;

    kit::AddActionButton(root, "PlayButton", "UI/ButtonGreen", L.playButton.at, L.playButton.size, "PlayK", &popup,
                         [&popup] { popup.OnPlayButtonPressed(); });
    gf::Image& hand = ui::AddImage(root, "Hand", "UI/Hand", L.hand.at, L.hand.size);
    // With centred boxes the hand covers x from 95 to 205 and the play button reaches 160, so the
    // two overlap. Ignoring raycasts keeps the hand from catching taps meant for the button.
    hand.raycastTarget = false;
    hand.transform().SetLocalRotation(L.handTilt);
    gf::Animator& bob = hand.gameObject().AddComponent<gf::Animator>();
    bob.AddState("Pulse", gf::AnimClips::Pulse(L.handPulseFrom, L.handPulseTo), true);
    bob.SetDefaultState("Pulse");
    popup.hand = &hand.gameObject();
}

}  // namespace

gf::Prefab StartGamePopup::Template() { return gf::Prefab{"StartGamePopup", BuildStartGamePopup}; }

// Expects a freshly built popup: it lights stars without dimming others and adds goal rows without
// removing earlier ones.
void StartGamePopup::LoadLevelData(int levelNum) {
    numLevel = levelNum;
    if (gf::Text* text = levelText.Get()) text->SetText("  " + std::to_string(levelNum));

    const int stars = Prefs().GetInt("trueLevelStarskey" + std::to_string(levelNum), 0);
    // Stored values other than 1, 2 or 3 light nothing: 2 lights the first two stars, while 5 or
    // -1 gives 0. This keeps the loop below inside the three images.
    const int lit = stars == 3 ? 3 : stars == 2 ? 2 : stars == 1 ? 1 : 0;
    gf::Image* images[] = {star1Image.Get(), star2Image.Get(), star3Image.Get()};
    for (int i = 0; i < lit; ++i)
        if (images[i]) images[i]->SetSprite(enabledStarSprite);

    gf::JsonReader reader;
    JsonLoad<Level> loaded = FileUtils::LoadJsonFile<Level>(reader, "Levels/" + std::to_string(levelNum));
    if (!loaded) {
        // The number and stars still show; the board reports the broken file when it is played.
        gf::Log::Error(loaded.error);
        // Drops a level loaded earlier, so LoadedLevel does not return data that belongs to
        // another number.
        m_level.reset();
        return;
    }
    // Stored before the goals are read, so the rows are filled from the copy the popup keeps and
    // scoreGoal points into memory that outlives the loop.
    m_level = std::move(*loaded);

    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : m_level->goals) {
        if (!goal) continue;
        // A score goal gets no row of its own; it is shown as a title and an amount. If there are
        // several, the last one sets the amount.
        if (const auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            scoreGoal = score;
            continue;
        }
        gf::GameObject* group = goalGroup.Get();
        if (!group || !goalTemplate) continue;
        gf::GameObject& element = gf::Instantiate(goalTemplate, group);
        if (auto* ui = element.GetComponent<GoalUiElement>()) ui->Fill(goal, *m_level);
    }
    // The score layout and the ordinary goals title exclude each other. A level with a score goal
    // of 5000 hides the goals title and shows "5000"; one without it hides both score texts.
    if (scoreGoal) {
        if (gf::GameObject* text = goalText.Get()) text->SetActive(false);
        if (gf::Text* amount = scoreGoalAmountText.Get()) amount->SetText(std::to_string(scoreGoal->score));
    } else {
        if (gf::GameObject* title = scoreGoalTitleText.Get()) title->SetActive(false);
        if (gf::Text* amount = scoreGoalAmountText.Get()) amount->gameObject().SetActive(false);
    }
}

void StartGamePopup::Start() {
    Popup::Start();
    if (gf::GameObject* pointer = hand.Get()) pointer->SetActive(false);
    ShowTutorialBubble();
    // The hand appears after kHandDelay, two seconds. The callback keeps a weak reference, so it
    // does nothing if the hand is destroyed in the meantime.
    gf::WeakRef<gf::GameObject> handRef = hand;
    Invoke(
        [handRef] {
            if (gf::GameObject* pointer = handRef.Get()) pointer->SetActive(true);
        },
        kHandDelay);
    PulseGoalImage();
}

// Shows at most one bubble per opening, and none once the stored tutorial step has reached 2. The
// first text is not tied to a level and goes ahead of the others: if its key is missing when level
// 2 opens, that text is shown, and the level 2 text waits for a later opening of that level.
void StartGamePopup::ShowTutorialBubble() {
    gf::Preferences& prefs = Prefs();
    std::string chosen;
    if (prefs.GetInt("tutorialKeyfirstOrderPart", 0) < 2) {
        if (!prefs.HasKey(dialogeTextKey)) {
            chosen = dialogeTextKey;
        } else if (!prefs.HasKey(dialogeTextSKey) && numLevel == 2) {
            chosen = dialogeTextSKey;
        } else if (!prefs.HasKey(dialogeTextTKey) && numLevel == 3) {
            chosen = dialogeTextTKey;
        }
    }
    gf::GameObject* bubble = dialog.Get();
    if (chosen.empty()) {
        if (bubble) bubble->SetActive(false);
        return;
    }
    if (bubble) bubble->SetActive(true);
    // The same string is both the label key for the text and the preference key that marks it as
    // shown, so renaming it would bring the bubble back.
    popups::SetLabelKey(dialogText.Get(), chosen);
    prefs.SetInt(chosen, 1);
}

// Fades the picture to 0.3 in 0.4 s, waits 0.1 s and returns to full in 0.6 s, which makes 1.1 s a
// pass. Every pass ends opaque, so the picture is not left faded.
void StartGamePopup::PulseGoalImage() {
    gf::Image* image = goalImage.Get();
    if (!image) return;
    image->color = gf::Color::White();
    gf::Sequence::Create(image)
        .Append(gf::DoFade(*image, 0.3f, 0.4f).SetEase(gf::Ease::InQuad))
        .AppendInterval(0.1f)
        .Append(gf::DoFade(*image, 1.0f, 0.6f).SetEase(gf::Ease::InQuad))
        .SetLoops(2);
}

void StartGamePopup::OnPlayButtonPressed() {
    // The choice is recorded before the scene change begins. Without a manager the transition
    // still goes ahead.
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->lastSelectedLevel = numLevel;
    if (SceneTransition* transition = gameObject().GetComponent<SceneTransition>()) {
        transition->PerformTransition();
    } else {
        gf::Log::Error("StartGamePopup: no SceneTransition to start the level with");
    }
}

}  // namespace glintfall
