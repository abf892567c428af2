/*
 * Binds a popup's title and body labels to localisation keys, with optional arguments for the
 * body, through one shared helper.
 */
#include "services/alert_popup.h"

#include "engine/core/game_object.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {
void SetLabelKey(gf::Text* label, const std::string& key, std::vector<LabelArgument> arguments = {}) {
    if (!label) return;
    UIlocalizedText* localized = label->gameObject().GetComponent<UIlocalizedText>();
    // An existing component is reused, so setting a label again changes its key without stacking a
    // second localiser on it.
    if (!localized) localized = &label->gameObject().AddComponent<UIlocalizedText>();
    localized->SetKey(key, std::move(arguments));
}
}  // namespace

void AlertPopup::SetTitle(const std::string& key) { SetLabelKey(titleText.Get(), key); }

void AlertPopup::SetText(const std::string& key) { SetLabelKey(bodyText.Get(), key); }

void AlertPopup::SetText(const std::string& key, std::vector<LabelArgument> arguments) {
    SetLabelKey(bodyText.Get(), key, std::move(arguments));
}

}  // namespace glintfall
