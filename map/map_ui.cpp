#include "map/map_ui.h"

#include "core/animated_button.h"

namespace glintfall::map_ui {

void Frame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size) {
    ui::MakePopupFrame(root, titleKey, size);
    if (gf::Image* frame = root.GetComponent<gf::Image>()) {
        gf::Sprite sprite("UI/PopupFrame");
        sprite.border = {44, 44, 44, 124};
        frame->SetSprite(sprite);
        frame->type = gf::Image::Type::Sliced;
    }
    if (gf::GameObject* title = root.FindChild("Title")) {
        ui::Place(*title, {0, size.y * 0.5f - 60.0f}, {size.x * 0.68f, 80});
        if (gf::Text* text = title->GetComponent<gf::Text>()) text->wrapping = false;
    }
}

gf::Image& AddPanel(gf::GameObject& parent, const std::string& name, gf::Vec2 position, gf::Vec2 size, bool dark) {
    gf::Image& panel = ui::AddImage(parent, name, {}, position, size);
    gf::Sprite sprite(dark ? "UI/PanelDark" : "UI/Panel");
    sprite.border = {30, 30, 30, 30};
    panel.SetSprite(sprite);
    panel.type = gf::Image::Type::Sliced;
    panel.preserveAspect = false;
    panel.raycastTarget = false;
    return panel;
}

AnimatedButton& AddActionButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                                gf::Vec2 position, gf::Vec2 size, const std::string& labelKey,
                                const gf::Object* owner, std::function<void()> action) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, position, size, labelKey, kButtonLabel);
    ui::AddClickSound(button);
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

AnimatedButton& AddCloseButton(gf::GameObject& root, gf::Vec2 frameSize, const gf::Object* owner,
                               std::function<void()> action) {
    return AddActionButton(root, "CloseButton", "UI/Close", {frameSize.x * 0.5f - 38, frameSize.y * 0.5f - 58},
                           {84, 84}, {}, owner, std::move(action));
}

gf::Image& AddPicture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                      gf::Vec2 size, gf::Vec2 anchor) {
    gf::Image& image = ui::AddImage(parent, name, picture, position, size, anchor);
    image.raycastTarget = false;
    return image;
}

}  // namespace glintfall::map_ui
