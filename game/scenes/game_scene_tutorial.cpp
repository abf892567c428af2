// What the level tutorials ask of the board (ITutorialBoard).
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/block.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/moves_time_counter_animation.h"

namespace glintfall {

// True when the goals are met or the limit is used up, whichever comes first. Without rules there
// is no level to end, so the answer is false.
bool GameScene::LevelEndsThisMove() const {
    return m_rules != nullptr && (m_rules->AllGoalsComplete() || m_rules->CurrentLimit() <= 0);
}

bool GameScene::HighlightBlockType(BlockType type) {
    ShowBlockType(type);
    return tutorialBlock() != nullptr;
}

// Returns the world positions of the largest group among the hinted pieces. With groups of 2, 5
// and 5 the first 5 wins, because only a strictly larger one replaces it. If no group is found,
// the tutorial block alone is returned, so the result is empty only without a tutorial block.
std::vector<gf::Vec2> GameScene::HighlightedGroup() {
    if (tutorialBlock() == nullptr) return {};
    std::vector<TileEntity*> group;
    for (const gf::WeakRef<TileEntity>& hinted : suggestedMatchBlocks()) {
        std::vector<TileEntity*> other;
        GetMatches(hinted.Get(), other);
        if (other.size() > group.size()) group = std::move(other);
    }
    if (group.empty()) group.push_back(tutorialBlock());
    std::vector<gf::Vec2> points;
    for (TileEntity* piece : group) points.push_back(piece->transform().Position());
    return points;
}

// Gives the screen point the tutorial should press, or nothing while the board is busy, input is
// closed, or no block or camera is available. Callers must therefore be ready to ask again later.
std::optional<gf::Vec2> GameScene::TutorialTapPoint() {
    if (!HasLevel() || IsBusy() || !AcceptsInput() || tutorialBlock() == nullptr) return std::nullopt;
    const gf::Camera* camera = mainCamera() != nullptr ? mainCamera() : gf::Camera::Main();
    if (camera == nullptr) return std::nullopt;
    // A piece of the largest hinted group, the one the spotlight shows: a lone piece of the type
    // would not clear.
    std::vector<TileEntity*> group;
    for (const gf::WeakRef<TileEntity>& hinted : suggestedMatchBlocks()) {
        if (!hinted) continue;
        std::vector<TileEntity*> other;
        GetMatches(hinted.Get(), other);
        if (other.size() > group.size()) group = std::move(other);
    }
    // Ice holds its piece: the press goes to one that is free.
    const auto frozen = [this](TileEntity* piece) { return m_pieces->IceAt(CellOf(piece)) != nullptr; };
    // The tutorial block remains the target when the group is empty or every piece in it is under
    // ice.
    TileEntity* target = tutorialBlock();
    for (TileEntity* piece : group) {
        if (!frozen(piece)) {
            target = piece;
            break;
        }
    }
    return camera->WorldToScreenPoint(target->transform().Position());
}

gf::RectTransform* GameScene::LimitCounter() const {
    const GameUi* ui = gameUi();
    return ui != nullptr && ui->limitText != nullptr ? &ui->limitText->rectTransform() : nullptr;
}

gf::RectTransform* GameScene::GoalsPanel() const {
    const GameUi* ui = gameUi();
    return ui != nullptr && ui->goalUi != nullptr ? ui->goalUi->gameObject().GetComponent<gf::RectTransform>() : nullptr;
}

// The bar has no reference of its own here; it is found as the parent of the first booster button.
gf::RectTransform* GameScene::BoosterBar() const {
    IBoosterButton* button = m_boosters->BoosterButton(0);
    if (button == nullptr) return nullptr;
    gf::GameObject* bar = button->ButtonObject().Parent();
    return bar != nullptr ? bar->GetComponent<gf::RectTransform>() : nullptr;
}

// Does nothing if the counter or its animation component is absent.
void GameScene::PulseLimitCounter() {
    if (gf::RectTransform* counter = LimitCounter())
        if (auto* pulse = counter->gameObject().GetComponent<MovesTimeCounterAnimation>()) pulse->TutorialAnimation();
}

}  // namespace glintfall
