#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tutorial/rules/tutorials_type.h"

namespace glintfall {

class BlackoutController;
class ILevelMap;

// A tutorial overlay of the level map: the map darkens except for a hole round `positionButton`,
// and `ownButton`, the overlay's copy of that button, sits on it. Tapping the copy marks the step
// done and presses the real button. While a step shows, the map neither scrolls nor plays its
// decoration animations.
class TutorialBase : public gf::Component {
public:
    TutorialsType tutorialType = TutorialsType::firstOrder;
    gf::WeakRef<gf::ScrollRect> scrollRect;  // the map's scroll view when not set
    gf::WeakRef<gf::RectTransform> positionButton;
    gf::WeakRef<gf::RectTransform> ownButton;
    gf::WeakRef<TutorialBase> nextTutorial;
    gf::WeakRef<gf::Component> scene;  // the level map, found when the overlay starts
    gf::WeakRef<BlackoutController> blackout;
    // The overlay's word and pointing hand, placed beside the hole.
    gf::WeakRef<gf::RectTransform> bubble;
    gf::WeakRef<gf::RectTransform> hand;
    float holeMargin = 40.0f;  // canvas units round the button

    virtual void Check();
    void OnClick();

    bool IsShowing() const;
    bool IsDone() const;

    std::string TypeName() const override { return "TutorialBase"; }

protected:
    void Start() override;
    void LateUpdate() override;

    // Shows or hides the overlay and holds the map while it shows.
    void Show(bool show);
    ILevelMap* Map() const;

private:
    void Follow();
    // No overlay of this map shows now / showed since the map opened.
    static bool NoneShowing();
    static bool NoneShownThisVisit();

    bool m_showing = false;
    bool m_shownThisVisit = false;
};

// The same overlay under the name the map uses for its plain steps.
class Tutorial : public TutorialBase {
public:
    std::string TypeName() const override { return "Tutorial"; }
};

// An overlay that waits for an earlier step: until the key of `prevTutor` exists it hides and
// changes nothing else.
class TutorialStarwall : public TutorialBase {
public:
    TutorialsType prevTutor = TutorialsType::matchTutorial;

    void Check() override;

    std::string TypeName() const override { return "TutorialStarwall"; }
};

// Marks the object a step belongs to; no behaviour.
class MatchTutorial : public gf::Component {
public:
    TutorialsType tutorialType = TutorialsType::matchTutorial;

    std::string TypeName() const override { return "MatchTutorial"; }
};

}  // namespace glintfall
