/*
 * Builds the consent and rating popups in code and registers them as prefabs. Each builder fills
 * the root it is given: frame first, then the popup component, then pictures, text and buttons
 * wired to that component's methods. The prefabs hold the builder functions, and registration
 * files them under each popup's path.
 */
#include "services/services_templates.h"

#include "core/animated_button.h"
#include "core/ui_factory.h"
#include "engine/resources/prefab_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/gdpc_popup.h"
#include "services/rating_request_popup.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

const ui::TextStyle kButtonStyle{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};
const ui::TextStyle kBodyStyle{28, ui::kParchmentInk, gf::TextAnchor::UpperCenter, false};

// One helper serves both popups: P is the popup class and F a pointer to one of its methods that
// takes no arguments. A method that needs an argument would not compile here.
template <class P, class F>
AnimatedButton& Action(gf::GameObject& parent, const char* name, const char* picture, gf::Vec2 position,
                       gf::Vec2 size, const char* key, P& popup, F action) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, position, size, key, kButtonStyle);
    ui::AddClickSound(button);
    button.onClick.AddListener(&popup, [&popup, action] { (popup.*action)(); });
    return button;
}

// Heights are offsets from the centre of the 640 by 900 frame, top to bottom: picture at 250,
// scrolling text at -20, policy link at -245, answers at -360. The text area spans 145 down to
// -185 and the link starts at -205, so only 20 units separate them.
void BuildGDPCPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 900};
    ui::MakePopupFrame(root, "PrivacyTitleK", size);
    GDPCPopup& popup = root.AddComponent<GDPCPopup>();
    ui::AddPopupSounds(popup);

    gf::Image& shield = ui::AddImage(root, "Shield", "UI/Privacy", {0, 250}, {150, 150});
    shield.raycastTarget = false;

    // The consent text scrolls inside a clipped viewport.
    gf::Image& viewport = ui::AddImage(root, "Viewport", "UI/Panel", {0, -20}, {540, 330});
    viewport.preserveAspect = false;
    // The mask cuts off the text that reaches past the viewport; without it the content, 440 high
    // in a viewport of 330, would draw over the link below.
    viewport.gameObject().AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = viewport.gameObject().AddComponent<gf::ScrollRect>();
    scroll.movementType = gf::ScrollRect::MovementType::Clamped;
    gf::GameObject& content = viewport.gameObject().CreateChild("Content");
    gf::RectTransform& contentRect = ui::Place(content, {0, 0}, {500, 440}, {0.5f, 1.0f});
    // With the pivot on the top edge the text starts at its first line, and extra height grows
    // downwards.
    contentRect.pivot = {0.5f, 1.0f};
    ui::AddLabel(content, "Text", "PrivacyTextK", {0, -10}, {480, 420}, kBodyStyle);
    scroll.SetContent(&contentRect);
    popup.content = &contentRect;

    AnimatedButton& link = Action(root, "PrivacyButton", "UI/Button", {0, -245}, {420, 80}, "PrivacyPolicyK", popup,
                                  &GDPCPopup::OnPrivacyButtonClick);
    (void)link;
    Action(root, "DeclineButton", "UI/ButtonRed", {-145, -360}, {260, 105}, "DeclineK", popup,
           &GDPCPopup::OnDecloneButtonClick);
    Action(root, "AcceptButton", "UI/ButtonGreen", {145, -360}, {260, 105}, "AcceptK", popup,
           &GDPCPopup::OnAcceptButtonClick);
}

void BuildRatingRequestPopup(gf::GameObject& root) {
    const gf::Vec2 size{600, 640};
    ui::MakePopupFrame(root, "RateTitleK", size);
    RatingRequestPopup& popup = root.AddComponent<RatingRequestPopup>();
    ui::AddPopupSounds(popup);
    // Stars 92 wide at steps of 100 leave gaps of 8, and the row spans -246 to 246 inside the 600
    // wide frame.
    for (int i = 0; i < 5; ++i) {
        gf::Image& star = ui::AddImage(root, "Star" + std::to_string(i + 1), "UI/Star",
                                       {-200.0f + 100.0f * static_cast<float>(i), 150}, {92, 92});
        star.raycastTarget = false;
    }
    ui::AddLabel(root, "Text", "RateTextK", {0, 10}, {500, 150},
                 ui::TextStyle{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false});
    Action(root, "NoButton", "UI/ButtonRed", {-135, -200}, {250, 105}, "RateNoK", popup, &RatingRequestPopup::No);
    Action(root, "YesButton", "UI/ButtonGreen", {135, -200}, {250, 105}, "RateYesK", popup, &RatingRequestPopup::Yes);
    AnimatedButton& close = ui::AddButton(root, "CloseButton", "UI/Close", {size.x * 0.5f - 40, size.y * 0.5f - 40},
                                          {84, 84});
    ui::AddClickSound(close);
    // Closing here stores no preference, unlike the two answers above, so a later invitation
    // remains possible.
    close.onClick.AddListener(&popup, [&popup] { popup.Close(); });
}

}  // namespace

gf::Prefab GDPCPopupTemplate() { return gf::Prefab{"GDPCPopup", BuildGDPCPopup}; }
gf::Prefab RatingRequestPopupTemplate() { return gf::Prefab{"RatingRequestPopup", BuildRatingRequestPopup}; }

// The registry key is the path that opens the popup; RateTheGameController, for one, passes
// RatingRequestPopup::kPath to OpenPopup.
void RegisterServicesPopupTemplates(gf::PrefabRegistry& registry) {
    registry.Register(GDPCPopup::kPath, GDPCPopupTemplate());
    registry.Register(RatingRequestPopup::kPath, RatingRequestPopupTemplate());
}

}  // namespace glintfall
