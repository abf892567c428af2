/*
 * Builds the pieces that level popup templates are put together from: the goal row, title and
 * level texts, the speech bubble, button helpers and the goal element. Each helper adds objects or
 * components under the object it is given and hands back what the caller has to keep, usually a
 * text to fill later. Sizes and offsets come from one layout table, so a change there reaches the
 * popups that use the piece. The goal row starts empty; the end popups fill it with copies of the
 * goal element.
 */
#include "game/popups/level_popup_parts.h"

#include "core/animated_button.h"
#include "core/scene_transition.h"
#include "core/ui/popup_kit.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/ui/goal_ui_element.h"
#include "game/ui/uniform_text_size.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

constexpr struct {
    // Three goals of 120 take 3 * 120 + 2 * 16 = 392, which fits the 500-wide row of the end
    // popups; four would take 528.
    float goalSpacing = 16;
    float titleDrop = 60;  // the title band's centre below the frame's top edge
    // Only x is used from the centres of these two boxes; y comes from titleDrop. The word's box
    // ends at x 60 and the number's starts at 70, so the pair reads as one line.
    kit::Box levelWord{{-60, 0}, {240, 80}};
    kit::Box levelNumber{{150, 0}, {160, 80}};
    int levelNumberFont = 44;
    Vec2 levelLineSize{400, 50};
    int levelLineFont = 34;
    gf::Color bubbleColour = gf::Color::Hex(0xfffaf0);
    Vec2 bubbleTextMargin{50, 30};
    int bubbleFont = 28;
    // The goal element.
    Vec2 goalSize{120, 140};
    // The picture covers y -28 to 64 and the amount -68 to -28, so they meet without overlapping,
    // while the tick and cross lie over the amount.
    kit::Box goalPicture{{0, 18}, {92, 92}};
    kit::Box goalAmount{{0, -48}, {110, 40}};
    kit::Box goalTick{{0, -44}, {54, 54}};
    kit::Box goalCross{{0, -44}, {50, 50}};
} kLayout;

}  // namespace

namespace level_popup_parts {

gf::GameObject& AddGoalRow(gf::GameObject& parent, Vec2 position, Vec2 size) {
    gf::GameObject& row = parent.CreateChild("Goals");
    ui::Place(row, position, size);
    gf::HorizontalLayoutGroup& layout = row.AddComponent<gf::HorizontalLayoutGroup>();
    layout.childAlignment = gf::TextAnchor::MiddleCenter;
    // With no forced expansion the goals stay grouped in the middle instead of spreading over the
    // spare width.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.spacing = kLayout.goalSpacing;
    return row;
}

gf::Text& AddLevelTitle(gf::GameObject& root, gf::Text& title, Vec2 frameSize) {
    // A frame 620 high puts the title line at 310 - 60 = 250. The word is aligned right and the
    // number left, so they stay close together whatever their lengths.
    const float y = frameSize.y * 0.5f - kLayout.titleDrop;
    ui::Place(title.gameObject(), {kLayout.levelWord.at.x, y}, kLayout.levelWord.size);
    title.alignment = gf::TextAnchor::MiddleRight;
    return ui::AddText(root, "LevelNumber", "  1", {kLayout.levelNumber.at.x, y}, kLayout.levelNumber.size,
                       {kLayout.levelNumberFont, ui::kCream, gf::TextAnchor::MiddleLeft, true});
}

// Starts empty; the caller keeps the returned text, which the lose popup stores as levelText for
// SetLevel to fill.
gf::Text& AddLevelLine(gf::GameObject& root, Vec2 position) {
    return ui::AddText(root, "LevelNumber", "", position, kLayout.levelLineSize,
                       {kLayout.levelLineFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
}

gf::GameObject& AddBubble(gf::GameObject& parent, Vec2 position, Vec2 size, gf::Text*& text) {
    gf::Image& bubble = kit::AddPanel(parent, "Dialog", position, size);
    bubble.color = kLayout.bubbleColour;
    // The margins are totals for both sides: a 400 by 200 bubble leaves 350 by 170 for the text,
    // so the bubble must be larger than 50 by 30.
    text = &ui::AddText(bubble.gameObject(), "Text", "", {0, 0},
                        {size.x - kLayout.bubbleTextMargin.x, size.y - kLayout.bubbleTextMargin.y},
                        {kLayout.bubbleFont, ui::kSoot, gf::TextAnchor::MiddleCenter, false});
    gf::GameObject& bubbleObject = bubble.gameObject();
    text->gameObject().AddComponent<UIlocalizedText>();
    return bubbleObject;
}

void SameSizeLabels(gf::GameObject& root, std::initializer_list<AnimatedButton*> buttons) {
    UniformTextSize& row = root.AddComponent<UniformTextSize>();
    // Names are stored, not pointers, so the buttons need their final names before this call. Null
    // entries are not allowed.
    for (AnimatedButton* button : buttons) row.rows.push_back(button->gameObject().Name());
}

// Only records the target scene; nothing moves until PerformTransition is called on the result.
SceneTransition& AddTransition(gf::GameObject& object, const std::string& scene) {
    SceneTransition& transition = object.AddComponent<SceneTransition>();
    transition.scene = scene;
    return transition;
}

}  // namespace level_popup_parts

gf::Prefab PopupGoalElementTemplate() {
    return gf::Prefab{"Goal", [](gf::GameObject& root) {
                          const auto& L = kLayout;
                          ui::Place(root, {0, 0}, L.goalSize);
                          GoalUiElement& goal = root.AddComponent<GoalUiElement>();
                          gf::Image& picture =
                              ui::AddImage(root, "Image", "Game/Block1", L.goalPicture.at, L.goalPicture.size);
                          kit::AddBounce(picture.gameObject());
                          goal.image = &picture;
                          goal.amountText =
                              &ui::AddText(root, "Amount", "0", L.goalAmount.at, L.goalAmount.size, kit::kInk);
                          gf::Image& tick = ui::AddImage(root, "Tick", "UI/Tick", L.goalTick.at, L.goalTick.size);
                          kit::AddBounce(tick.gameObject());
                          goal.tickImage = &tick.gameObject();
                          gf::Image& cross = ui::AddImage(root, "Cross", "UI/Cross", L.goalCross.at, L.goalCross.size);
                          // The tick is left active and the cross hidden, so a fresh copy shows a
                          // tick until SetCompletedTick is called with the real result.
                          cross.gameObject().SetActive(false);
                          goal.crossImage = &cross.gameObject();
                      }};
}

}  // namespace glintfall
