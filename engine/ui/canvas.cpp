/*
 * Ties a canvas to its root rectangle and fits it to the screen. The scale factor drives both Size
 * and the transform set in ApplyRoot.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace gf {

void Canvas::Awake() {
    m_rect = &EnsureRectTransform(gameObject());
    m_rect->m_rootOf = this;
    m_rect->pivot = {0.5f, 0.5f};
}

void Canvas::OnDestroy() {
    // Another canvas may have claimed the rectangle since, and its link must stay.
    if (m_rect && m_rect->m_rootOf == this) m_rect->m_rootOf = nullptr;
}

RectTransform& Canvas::rectTransform() const {
    // Lets callers ask for the rectangle before Awake has run.
    if (!m_rect) const_cast<Canvas*>(this)->Awake();
    return *m_rect;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    const float s = scaler && scaler->Enabled() ? scaler->ComputeScale(Screen::Size()) : scaleFactor;
    // The floor keeps the division in Size away from zero.
    return s > 1e-4f ? s : 1e-4f;
}

Vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

void Canvas::ApplyRoot() {
    rectTransform();
    const float s = ScaleFactor();
    Transform& t = transform();
    // The canvas centre sits in the screen centre; UI space (y up) maps onto screen pixels.
    t.SetLocalPosition(Screen::Size() * 0.5f);
    t.SetLocalRotation(0.0f);
    t.SetLocalScale({s, s});
}

}  // namespace gf
