#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

// Asks on the first start whether advertising may be personalised; the answer starts advertising.
class GDPCPopup : public Popup {
public:
    // The scrolling consent text, shown from its top.
    gf::WeakRef<gf::RectTransform> content;

    void OnAcceptButtonClick();
    void OnDecloneButtonClick();
    void OnPrivacyButtonClick();
    // The popup as its resource "Popups/GDPCPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/GDPCPopup";
    static constexpr const char* kAnsweredKey = "GDRP";
    static constexpr const char* kConsentKey = "GDRP_ironhaven";

protected:
    void Start() override;

private:
    gf::Routine ShowTop();
    void Answer(const char* value);
};

}  // namespace glintfall
