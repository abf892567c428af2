#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace gf {

// A plain clickable control: a click with the primary button on it (or on a child without a handler
// of its own) invokes onClick, unless it is not interactable. Needs a graphic with raycastTarget on
// it or below it to be hit.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    std::string TypeName() const override { return "Button"; }
};

}  // namespace gf
