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

namespace glintfall {

void StartGamePopup::LoadLevelData(int levelNum) {
    numLevel = levelNum;
    if (gf::Text* text = levelText.Get()) text->SetText("  " + std::to_string(levelNum));

    const int stars = Prefs().GetInt("trueLevelStarskey" + std::to_string(levelNum), 0);
    const int lit = stars == 3 ? 3 : stars == 2 ? 2 : stars == 1 ? 1 : 0;
    gf::Image* images[] = {star1Image.Get(), star2Image.Get(), star3Image.Get()};
    for (int i = 0; i < lit; ++i)
        if (images[i]) images[i]->SetSprite(enabledStarSprite);

    gf::JsonReader reader;
    JsonLoad<Level> loaded = FileUtils::LoadJsonFile<Level>(reader, "Levels/" + std::to_string(levelNum));
    if (!loaded) {
        // The number and stars still show; the board reports the broken file when it is played.
        gf::Log::Error(loaded.error);
        m_level.reset();
        return;
    }
    m_level = std::move(*loaded);

    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : m_level->goals) {
        if (!goal) continue;
        if (const auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            scoreGoal = score;
            continue;
        }
        gf::GameObject* group = goalGroup.Get();
        if (!group || !goalTemplate) continue;
        gf::GameObject& element = gf::Instantiate(goalTemplate, group);
        if (auto* ui = element.GetComponent<GoalUiElement>()) ui->Fill(goal, *m_level);
    }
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
    gf::WeakRef<gf::GameObject> handRef = hand;
    Invoke(
        [handRef] {
            if (gf::GameObject* pointer = handRef.Get()) pointer->SetActive(true);
        },
        kHandDelay);
    PulseGoalImage();
}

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
    popups::SetLabelKey(dialogText.Get(), chosen);
    prefs.SetInt(chosen, 1);
}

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
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->lastSelectedLevel = numLevel;
    if (SceneTransition* transition = gameObject().GetComponent<SceneTransition>()) {
        transition->PerformTransition();
    } else {
        gf::Log::Error("StartGamePopup: no SceneTransition to start the level with");
    }
}

}  // namespace glintfall
