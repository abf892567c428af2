/*
 * Combines the enabled groups from an object up to its root, stopping after one that ignores its
 * parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace gf {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        // Tested before ignoreParentGroups, so a group's own lock still counts.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        // Alphas of 0.5 and 0.4 give 0.2.
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

}  // namespace gf
