/*
 * Builds the common parts of popups in code: the frame with its title, panels, buttons, a coin
 * counter, particles and a bounce animation. Builders that add a child return a component of it,
 * so the caller can adjust it further. The close button is made by AddActionButton, and the coin
 * counter stands on a panel from AddPanel.
 */
#include "core/ui/popup_kit.h"

#include "core/animated_button.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "core/ui/ui_particles.h"
#include "engine/ui/rect_transform.h"

namespace glintfall::kit {

gf::Text& Frame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size) {
    // This call must leave an Image on the root and a child "Title" with a Text, as the code below
    // uses them directly.
    ui::MakePopupFrame(root, titleKey, size);
    gf::Image* frame = root.GetComponent<gf::Image>();
    gf::GameObject* title = root.FindChild("Title");
    if (size.x != kFrameSize.x || size.y != kFrameSize.y) {
        // Corners, ribbons and the title band keep their size; only the parchment stretches.
        gf::Sprite sprite("UI/PopupFrame");
        sprite.border = {44, 44, 44, 124};
        frame->SetSprite(sprite);
        frame->type = gf::Image::Type::Sliced;
    }
    // For a size of 1000 by 800 the title goes to y = 400 - 60 = 340 and is 680 wide.
    ui::Place(*title, {0, size.y * 0.5f - 60.0f}, {size.x * 0.68f, 80});
    gf::Text& text = *title->GetComponent<gf::Text>();
    // One line on the band: a long title gets smaller rather than taller.
    text.wrapping = false;
    return text;
}

gf::Image& AddPanel(gf::GameObject& parent, const std::string& name, gf::Vec2 position, gf::Vec2 size, bool dark) {
    gf::Image& panel = ui::AddImage(parent, name, {}, position, size);
    gf::Sprite sprite(dark ? "UI/PanelDark" : "UI/Panel");
    sprite.border = {30, 30, 30, 30};
    panel.SetSprite(sprite);
    panel.type = gf::Image::Type::Sliced;
    // The slices must fill the given size, whatever the proportions of the picture.
    panel.preserveAspect = false;
    // A panel is only a backdrop and should not catch touches.
    panel.raycastTarget = false;
    return panel;
}

AnimatedButton& AddActionButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                                gf::Vec2 position, gf::Vec2 size, const std::string& labelKey,
                                const gf::Object* owner, std::function<void()> action) {
    AnimatedButton& button = ui::AddButton(parent, name, picture, position, size, labelKey, kButtonLabel);
    // An empty action is not registered, so a caller may pass none and add a listener to the
    // returned button later.
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

AnimatedButton& AddCloseButton(gf::GameObject& root, gf::Vec2 frameSize, const gf::Object* owner,
                               std::function<void()> action) {
    // In a frame of 800 by 600 the button goes to (362, 242), which is 38 in from the right edge
    // and 58 down from the top.
    return AddActionButton(root, "CloseButton", "UI/Close", {frameSize.x * 0.5f - 38, frameSize.y * 0.5f - 58},
                           {84, 84}, {}, owner, std::move(action));
}

gf::Text& AddCoinCounter(gf::GameObject& parent, gf::Vec2 position) {
    gf::Image& pill = AddPanel(parent, "CoinCounter", position, {264, 76}, true);
    ui::AddImage(pill.gameObject(), "Coin", "UI/Coin", {-94, 0}, {62, 62});
    gf::Text& amount = ui::AddText(pill.gameObject(), "Amount", "0", {22, 0}, {170, 60},
                                   {32, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    return amount;
}

UiParticles& AddParticles(gf::GameObject& parent, const std::string& name, gf::Vec2 position,
                          const std::string& picture, int count, float radius) {
    gf::GameObject& object = parent.CreateChild(name);
    ui::Place(object, position, {10, 10});
    UiParticles& particles = object.AddComponent<UiParticles>();
    particles.picture = picture;
    particles.count = count;
    particles.radius = radius;
    return particles;
}

void AddBounce(gf::GameObject& object) {
    gf::Animator& animator = object.AddComponent<gf::Animator>();
    // Idle is given no clip, so the object rests until something switches the animator to
    // "GoalAchieved".
    animator.AddState("Idle", {});
    animator.AddState("GoalAchieved", gf::AnimClips::Bounce());
    animator.SetDefaultState("Idle");
}

}  // namespace glintfall::kit
