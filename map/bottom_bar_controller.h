#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

// The map's bottom bar, folded away or out by its arrow.
class BottomBarController : public gf::Component {
public:
    gf::WeakRef<gf::RectTransform> bar;
    gf::WeakRef<gf::RectTransform> dropdownArrow;
    gf::WeakRef<gf::Animator> animator;
    float posOpenY = 0.0f;
    float posCloseY = -150.0f;
    float duration = 0.3f;
    gf::Sequence anim;
    bool open = true;

    void ChangeState();
    void Open();
    void Close();

private:
    void MoveTo(float y, float arrowDegrees);
};

}  // namespace glintfall
