#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace gf {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips isOn (within a ToggleGroup it turns the others off, and an on
// toggle stays on unless the group allows switching off); `graphic` (the check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    std::string TypeName() const override { return "Toggle"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = true;
    WeakRef<Graphic> m_graphic;
    WeakRef<ToggleGroup> m_group;
};

}  // namespace gf
