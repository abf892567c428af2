/*
 * Forwards to the shared popup kit and adds what the map screens want on top: both button helpers
 * attach a click sound to the finished button, and pictures are taken out of pointer handling.
 * Buttons made by calling the kit or ui::AddButton directly miss that sound.
 */
#include "map/map_ui.h"

#include "core/animated_button.h"
#include "core/ui/popup_kit.h"

namespace glintfall::map_ui {

void Frame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size) { kit::Frame(root, titleKey, size); }

gf::Image& AddPanel(gf::GameObject& parent, const std::string& name, gf::Vec2 position, gf::Vec2 size, bool dark) {
    return kit::AddPanel(parent, name, position, size, dark);
}

AnimatedButton& AddActionButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                                gf::Vec2 position, gf::Vec2 size, const std::string& labelKey,
                                const gf::Object* owner, std::function<void()> action) {
    AnimatedButton& button = kit::AddActionButton(parent, name, picture, position, size, labelKey, owner, std::move(action));
    ui::AddClickSound(button);
    return button;
}

AnimatedButton& AddCloseButton(gf::GameObject& root, gf::Vec2 frameSize, const gf::Object* owner,
                               std::function<void()> action) {
    AnimatedButton& button = kit::AddCloseButton(root, frameSize, owner, std::move(action));
    ui::AddClickSound(button);
    return button;
}

// Decoration may lie over a control: the star wall's hand at {240, -70} overlaps the spin button
// and must not catch its presses. A picture that should react to the pointer needs raycastTarget
// switched back on.
gf::Image& AddPicture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                      gf::Vec2 size, gf::Vec2 anchor) {
    gf::Image& image = ui::AddImage(parent, name, picture, position, size, anchor);
    image.raycastTarget = false;
    return image;
}

}  // namespace glintfall::map_ui
