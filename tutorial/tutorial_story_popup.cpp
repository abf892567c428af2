/*
 * Builds a small story dialog in code and fills it through IStoryDialog. The builder stores weak
 * references to the title, body and icon, and each setter does nothing when its target is gone.
 */
#include "tutorial/tutorial_story_popup.h"

#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "core/ui/ui_base.h"

namespace glintfall {

void TutorialStoryPopup::SetTitle(const std::string& text) {
    if (UIlocalizedText* label = title.Get()) {
        // The title arrives as finished text, not as a key, so the localizer is switched off to
        // keep it from writing its own string over it.
        label->SetEnabled(false);
        if (gf::Text* shown = label->gameObject().GetComponent<gf::Text>()) shown->SetText(text);
    }
}

void TutorialStoryPopup::SetText(const std::string& key) {
    if (UIlocalizedText* label = body.Get()) label->SetKey(key);
}

void TutorialStoryPopup::JourneymanIconSetActive(bool active) {
    if (gf::GameObject* icon = journeymanIcon.Get()) icon->SetActive(active);
}

namespace {

constexpr struct {
    gf::Vec2 frame{640, 600};
    kit::Box journeyman{{0, 120}, {180, 180}};
    kit::Box body{{0, -70}, {540, 190}};
    int bodyFont = 32;
    kit::Box okButton{{0, -220}, {280, 96}};
} kLayout;

void BuildTutorialStoryPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::MakePopupFrame(root, "", L.frame);
    auto& popup = root.AddComponent<TutorialStoryPopup>();
    ui::AddPopupSounds(popup);
    // The heading is found by name; if the frame has no "Title" child, SetTitle has no effect.
    if (gf::GameObject* heading = root.FindChild("Title")) {
        popup.title = heading->GetComponent<UIlocalizedText>();
    }
    gf::Image& face = ui::AddImage(root, "Journeyman", "UI/Journeyman", L.journeyman.at, L.journeyman.size);
    // Hidden until JourneymanIconSetActive(true) is called.
    face.gameObject().SetActive(false);
    popup.journeymanIcon = &face.gameObject();
    const ui::TextStyle bodyStyle{L.bodyFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
    popup.body = &ui::AddLabel(root, "Body", "", L.body.at, L.body.size, bodyStyle);
    if (auto* text = popup.body->gameObject().GetComponent<gf::Text>()) text->bestFit = true;
    kit::AddActionButton(root, "OkButton", "UI/ButtonGreen", L.okButton.at, L.okButton.size, "OkK", &popup,
                         [&popup] { popup.Close(); });
}

}  // namespace

gf::Prefab TutorialStoryPopup::Template() { return gf::Prefab{"StoryPopup", BuildTutorialStoryPopup}; }

}  // namespace glintfall
