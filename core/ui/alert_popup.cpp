/*
 * Builds the message popup's object tree and lets its title and body be rewritten later by
 * translation key. The builder leaves weak references to both labels on the popup, and the setters
 * work through them, so a label that is gone is skipped. The OK button and the close cross both
 * end in Close().
 */
#include "core/ui/alert_popup.h"

#include "engine/core/game_object.h"
#include "core/ui/ui_base.h"
#include "core/animated_button.h"
#include "core/text_keys.h"
#include "core/ui/popup_kit.h"
#include "core/ui/shell_kit.h"
#include "core/ui_factory.h"

namespace glintfall {

namespace {

constexpr struct {
    kit::Box okButton{{0, -180}, {280, 105}};
} kLayout;

void BuildAlertPopup(gf::GameObject& root) {
    using namespace shell_kit;
    const auto& L = kLayout;
    ui::MakePopupFrame(root, "", kSmallFrame);
    AlertPopup& popup = root.AddComponent<AlertPopup>();
    ui::AddPopupSounds(popup);
    // MakePopupFrame creates the "Title" child, so it has to run before this lookup.
    popup.titleText = root.FindChild("Title")->GetComponent<gf::Text>();
    popup.bodyText = &Body(root, "");
    AnimatedButton& ok = Sounding(
        ui::AddButton(root, "OkButton", "UI/ButtonGreen", L.okButton.at, L.okButton.size, keys::kOk, kButtonStyle));
    ok.onClick.AddListener(&popup, [&popup] { popup.OnButtonPressed(); });
    CloseCross(root, kSmallFrame).onClick.AddListener(&popup, [&popup] { popup.OnCloseButtonPressed(); });
}

}  // namespace

gf::Prefab AlertPopup::Template() { return gf::Prefab{"AlertPopup", BuildAlertPopup}; }

namespace {
void SetLabelKey(gf::Text* label, const std::string& key, std::vector<LabelArgument> arguments = {}) {
    if (!label) return;
    UIlocalizedText* localized = label->gameObject().GetComponent<UIlocalizedText>();
    // A text without the localising component gets one here, so it follows later language changes.
    if (!localized) localized = &label->gameObject().AddComponent<UIlocalizedText>();
    localized->SetKey(key, std::move(arguments));
}
}  // namespace

void AlertPopup::SetTitle(const std::string& key) { SetLabelKey(titleText.Get(), key); }

// Passing no arguments also clears those of an earlier message, because SetKey replaces the whole
// list.
void AlertPopup::SetText(const std::string& key) { SetLabelKey(bodyText.Get(), key); }

void AlertPopup::SetText(const std::string& key, std::vector<LabelArgument> arguments) {
    SetLabelKey(bodyText.Get(), key, std::move(arguments));
}

}  // namespace glintfall
