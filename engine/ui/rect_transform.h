#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_types.h"

namespace gf {

class Canvas;

// Places a user-interface object inside its parent's rectangle. Anchors are fractions of the parent
// rectangle (0,0 bottom-left .. 1,1 top-right); with both anchors at one point the size is sizeDelta,
// with anchors apart it is the anchored span plus sizeDelta. anchoredPosition moves the pivot from
// the anchors' reference point. The object's Transform then holds the pivot position in the parent's
// space, so its scale and rotation turn around the pivot; moving the Transform directly (a tween)
// moves anchoredPosition along. UI space has y up and is measured in canvas units.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};

    // Own space: the pivot is the origin (x, y is the bottom-left corner).
    gf::Rect LocalRect() const;
    // Where the rectangle sits in the parent's space, before this object's rotation and scale.
    gf::Rect Rect() const;
    Vec2 Size() const;
    // Bounding box on the logical screen (pixels, y down, x, y is the top-left corner).
    gf::Rect ScreenRect() const;
    Quad ScreenQuad() const;
    // Own space to logical screen pixels. `refresh` first applies the layout of this object and its
    // parents; the canvas passes, which have just laid everything out, skip that.
    Affine LocalToScreen(bool refresh = true) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocalPoint(Vec2 screen) const;

    // Shorthands.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent exactly.
    void Stretch();
    void SetSize(Vec2 size);  // keeps the anchors; the rectangle gets this size

    // Layout: writes the Transform's position from the fields, given the parent's own-space
    // rectangle, and returns this one's own-space rectangle. Called by the canvas before it draws.
    gf::Rect Apply(const gf::Rect& parentLocalRect);
    // The parent's own-space rectangle (the canvas for a top object).
    gf::Rect ParentRect() const;
    // Applies the layout of this object and of its parents, so the Transform is current.
    void Refresh();

    Canvas* canvas() const;
    std::string TypeName() const override { return "RectTransform"; }

private:
    friend class Canvas;
    gf::Rect ComputeLocalRect(const gf::Rect& parentLocalRect) const;
    Vec2 ComputePosition(const gf::Rect& parentLocalRect) const;

    Vec2 m_written{0.0f, 0.0f};
    Canvas* m_rootOf = nullptr;  // set when this is the canvas' own rectangle
};

// The RectTransform of an object, added when missing.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace gf
