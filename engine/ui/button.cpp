/*
 * Invokes onClick for button 0 while the control is interactable.
 */
#include "engine/ui/button.h"

namespace gf {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace gf
