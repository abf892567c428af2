#pragma once

#include "core/template_references.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

class BaseScene;

// Base of every popup, on the root of its template. A popup opens through its scene's OpenPopup
// and closes through Close: the scene's stack entry goes at once, the "Close" animation plays for
// 0.5 s, then the object goes. Subclasses that override Awake or Start call the base first.
class Popup : public gf::Component, public IReferenceHolder {
public:
    gf::WeakRef<BaseScene> parentScene;
    gf::Event<> onOpen;
    gf::Event<> onClose;
    gf::WeakRef<gf::Animator> animator;

    // The only way a popup closes. A popup closes once: later calls (a second button pressed while
    // the close animation plays) do nothing, so they cannot pop another popup's entry.
    void Close();
    bool IsClosing() const { return m_closing; }

    // The fields the popup's template sets; a popup with such fields lists them.
    void ListReferences(References& /*refs*/) const override {}

    static constexpr float kCloseAnimationTime = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    virtual gf::Routine DestroyPopup();

private:
    bool m_closing = false;
};

}  // namespace glintfall
