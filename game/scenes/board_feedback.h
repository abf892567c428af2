#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace gf {
class Camera;
class Canvas;
class GameObject;
}  // namespace gf

namespace glintfall {

class GoalUiElement;

// What makes a move feel good, beyond what it does: pieces that fly to their goal counter, a
// booster that forms from the group that made it, praise for big moves, a short freeze and a shake
// on big blasts. None of it changes the game; "reduce_motion" turns the shake and the freeze off.
class BoardFeedback : public gf::Component {
public:
    static constexpr const char* kReduceMotionKey = "reduce_motion";
    static bool ReduceMotion();

    // `canvas`: the one above the top bar, where flying pieces and callouts are drawn.
    void Wire(gf::Camera* camera, gf::Canvas* canvas);

    // A collected piece leaves `from` (world) for its counter, in a short arc with a trail;
    // the counter bumps when it lands.
    void FlyToGoal(const gf::Sprite& picture, gf::Vec2 from, GoalUiElement& goal, float delay);
    // A piece of a group that makes a booster slides into the tapped cell while it fades.
    void GatherInto(const gf::Sprite& picture, gf::Vec2 from, gf::Vec2 to, int sortingOrder);
    // Praise in the middle of the board ("GreatK", "SuperbK", "IncredibleK").
    void Callout(const std::string& key, gf::Vec2 atWorld);
    // A blast: strength 1 for a single booster, more for combos and chains.
    void Impact(float strength);
    // A lone tap: the piece shakes its head.
    void Wobble(gf::GameObject& piece);

    std::string TypeName() const override { return "BoardFeedback"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    gf::Vec2 WorldToCanvas(gf::Vec2 world) const;
    gf::Vec2 ScreenToCanvas(gf::Vec2 screen) const;

    gf::WeakRef<gf::Camera> camera;
    gf::WeakRef<gf::Canvas> canvas;
    float hitStopLeft = 0.0f;  // real seconds
    gf::TweenHandle shake;
    gf::Vec2 cameraRest{};
    bool shaking = false;
};

}  // namespace glintfall
