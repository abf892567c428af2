#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace glintfall {

class AnimatedButton;
class Popup;
class UIlocalizedText;

// Small builders for the game's screens and popup templates, in the art kit's look. Positions and
// sizes are canvas units of the 720x1280 reference screen, measured from the parent's centre unless
// anchors say otherwise.
namespace ui {

inline constexpr const char* kFont = "Fonts/DejaVuSans";
inline constexpr const char* kBoldFont = "Fonts/DejaVuSans-Bold";
inline constexpr gf::Color kSoot = gf::Color::Hex(0x3b2014);
inline constexpr gf::Color kNightSoot = gf::Color::Hex(0x261b17);
inline constexpr gf::Color kCream = gf::Color::Hex(0xfff3dc);
inline constexpr gf::Color kParchmentInk = gf::Color::Hex(0x5e3a1e);
inline constexpr gf::Color kEmberHot = gf::Color::Hex(0xffd27a);

// A root object with a canvas scaled for the reference screen (and its per-resolution match).
gf::GameObject& CreateCanvas(const std::string& name = "Canvas");

gf::RectTransform& Place(gf::GameObject& object, gf::Vec2 position, gf::Vec2 size, gf::Vec2 anchor = {0.5f, 0.5f});
gf::RectTransform& Stretch(gf::GameObject& object);
// A band as wide as the screen, held to its top or bottom edge: the bars every scene has.
enum class Edge { Top, Bottom };
gf::RectTransform& PinToEdge(gf::GameObject& object, Edge edge, float height);

gf::Image& AddImage(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                    gf::Vec2 size, gf::Vec2 anchor = {0.5f, 0.5f});
// An image that is only looked at: taps go through it to what lies below.
gf::Image& AddPicture(gf::GameObject& parent, const std::string& name, const std::string& picture, gf::Vec2 position,
                      gf::Vec2 size);

struct TextStyle {
    int fontSize = 36;
    gf::Color color = kCream;
    gf::TextAnchor alignment = gf::TextAnchor::MiddleCenter;
    bool bold = true;
};
gf::Text& AddText(gf::GameObject& parent, const std::string& name, const std::string& text, gf::Vec2 position,
                  gf::Vec2 size, const TextStyle& style);
// A text that shows the translation of `key`.
UIlocalizedText& AddLabel(gf::GameObject& parent, const std::string& name, const std::string& key, gf::Vec2 position,
                          gf::Vec2 size, const TextStyle& style);

// A button picture with the press animation, an AnimatedButton and, when labelKey is given, a
// localised caption as its first child.
AnimatedButton& AddButton(gf::GameObject& parent, const std::string& name, const std::string& picture,
                          gf::Vec2 position, gf::Vec2 size, const std::string& labelKey = {},
                          const TextStyle& labelStyle = {});

// Turns `root` into a framed popup page (the kit's PopupFrame, 640x840) with a localised title on
// its band, the pop-in "Open" and the 0.5 s "Close" animation. Returns the root.
gf::GameObject& MakePopupFrame(gf::GameObject& root, const std::string& titleKey, gf::Vec2 size = {640, 840});

// The idle and "Pressed" states of a button.
void AddPressAnimation(gf::GameObject& object);

// The button's action also plays the named effect ("Button" by default).
void AddClickSound(AnimatedButton& button, const std::string& soundName = "Button");
// The popup plays "PopupOpen" when it opens and "PopupClose" when it closes.
void AddPopupSounds(Popup& popup);

}  // namespace ui
}  // namespace glintfall
