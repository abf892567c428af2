#include "map/story_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "services/ui_base.h"

namespace glintfall {

void StroyPopup::SetTitle(const std::string& text) {
    if (gf::Text* t = titleText.Get()) t->SetText(text);
}

void StroyPopup::SetText(const std::string& key) {
    gf::Text* t = bodyText.Get();
    if (!t) return;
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
    image->color.a = 1.0f;
    image->SetNativeSize();
}

void StroyPopup::HideImage() {
    gf::Image* image = buildingImage.Get();
    if (!image) return;
    image->color.a = 0.0f;
    gf::EnsureRectTransform(image->gameObject()).anchoredPosition = {0.0f, 0.0f};
}

}  // namespace glintfall
