#pragma once

#include <functional>
#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

// The local store's purchase dialog: says plainly that no payment is made, with Buy and Cancel.
// Closed any other way (Esc, a scene change) it counts as Cancel.
class StoreConfirmPopup : public Popup {
public:
    // The popup as the local store's "Popups/StoreConfirmPopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<gf::Text> messageText;
    std::function<void(bool buy)> onAnswer;

    void SetText(const std::string& text);
    void OnBuyButtonPressed() { Finish(true); }
    void OnCancelButtonPressed() { Finish(false); }

protected:
    void OnDestroy() override;

private:
    void Finish(bool buy);
};

}  // namespace glintfall
