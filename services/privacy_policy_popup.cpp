/*
 * Builds a popup that shows a privacy text in a clipped, scrolling panel. Open asks a scene to
 * show the popup by its path, and Template supplies the prefab whose builder lays out the frame,
 * the viewport and the button. The builder leaves the text empty and hands the popup references to
 * the text and its scrolled parent. Start then fills the text in the current language and begins
 * the routine that puts the panel at its top.
 */
#include "services/privacy_policy_popup.h"

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/log.h"
#include "core/localization_manager.h"

namespace glintfall {

namespace {

// Positions are offsets from the frame's centre. The viewport ends at -25 - 355 = -380 and the
// button starts at -455 + 50 = -405, so changing either height has to respect that gap of 25.
constexpr struct {
    gf::Vec2 frame{660, 1060};
    // Under the title ribbon, above the button.
    kit::Box viewport{{0, -25}, {580, 710}};
    // Tall enough for the longest translation at this size; the panel scrolls over the rest.
    gf::Vec2 contentSize{540, 1300};
    kit::Box text{{0, -24}, {512, 1240}};
    ui::TextStyle body{25, ui::kParchmentInk, gf::TextAnchor::UpperLeft, false};
    kit::Box okButton{{0, -455}, {300, 100}};
    ui::TextStyle button{38, ui::kCream, gf::TextAnchor::MiddleCenter, true};
} kLayout;

void BuildPrivacyPolicyPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::MakePopupFrame(root, "PrivacyPolicyK", L.frame);
    PrivacyPolicyPopup& popup = root.AddComponent<PrivacyPolicyPopup>();
    ui::AddPopupSounds(popup);

    gf::Image& viewport = ui::AddImage(root, "Viewport", "UI/Panel", L.viewport.at, L.viewport.size);
    viewport.preserveAspect = false;
    viewport.gameObject().AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = viewport.gameObject().AddComponent<gf::ScrollRect>();
    scroll.movementType = gf::ScrollRect::MovementType::Clamped;
    gf::GameObject& content = viewport.gameObject().CreateChild("Content");
    gf::RectTransform& contentRect = ui::Place(content, {0, 0}, L.contentSize, {0.5f, 1.0f});
    // With the pivot on the top edge, position zero shows the beginning of the text; ShowTop
    // relies on this.
    contentRect.pivot = {0.5f, 1.0f};
    gf::Text& body = ui::AddText(content, "Text", "", L.text.at, L.text.size, L.body);
    body.lineSpacing = 1.1f;
    scroll.SetContent(&contentRect);
    popup.content = &contentRect;
    popup.body = &body;

    AnimatedButton& ok = ui::AddButton(root, "OkButton", "UI/ButtonGreen", L.okButton.at, L.okButton.size, "OkK",
                                       L.button);
    ui::AddClickSound(ok);
    ok.onClick.AddListener(&popup, [&popup] { popup.Close(); });
}

}  // namespace

gf::Prefab PrivacyPolicyPopup::Template() { return gf::Prefab{"PrivacyPolicyPopup", BuildPrivacyPolicyPopup}; }

std::string PrivacyPolicyPopup::Text(const std::string& lang) {
    // For "ru" this tries privacy_ru.txt and then privacy_en.txt. A missing translation passes
    // silently, a missing English text is logged, and the result is then an empty string.
    for (const std::string& code : {lang, std::string("en")}) {
        std::string error;
        if (auto text = gf::AssetLocator::ReadText("Privacy/privacy_" + code + ".txt", &error)) return *text;
        if (code == "en") gf::Log::Error("PrivacyPolicyPopup: " + error);
    }
    return {};
}

void PrivacyPolicyPopup::Open(BaseScene* scene) {
    if (!scene) scene = gf::TheWorld().FindObjectOfType<BaseScene>();
    if (!scene) {
        gf::Log::Warning("PrivacyPolicyPopup: no scene to open it on");
        return;
    }
    scene->OpenPopup(kPath, true);
}

void PrivacyPolicyPopup::Start() {
    Popup::Start();
    // Without a localization manager the English text is used.
    const LocalizationManager* words = LocalizationManager::Existing();
    if (gf::Text* text = body.Get()) text->SetText(Text(words ? words->CurrentLang() : "en"));
    StartRoutine(ShowTop());
}

gf::Routine PrivacyPolicyPopup::ShowTop() {
    // The position is written one frame after Start, so it replaces an offset set while the popup
    // was opening. The reference is resolved after the wait because the content may be gone by
    // then.
    co_await gf::NextFrame();
    if (gf::RectTransform* rect = content.Get()) rect->anchoredPosition = {0.0f, 0.0f};
}

}  // namespace glintfall
