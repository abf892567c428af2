#include "tutorial/tutorial_story_popup.h"

#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "services/ui_base.h"

namespace glintfall {

void TutorialStoryPopup::SetTitle(const std::string& text) {
    if (UIlocalizedText* label = title.Get()) {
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

gf::Prefab TutorialStoryPopup::Template() {
    return gf::Prefab{"StoryPopup", [](gf::GameObject& root) {
                          const gf::Vec2 size{640, 600};
                          ui::MakePopupFrame(root, "", size);
                          auto& popup = root.AddComponent<TutorialStoryPopup>();
                          ui::AddPopupSounds(popup);
                          if (gf::GameObject* heading = root.FindChild("Title")) {
                              popup.title = heading->GetComponent<UIlocalizedText>();
                          }
                          gf::Image& face = ui::AddImage(root, "Journeyman", "UI/Journeyman", {0, 120}, {180, 180});
                          face.gameObject().SetActive(false);
                          popup.journeymanIcon = &face.gameObject();
                          ui::TextStyle bodyStyle{32, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, false};
                          popup.body = &ui::AddLabel(root, "Body", "", {0, -70}, {540, 190}, bodyStyle);
                          if (auto* text = popup.body->gameObject().GetComponent<gf::Text>()) text->bestFit = true;
                          kit::AddActionButton(root, "OkButton", "UI/ButtonGreen", {0, -220}, {280, 96}, "OkK",
                                               &popup, [&popup] { popup.Close(); });
                      }};
}

}  // namespace glintfall
