/*
 * Measures and places a row or column with one set of code by treating every size as "along" the
 * run or "across" it, and turning back to x and y at the end. Collect chooses the children for
 * both PreferredSize and Arrange, so the two agree on who takes part. Arrange totals the run
 * first, because the free space must be known before the first child is placed.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace gf {

void LayoutGroup::Collect(std::vector<RectTransform*>& out) const {
    out.clear();
    const GameObject& self = gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.Child(i);
        if (!child.ActiveSelf() || child.IsBeingDestroyed()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* e = child.GetComponent<LayoutElement>();
        if (e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    // Reversing after the filtering changes only the order of placement, not the order of the
    // children in the object.
    if (reverseArrangement) std::reverse(out.begin(), out.end());
}

Vec2 LayoutGroup::PreferredSizeOf(RectTransform& child) {
    Vec2 size = child.Size();
    const GameObject& o = child.gameObject();
    if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->Enabled()) {
        // Each axis is overridden on its own, and 0 counts as a real size; only negative values
        // keep the current one.
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

Vec2 LayoutGroup::PreferredSize() const {
    std::vector<RectTransform*> children;
    Collect(children);
    float along = 0.0f, across = 0.0f;
    for (RectTransform* c : children) {
        const Vec2 s = PreferredSizeOf(*c);
        along += m_vertical ? s.y : s.x;
        across = std::max(across, m_vertical ? s.x : s.y);
    }
    // Spacing lies between children only, so a single child or none adds nothing.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float padAlong = m_vertical ? padding.top + padding.bottom : padding.left + padding.right;
    const float padAcross = m_vertical ? padding.left + padding.right : padding.top + padding.bottom;
    return m_vertical ? Vec2{across + padAcross, along + padAlong} : Vec2{along + padAlong, across + padAcross};
}

void LayoutGroup::Arrange(const Rect& r) {
    Collect(m_children);
    const size_t n = m_children.size();
    if (n == 0) return;
    // Work in a frame measured from the top-left corner, x to the right, y downwards.
    const float innerW = r.w - padding.left - padding.right;
    const float innerH = r.h - padding.top - padding.bottom;
    const float availAlong = m_vertical ? innerH : innerW;
    const float availAcross = m_vertical ? innerW : innerH;
    const bool controlAlong = m_vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = m_vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = m_vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = m_vertical ? childForceExpandWidth : childForceExpandHeight;
    const float alignAlong = m_vertical ? VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);
    const float alignAcross = m_vertical ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);

    float total = spacing * static_cast<float>(n - 1);
    for (RectTransform* c : m_children) {
        const Vec2 s = controlAlong ? PreferredSizeOf(*c) : c->Size();
        total += m_vertical ? s.y : s.x;
    }
    // Children that overflow get no negative space: the run starts at the leading padding and
    // passes the far edge.
    const float extra = std::max(0.0f, availAlong - total);
    // Two children 100 wide, 10 apart, in 310 units leave 100 free, so each slot grows by 50 to
    // 150 and the slots start at 0 and 160.
    const float share = expandAlong ? extra / static_cast<float>(n) : 0.0f;
    float cursor = expandAlong ? 0.0f : extra * alignAlong;

    for (RectTransform* c : m_children) {
        const Vec2 preferred = PreferredSizeOf(*c);
        const Vec2 current = c->Size();
        float along = m_vertical ? (controlAlong ? preferred.y : current.y) : (controlAlong ? preferred.x : current.x);
        float slot = along + share;
        // A controlled child fills its slot; otherwise it keeps its size and is aligned within the
        // slot, so centring those 100-wide children puts them at 25 and 185.
        if (controlAlong) along = slot;
        float across = m_vertical ? (controlAcross ? preferred.x : current.x) : (controlAcross ? preferred.y : current.y);
        // Stretching across needs control of that axis as well; expansion alone leaves the size as
        // it is.
        if (controlAcross && expandAcross) across = availAcross;
        const float alongPos = cursor + (slot - along) * alignAlong;
        const float acrossPos = (availAcross - across) * alignAcross;
        cursor += slot + spacing;

        const float left = padding.left + (m_vertical ? acrossPos : alongPos);
        const float top = padding.top + (m_vertical ? alongPos : acrossPos);
        const float w = m_vertical ? across : along;
        const float h = m_vertical ? along : across;
        c->anchorMin = {0.0f, 1.0f};
        c->anchorMax = {0.0f, 1.0f};
        c->sizeDelta = {w, h};
        // The position is that of the pivot, and y is negated because anchored positions grow
        // upwards. A 100 x 40 child with a centred pivot at left 10, top 20 gets (60, -40).
        c->anchoredPosition = {left + c->pivot.x * w, -(top + (1.0f - c->pivot.y) * h)};
    }
}

}  // namespace gf
