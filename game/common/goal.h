/*
 * Win conditions for a level, each an object that compares the totals in GameState with its own
 * target. Goals hold only that target, not progress, so IsComplete can be asked repeatedly without
 * changing anything. The default constructors let a goal be created first and have its fields
 * filled through Reflect afterwards.
 */
#pragma once

#include <string>

#include "core/rules/board_enums.h"
#include "game/common/game_state.h"

namespace gf::json {
class Fields;
}

namespace glintfall {

// One condition of a level; all of them must hold to win.
class Goal {
public:
    virtual ~Goal() = default;
    virtual bool IsComplete(const GameState& state) const = 0;
    // The text form used in logs.
    virtual std::string ToString() const = 0;
    // Does nothing by default, so a goal without data of its own need not override it.
    virtual void Reflect(gf::json::Fields&) {}
};

class ReachScoreGoal : public Goal {
public:
    ReachScoreGoal() = default;
    explicit ReachScoreGoal(int target) : score(target) {}

    // Reaching the target exactly is enough: a score of 500 completes a target of 500.
    bool IsComplete(const GameState& state) const override { return state.score >= score; }
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    int score = 0;
};

// With blockType Collectable this is the level's collectable goal.
class CollectBlockGoal : public Goal {
public:
    CollectBlockGoal() = default;
    CollectBlockGoal(BlockType block, int count) : blockType(block), amount(count) {}

    // Going past the amount keeps the goal complete: 5 collected against 3 still holds.
    bool IsComplete(const GameState& state) const override { return state.Collected(blockType) >= amount; }
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    BlockType blockType = BlockType::Block1;
    int amount = 0;
};

class CollectBlockerGoal : public Goal {
public:
    CollectBlockerGoal() = default;
    CollectBlockerGoal(BlockerType blocker, int count) : blockerType(blocker), amount(count) {}

    bool IsComplete(const GameState& state) const override { return state.Collected(blockerType) >= amount; }
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    BlockerType blockerType = BlockerType::None;
    int amount = 0;
};

}  // namespace glintfall
