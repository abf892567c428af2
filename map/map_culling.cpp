#include "map/map_culling.h"

#include "engine/core/game_object.h"

namespace glintfall {

void MapCulling::LateUpdate() {
    gf::RectTransform* c = content.Get();
    if (!c) return;
    gf::RectTransform* v = viewport.Get();
    const float view = v && v->Size().y > 1.0f ? v->Size().y : 1280.0f;
    const float height = c->sizeDelta.y;
    // The content hangs from its top: anchored y is how far its top is above the view's top.
    const float top = height - c->anchoredPosition.y;  // view top, measured from the content bottom
    const float bottom = top - view;
    m_visible = 0;
    for (size_t i = 0; i < stretches.size(); ++i) {
        gf::GameObject* band = stretches[i].Get();
        if (!band) continue;
        const float low = static_cast<float>(i) * stretchHeight - margin;
        const float high = static_cast<float>(i + 1) * stretchHeight + margin;
        const bool shown = high >= bottom && low <= top;
        if (band->ActiveSelf() != shown) band->SetActive(shown);
        m_visible += shown ? 1 : 0;
    }
}

}  // namespace glintfall
