/*
 * Keeps a toggle's on/off state, the graphic that shows it and the group that makes it exclusive
 * in step. Set is the one place that writes the state, and it stores the value before telling the
 * group, so this toggle already counts as on while TurnedOn switches the others off. Those nested
 * calls come back through Set, so the others send their change events before this toggle sends its
 * own.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace gf {

void Toggle::Start() {
    if (ToggleGroup* g = m_group.Get(); g && m_isOn) g->TurnedOn(*this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.Get()) g->Unregister(*this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Unregister(*this);
    m_group = group;
    if (group) {
        group->Register(*this);
        // A toggle is on from construction, so one that joins switches off those already there:
        // three fresh toggles added in turn leave the third on.
        if (m_isOn) group->TurnedOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = m_group.Get();
    // The last toggle of a group that must keep one on stays on.
    if (!on && m_isOn && g && !g->allowSwitchOff && IsActiveAndEnabled() && g->ActiveToggle() == this) return;
    if (m_isOn == on) return;
    m_isOn = on;
    if (on && g) g->TurnedOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    // The first match in registration order wins; toggles that are inactive or disabled do not
    // count, even when on.
    for (const auto& t : m_toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->isOn() && toggle->IsActiveAndEnabled()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // SetIsOn runs listeners that may add or remove toggles, which would invalidate iterators into
    // m_toggles, hence the copy.
    const auto copy = m_toggles;
    for (const auto& t : copy)
        if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : m_toggles)
        if (t.Get() == &toggle) return;
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const WeakRef<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    const auto copy = m_toggles;
    for (const auto& t : copy) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->isOn()) continue;
        // Switching the others off directly: the group rule that keeps one on must not stop it.
        const bool keep = allowSwitchOff;
        allowSwitchOff = true;
        other->SetIsOn(false);
        allowSwitchOff = keep;
    }
}

}  // namespace gf
