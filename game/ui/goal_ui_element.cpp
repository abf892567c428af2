/*
 * Shows one goal of a level and counts it down from the collected totals in the game state. Fill
 * stores the goal and its target, and UpdateGoal works from both, so Fill has to come first. Once
 * the total reaches the target, UpdateGoal calls SetCompletedTick, which swaps the number for the
 * tick and sets off the effects. The kind of goal is found by dynamic_cast wherever it matters.
 */
#include "game/ui/goal_ui_element.h"

#include "core/ui/ui_particles.h"

#include "engine/core/game_object.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/board_sound.h"
#include "game/common/piece_animation.h"
#include "game/common/piece_effects.h"

namespace glintfall {

void GoalUiElement::Awake() {
    if (tickImage != nullptr) {
        tickImage->SetActive(false);
    }
}

std::string GoalUiElement::PicturePath(const Goal& goal, const Level& level) {
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(&goal)) {
        // A Collectable goal does not say which piece it means, so the level's collectableType
        // names the picture.
        if (block->blockType == BlockType::Collectable) {
            return "Game/" + std::string(ToString(level.collectableType));
        }
        return "Game/" + std::string(ToString(block->blockType));
    }
    if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(&goal)) {
        return "Game/" + std::string(ToString(blocker->blockerType));
    }
    // Other kinds of goal give an empty path, which Fill takes as having no picture.
    return {};
}

void GoalUiElement::Fill(std::shared_ptr<const Goal> goal, const Level& level) {
    currentGoal = std::move(goal);
    if (currentGoal == nullptr) {
        return;
    }
    const std::string path = PicturePath(*currentGoal, level);
    // A goal without a picture keeps the template's one.
    if (image != nullptr && !path.empty() && gf::AssetLocator::Resolve(path, gf::AssetLocator::kImageExtensions)) {
        image->SetSprite(gf::Sprite(path, {0.5f, 0.5f}, 100.0f));
    }
    // Reset first, so a goal that is neither a block nor a blocker goal ends with a target of 0.
    targetAmount = 0;
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(currentGoal.get())) {
        targetAmount = block->amount;
    } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(currentGoal.get())) {
        targetAmount = blocker->amount;
    }
    if (amountText != nullptr) {
        amountText->SetText(std::to_string(targetAmount));
    }
}

void GoalUiElement::UpdateGoal(const GameState& state) {
    // Equal amounts mean the goal is met or asks for nothing. Returning here keeps the tick and
    // sound from playing again on later updates.
    if (currentAmount == targetAmount) {
        return;
    }
    int collected = 0;
    if (const auto* block = dynamic_cast<const CollectBlockGoal*>(currentGoal.get())) {
        collected = state.Collected(block->blockType);
    } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(currentGoal.get())) {
        collected = state.Collected(blocker->blockerType);
    }
    // An unchanged total must not set off the number's animation again.
    if (collected == currentAmount) {
        return;
    }
    currentAmount = collected;
    if (currentAmount >= targetAmount) {
        // Capped so that 12 collected of 10 leaves 0 to go, not -2, and so that the equality check
        // at the top holds from now on.
        currentAmount = targetAmount;
        SetCompletedTick(true);
        PlayBoardSound("ReachedGoal");
    }
    if (amountText != nullptr) {
        amountText->SetText(std::to_string(targetAmount - currentAmount));
        // On the update that meets the goal, SetCompletedTick has already hidden the number, so
        // its trigger is skipped here.
        if (amountText->gameObject().ActiveInHierarchy()) {
            FireTrigger(amountText->gameObject(), "GoalAchieved");
        }
    }
}

void GoalUiElement::Bump() {
    if (image != nullptr) {
        FireTrigger(image->gameObject(), "GoalAchieved");
    }
}

bool GoalUiElement::Counts(BlockType type) const {
    // The cast of a null goal gives null, so an element without a goal counts nothing.
    const auto* block = dynamic_cast<const CollectBlockGoal*>(currentGoal.get());
    return block != nullptr && block->blockType == type;
}

bool GoalUiElement::Counts(BlockerType type) const {
    const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(currentGoal.get());
    return blocker != nullptr && blocker->blockerType == type;
}

// The number is hidden for either outcome: a met goal shows the tick, a missed one the cross where
// the element has one.
void GoalUiElement::SetCompletedTick(bool completed) {
    isCompleted = completed;
    if (amountText != nullptr) {
        amountText->gameObject().SetActive(false);
    }
    if (completed) {
        if (tickImage != nullptr) {
            tickImage->SetActive(true);
            FireTrigger(*tickImage, "GoalAchieved");
        }
        if (image != nullptr) {
            FireTrigger(image->gameObject(), "GoalAchieved");
        }
        if (shineParticles != nullptr) {
            PlayAllParticles(*shineParticles);
        }
        if (starParticles != nullptr) {
            PlayAllParticles(*starParticles);
            if (auto* burst = starParticles->GetComponent<UiParticles>()) {
                burst->Play();
            }
        }
    } else if (crossImage != nullptr) {
        crossImage->SetActive(true);
    }
}

}  // namespace glintfall
