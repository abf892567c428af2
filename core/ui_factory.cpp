/*
 * Assembles screens and popup templates from engine components in layers: Place sets a rectangle,
 * AddImage and AddText create a child with it, and AddLabel and AddButton build on those. These
 * builders return a reference to the component they made, so a caller can override the defaults
 * afterwards, as AddButton itself does with its image and caption. Sounds are attached separately
 * as listeners that look up the sound manager when they fire.
 */
#include "core/ui_factory.h"

#include <algorithm>

#include "core/adjust_canvas_to_resolution.h"
#include "core/ui/button_label.h"
#include "core/animated_button.h"
#include "core/popup.h"
#include "core/sound_manager.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "core/ui/ui_base.h"

namespace glintfall::ui {

gf::GameObject& CreateCanvas(const std::string& name) {
    gf::GameObject& root = gf::TheWorld().CreateObject(name);
    root.AddComponent<gf::Canvas>();
    gf::CanvasScaler& scaler = root.AddComponent<gf::CanvasScaler>();
    scaler.uiScaleMode = gf::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720.0f, 1280.0f};
    root.AddComponent<AdjustCanvasToResolution>();
    return root;
}

gf::RectTransform& Place(gf::GameObject& object, gf::Vec2 position, gf::Vec2 size, gf::Vec2 anchor) {
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    // With both anchors on one point, sizeDelta is the rectangle's actual size; PinToEdge shows
    // the other case.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

gf::RectTransform& Stretch(gf::GameObject& object) {
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    rect.Stretch();
    return rect;
}

gf::RectTransform& PinToEdge(gf::GameObject& object, Edge edge, float height) {
    gf::RectTransform& rect = gf::EnsureRectTransform(object);
    const float y = edge == Edge::Top ? 1.0f : 0.0f;
    // The anchors span the parent's full width, so a sizeDelta.x of 0 means exactly that width.
    // The pivot lies on the same edge as the anchors, so the band extends inwards: a Top band of
    // height 100 covers the parent's uppermost 100 units.
    rect.anchorMin = {0.0f, y};
    rect.anchorMax = {1.0f, y};
    rect.pivot = {0.5f, y};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {0.0f, height};
    return rect;
}

gf::Image& AddImage(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                    gf::Vec2 size, gf::Vec2 anchor) {
    gf::GameObject& object = parent.CreateChild(name);
    Place(object, position, size, anchor);
    gf::Image& image = object.AddComponent<gf::Image>();
    // An empty name skips the sprite, leaving the image as the component creates it.
    if (!picture.empty()) image.SetSprite(picture);
    image.preserveAspect = true;
    return image;
}

gf::Image& AddPicture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                      gf::Vec2 size) {
    gf::Image& image = AddImage(parent, name, picture, position, size);
    image.raycastTarget = false;
    return image;
}

gf::Text& AddText(gf::GameObject& parent, const std::string& name, const std::string& text, gf::Vec2 position,
                  gf::Vec2 size, const TextStyle& style) {
    gf::GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    gf::Text& label = object.AddComponent<gf::Text>();
    label.font = style.bold ? kBoldFont : kFont;
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.alignment = style.alignment;
    label.raycastTarget = false;
    label.bestFit = true;
    label.maxSize = style.fontSize;
    // Best fit may shrink the text to half its size but not below 10: a style of 36 goes down to
    // 18, one of 16 stops at 10 rather than 8.
    label.minSize = std::max(10, style.fontSize / 2);
    label.SetText(text);
    return label;
}

UIlocalizedText& AddLabel(gf::GameObject& parent, const std::string& name, const std::string& key, gf::Vec2 position,
                          gf::Vec2 size, const TextStyle& style) {
    gf::Text& text = AddText(parent, name, key, position, size, style);
    UIlocalizedText& localized = text.gameObject().AddComponent<UIlocalizedText>();
    // Set directly rather than through SetKey, so building needs no translation lookup. Until the
    // component's Start runs UpdateLabel, the text shows the raw key.
    localized.labelTextKey = key;
    return localized;
}

void AddPressAnimation(gf::GameObject& object) {
    gf::Animator& animator = object.AddComponent<gf::Animator>();
    animator.AddState("Idle", {});
    animator.AddState("Pressed", gf::AnimClips::Pressed());
    animator.SetDefaultState("Idle");
}

AnimatedButton& AddButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                          gf::Vec2 position, gf::Vec2 size, const std::string& labelKey, const TextStyle& labelStyle) {
    gf::Image& image = AddImage(parent, name, picture, position, size);
    gf::GameObject& object = image.gameObject();
    // Undoes AddImage's default so that the picture fills the whole requested size, whatever its
    // own proportions.
    image.preserveAspect = false;
    AddPressAnimation(object);
    AnimatedButton& button = object.AddComponent<AnimatedButton>();
    if (!labelKey.empty()) {
        // The caption box is 40 narrower and 30 lower than the button and sits 4 units above its
        // centre: a 280x105 button gets a 240x75 box.
        gf::Text& label = *AddLabel(object, "Label", labelKey, {0, 4}, {size.x - 40, size.y - 30}, labelStyle)
                               .gameObject()
                               .GetComponent<gf::Text>();
        // One line, and never shrunk below most of its size: a label that does not fit is a layout to
        // fix (a wider button, a shorter word), not a text to squeeze or break.
        label.wrapping = false;
        // Replaces AddText's half-size limit with a tighter one: size 40 may shrink to 28 instead
        // of 20. Multiplying before dividing matters in integer arithmetic, where 70 / 100 alone
        // would be 0.
        label.minSize = std::max(10, labelStyle.fontSize * kButtonLabelLeast / 100);
    }
    return button;
}

void AddClickSound(AnimatedButton& button, const std::string& soundName) {
    // The name is captured by value, because the parameter is only a reference and clicks come
    // after this call has returned. The button is passed as the owner of its own listener.
    button.onClick.AddListener(&button, [soundName] {
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(soundName);
    });
}

void AddPopupSounds(Popup& popup) {
    // Captures nothing, so each listener can hold its own copy; the names passed in are string
    // literals and outlive them both. With no sound manager the popup opens and closes silently.
    auto play = [](const char* name) {
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(name);
    };
    popup.onOpen.AddListener(&popup, [play] { play("PopupOpen"); });
    popup.onClose.AddListener(&popup, [play] { play("PopupClose"); });
}

// The Image and the Animator go on the root itself, while the title becomes its child. The title's
// centre lies 7.5 percent of the height below the top edge: for a 600x560 frame that is 280 - 42 =
// 238 above the centre, in a box 420 wide and 50.4 high.
gf::GameObject& MakePopupFrame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size) {
    Place(root, {0, 0}, size);
    gf::Image& frame = root.AddComponent<gf::Image>();
    frame.SetSprite("UI/PopupFrame");
    gf::Animator& animator = root.AddComponent<gf::Animator>();
    animator.AddState("Open", gf::AnimClips::Open());
    animator.AddState("Close", gf::AnimClips::Close(), false, true);
    animator.SetDefaultState("Open");
    // The title band is the top tenth of the frame.
    AddLabel(root, "Title", titleKey, {0, size.y * 0.5f - size.y * 0.075f}, {size.x * 0.7f, size.y * 0.09f},
             TextStyle{40, kCream, gf::TextAnchor::MiddleCenter, true});
    return root;
}

}  // namespace glintfall::ui
