/*
 * Builds the first-start consent popup and handles its three buttons. Template hands out a prefab
 * whose builder lays out the frame, a scrolling text and the buttons, each bound to a GDPCPopup
 * method. Accept and decline meet in Answer, which stores the choice, starts advertising and
 * closes the popup; the privacy button only opens the policy and leaves the question unanswered.
 */
#include "services/gdpc_popup.h"

#include "core/prefs.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "services/browser_service.h"
#include "services/privacy_policy_popup.h"
#include "services/services_configuration.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 900};
    ui::TextStyle button{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};
    ui::TextStyle body{28, ui::kParchmentInk, gf::TextAnchor::UpperCenter, false};
    kit::Box shield{{0, 250}, {150, 150}};
    kit::Box viewport{{0, -20}, {540, 330}};
    // The content is 440 high in a viewport of 330, which leaves 110 units to scroll.
    gf::Vec2 contentSize{500, 440};
    kit::Box text{{0, -10}, {480, 420}};
    // Wide enough for "Политика конфиденциальности" on one line.
    kit::Box privacyButton{{0, -245}, {560, 80}};
    ui::TextStyle privacyLabel{32, ui::kCream, gf::TextAnchor::MiddleCenter, true};
    kit::Box declineButton{{-145, -360}, {260, 105}};
    kit::Box acceptButton{{145, -360}, {260, 105}};
} kLayout;

// Takes the handler as a member pointer, so one helper wires all three buttons; a caller that
// passes no style gets the layout's default button label.
AnimatedButton& Action(gf::GameObject& parent, const char* name, const char* picture, const kit::Box& box,
                       const char* key, GDPCPopup& popup, void (GDPCPopup::*action)(),
                       const ui::TextStyle& style = kLayout.button) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, box.at, box.size, key, style);
    ui::AddClickSound(button);
    button.onClick.AddListener(&popup, [&popup, action] { (popup.*action)(); });
    return button;
}

void BuildGDPCPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::MakePopupFrame(root, "PrivacyTitleK", L.frame);
    GDPCPopup& popup = root.AddComponent<GDPCPopup>();
    ui::AddPopupSounds(popup);

    gf::Image& shield = ui::AddImage(root, "Shield", "UI/Privacy", L.shield.at, L.shield.size);
    shield.raycastTarget = false;

    // The consent text scrolls inside a clipped viewport.
    gf::Image& viewport = ui::AddImage(root, "Viewport", "UI/Panel", L.viewport.at, L.viewport.size);
    viewport.preserveAspect = false;
    viewport.gameObject().AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = viewport.gameObject().AddComponent<gf::ScrollRect>();
    scroll.movementType = gf::ScrollRect::MovementType::Clamped;
    gf::GameObject& content = viewport.gameObject().CreateChild("Content");
    gf::RectTransform& contentRect = ui::Place(content, {0, 0}, L.contentSize, {0.5f, 1.0f});
    // With anchor and pivot both at the top centre, an anchored position of zero puts the
    // content's top edge on the viewport's top edge. ShowTop relies on this when it resets the
    // position.
    contentRect.pivot = {0.5f, 1.0f};
    ui::AddLabel(content, "Text", "PrivacyTextK", L.text.at, L.text.size, L.body);
    scroll.SetContent(&contentRect);
    popup.content = &contentRect;

    Action(root, "PrivacyButton", "UI/Button", L.privacyButton, "PrivacyPolicyK", popup,
           &GDPCPopup::OnPrivacyButtonClick, L.privacyLabel);
    Action(root, "DeclineButton", "UI/ButtonRed", L.declineButton, "DeclineK", popup, &GDPCPopup::OnDecloneButtonClick);
    Action(root, "AcceptButton", "UI/ButtonGreen", L.acceptButton, "AcceptK", popup, &GDPCPopup::OnAcceptButtonClick);
}

}  // namespace

gf::Prefab GDPCPopup::Template() { return gf::Prefab{"GDPCPopup", BuildGDPCPopup}; }

namespace {
// The argument ends the log message, so the log tells which of Answer's two saves failed. A
// failure does not stop the caller.
void SaveNow(const char* when) {
    if (!Prefs().Save()) gf::Log::Error(std::string("GDPCPopup: the consent could not be saved ") + when);
}
}  // namespace

void GDPCPopup::Start() {
    Popup::Start();
    StartRoutine(ShowTop());
}

gf::Routine GDPCPopup::ShowTop() {
    // The layout settles in the first frame; the text then shows from its top.
    co_await gf::NextFrame();
    if (gf::RectTransform* rect = content.Get()) rect->anchoredPosition = {0.0f, 0.0f};
}

// Writes both keys: the answered key, and the consent key whose presence keeps the GDPC panel from
// asking again. They are set and saved before InitAds, so the choice is already stored when
// advertising starts.
void GDPCPopup::Answer(const char* value) {
    // A second tap while the popup is closing must not overwrite the first answer or start
    // advertising again.
    if (IsClosing()) return;
    gf::Preferences& prefs = Prefs();
    prefs.SetString(kAnsweredKey, value);
    prefs.SetString(kConsentKey, value);
    SaveNow("before advertising starts");
    AdsManager::Instance().InitAds();
    SaveNow("after advertising started");
    Close();
}

void GDPCPopup::OnAcceptButtonClick() { Answer("exist"); }
void GDPCPopup::OnDecloneButtonClick() { Answer("refuse"); }
void GDPCPopup::OnPrivacyButtonClick() {
    // With no configured address the policy opens as a popup in this popup's parent scene;
    // otherwise the link goes to the browser service.
    const std::string& url = ServicesConfiguration::Current().privacyPolicyUrl;
    if (url.empty())
        PrivacyPolicyPopup::Open(parentScene.Get());
    else
        IBrowserService::Open(url);
}

}  // namespace glintfall
