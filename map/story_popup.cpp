/*
 * Builds the story dialog and carries out the calls that other popups make on it. The builder
 * creates the widgets under the root and stores weak references to the title, picture, face and
 * text in the popup component. The setters reach the widgets through those references and do
 * nothing when one is gone. The title takes finished text, while the body takes a translation key.
 */
#include "map/story_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "core/ui/ui_base.h"
#include "core/animated_button.h"
#include "core/ui_factory.h"
#include "core/ui/popup_kit.h"
#include "map/map_ui.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 860};
    kit::Box building{{0, 160}, {300, 300}};
    kit::Box textPanel{{0, -150}, {560, 220}};
    kit::Box journeyman{{-170, 120}, {210, 210}};  // beside the picture, in front of it
    kit::Box body{{0, -150}, {520, 200}};
    kit::Box okButton{{0, -340}, {300, 104}};
} kLayout;

void BuildStoryPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    map_ui::Frame(root, "", L.frame);
    StroyPopup& popup = root.AddComponent<StroyPopup>();
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    if (gf::GameObject* title = root.FindChild("Title")) {
        popup.titleText = title->GetComponent<gf::Text>();
        // The title is given as text (SetTitle), not as a key to translate.
        if (UIlocalizedText* label = title->GetComponent<UIlocalizedText>()) label->SetEnabled(false);
    }
    popup.buildingImage = &map_ui::AddPicture(root, "Building", "Story/FamilyHome", L.building.at, L.building.size);
    map_ui::AddPanel(root, "TextPanel", L.textPanel.at, L.textPanel.size);
    // The journeyman speaks from beside the picture, in front of it.
    gf::Image& face = map_ui::AddPicture(root, "Journeyman", "UI/Journeyman", L.journeyman.at, L.journeyman.size);
    // The face starts hidden, so a story has to ask for it with JourneymanIconSetActive(true).
    face.gameObject().SetActive(false);
    popup.journeymanIcon = &face.gameObject();
    // The body keeps its UIlocalizedText enabled, unlike the title, because SetText hands it keys.
    popup.bodyText = ui::AddLabel(root, "Body", "storyTextKey0", L.body.at, L.body.size, map_ui::kBody)
                         .gameObject()
                         .GetComponent<gf::Text>();
    map_ui::AddActionButton(root, "OkButton", "UI/ButtonGreen", L.okButton.at, L.okButton.size, "CloseK", &popup,
                            [&popup] { popup.OnCloseButtonPressed(); });
}

}  // namespace

gf::Prefab StroyPopup::Template() { return gf::Prefab{"StoryPopup", BuildStoryPopup}; }

void StroyPopup::SetTitle(const std::string& text) {
    if (gf::Text* t = titleText.Get()) t->SetText(text);
}

void StroyPopup::SetText(const std::string& key) {
    gf::Text* t = bodyText.Get();
    if (!t) return;
    // Without a localized label the key itself appears as the text.
    if (UIlocalizedText* label = t->gameObject().GetComponent<UIlocalizedText>())
        label->SetKey(key);
    else
        t->SetText(key);
}

void StroyPopup::JourneymanIconSetActive(bool active) {
    if (gf::GameObject* icon = journeymanIcon.Get()) icon->SetActive(active);
}

void StroyPopup::ChangeImage(const std::string& picture) {
    gf::Image* image = buildingImage.Get();
    if (!image) return;
    image->SetSprite(picture);
    // HideImage leaves the alpha at 0, so without this line a picture set after it would stay
    // invisible.
    image->color.a = 1.0f;
    // The sprite's own size replaces the 300 by 300 box of the layout.
    image->SetNativeSize();
}

void StroyPopup::HideImage() {
    gf::Image* image = buildingImage.Get();
    if (!image) return;
    // The object stays active and is only made transparent; ChangeImage brings the alpha back.
    image->color.a = 0.0f;
    gf::EnsureRectTransform(image->gameObject()).anchoredPosition = {0.0f, 0.0f};
}

}  // namespace glintfall
