/*
 * Shows a map tutorial step until its preference key exists. Start finds the map and its scroll
 * view, then Check decides whether to show; while the step shows, LateUpdate holds the scroll and
 * Follow measures the real button again to move the copy, hole, word and hand. A tap on the copy
 * stores the key, hides the overlay, hands over to the next one and presses the real button.
 * Overlays learn about each other by scanning the world for their `m_showing` and
 * `m_shownThisVisit` flags.
 */
#include "tutorial/tutorial_base.h"

#include <algorithm>
#include <cmath>

#include "core/animated_button.h"
#include "core/level_map.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tutorial/blackout_controller.h"

namespace glintfall {

void TutorialBase::Start() {
    if (!scene) {
        if (ILevelMap* map = gf::TheWorld().FindObjectOfType<ILevelMap>(true)) {
            scene = dynamic_cast<gf::Component*>(map);
        }
    }
    if (!scrollRect) {
        if (ILevelMap* map = Map()) scrollRect = map->MapScroll();
    }
    Follow();
    Check();
}

ILevelMap* TutorialBase::Map() const { return dynamic_cast<ILevelMap*>(scene.Get()); }

bool TutorialBase::IsDone() const { return Prefs().HasKey(TutorialKey(tutorialType)); }

// The flag alone is not enough: an overlay under an inactive parent keeps it set while nothing is
// visible.
bool TutorialBase::IsShowing() const { return m_showing && gameObject().ActiveInHierarchy(); }

bool TutorialBase::NoneShowing() {
    for (TutorialBase* overlay : gf::TheWorld().FindObjectsOfType<TutorialBase>(true)) {
        if (overlay->IsShowing()) return false;
    }
    return true;
}

bool TutorialBase::NoneShownThisVisit() {
    for (TutorialBase* overlay : gf::TheWorld().FindObjectsOfType<TutorialBase>(true)) {
        if (overlay->m_shownThisVisit) return false;
    }
    return true;
}

void TutorialBase::Check() {
    const bool done = IsDone();
    // Comes before the NoneShowing test below, which would otherwise count this overlay itself.
    Show(!done);
    if (!done) {
        if (ILevelMap* map = Map()) map->ShowObjs(false);
        return;
    }
    // Another overlay may hold the map still; a step that was done must not let it go.
    if (gf::ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && NoneShowing()) scroll->vertical = true;
    // `m_shownThisVisit` is set but never cleared, so one shown step keeps this branch from
    // bringing the decoration back.
    if (ILevelMap* map = Map(); map != nullptr && NoneShownThisVisit()) map->ShowObjs(true);
}

void TutorialBase::Show(bool show) {
    m_showing = show;
    if (show) {
        m_shownThisVisit = true;
        gameObject().SetActive(true);
        if (BlackoutController* dark = blackout.Get()) dark->EnableDisable(true);
        if (gf::ScrollRect* scroll = scrollRect.Get()) {
            scroll->vertical = false;
            scroll->StopMovement();
        }
        Follow();
    } else {
        gameObject().SetActive(false);
    }
}

void TutorialBase::OnClick() {
    // Show(false) clears the flag, so a second tap cannot press the real button twice.
    if (!m_showing) return;
    Prefs().SetInt(TutorialKey(tutorialType), tutorial_keys::kDone);
    // Released before the next overlay's Check, which may hold the map again; the other order
    // would undo that hold.
    if (gf::ScrollRect* scroll = scrollRect.Get()) scroll->vertical = true;
    Show(false);
    // The decoration stays hidden until the map opens again.
    if (TutorialBase* next = nextTutorial.Get()) {
        next->gameObject().SetActive(true);
        next->Check();
    }
    // The copy stands for the button: the tap goes on to it.
    if (gf::RectTransform* real = positionButton.Get()) {
        if (auto* button = real->gameObject().GetComponent<AnimatedButton>()) button->Click();
    }
}

void TutorialBase::LateUpdate() {
    if (!m_showing) return;
    // The map may still be settling (its first scroll, the elastic edge): hold it and follow.
    if (gf::ScrollRect* scroll = scrollRect.Get()) scroll->vertical = false;
    Follow();
}

void TutorialBase::Follow() {
    const gf::RectTransform* target = positionButton.Get();
    const gf::RectTransform* own = gameObject().GetComponent<gf::RectTransform>();
    if (target == nullptr || own == nullptr) return;
    const gf::Rect screen = target->ScreenRect();
    const gf::Vec2 lo = own->ScreenToLocalPoint({screen.x, screen.y});
    const gf::Vec2 hi = own->ScreenToLocalPoint({screen.x + screen.w, screen.y + screen.h});
    const gf::Vec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    // Either axis may flip between screen and local space, hence fabs. Corners (-50, 40) and (50,
    // -40) give centre (0, 0) and size 100 by 80.
    const gf::Vec2 size{std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    if (gf::RectTransform* copy = ownButton.Get()) {
        copy->anchoredPosition = centre;
        copy->sizeDelta = size;
    }
    // For a 100 by 80 button and a margin of 40 the radius is 50 + 40 = 90.
    const float radius = std::max(size.x, size.y) * 0.5f + holeMargin;
    if (BlackoutController* dark = blackout.Get()) {
        dark->SetTargetPosition(centre);
        dark->ChangeRadius(radius);
    }
    // The word goes on the roomier side of the hole, the hand at its lower right.
    const gf::Vec2 area = own->Size();
    if (gf::RectTransform* word = bubble.Get()) {
        const float half = word->sizeDelta.y * 0.5f;
        // Leaves 30 units between hole and word. With radius 90 and a word 200 high the gap is 90
        // + 30 + 100 = 220, so a button at y = -300 puts the word at -80.
        const float gap = radius + 30.0f + half;
        float y = centre.y < 0.0f ? centre.y + gap : centre.y - gap;
        const float limit = area.y * 0.5f - half - 170.0f;  // clear of the map's bars
        // std::clamp needs ordered bounds, so an overlay too low for a positive limit leaves the
        // word unclamped.
        if (limit > 0.0f) y = std::clamp(y, -limit, limit);
        // Leaning towards the hole keeps the map's side buttons clear.
        const float room = std::max(0.0f, (area.x - word->sizeDelta.x) * 0.5f - 20.0f);
        word->anchoredPosition = {std::clamp(centre.x * 0.5f, -room, room), y};
    }
    if (gf::RectTransform* pointer = hand.Get()) {
        pointer->anchoredPosition = {centre.x + radius * 0.55f, centre.y - radius * 0.55f};
    }
}

void TutorialStarwall::Check() {
    if (Prefs().HasKey(TutorialKey(prevTutor))) {
        TutorialBase::Check();
        return;
    }
    // Hides directly, because the base Check could release the scroll and the decoration.
    Show(false);
}

}  // namespace glintfall
