/*
 * Slides the map's bottom bar in or out and turns its arrow alongside. ChangeState flips `open`
 * and picks the direction; Open and Close only start the movement and leave `open` as it is.
 */
#include "map/bottom_bar_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"

namespace glintfall {

void BottomBarController::ChangeState() {
    const bool wasOpen = open;
    open = !open;
    if (wasOpen)
        Close();
    else
        Open();
    // From now on only the tweens move the bar.
    if (gf::Animator* a = animator.Get()) a->SetEnabled(false);
}

void BottomBarController::Open() { MoveTo(posOpenY, 0.0f); }

void BottomBarController::Close() { MoveTo(posCloseY, 180.0f); }

void BottomBarController::MoveTo(float y, float arrowDegrees) {
    // Ends a slide still running, so two sequences never pull the bar different ways.
    anim.Kill();
    gf::RectTransform* rect = bar.Get();
    if (!rect) return;
    anim = gf::Sequence::Create(this);
    anim.Append(gf::DoAnchorPosY(*rect, y, duration));
    if (gf::RectTransform* arrow = dropdownArrow.Get())
        anim.Join(gf::DoLocalRotate(arrow->gameObject().transform(), arrowDegrees, duration));
}

}  // namespace glintfall
