#include "tutorial/map_tutorials.h"

#include <string>
#include <vector>

#include "core/animated_button.h"
#include "core/level_map.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "core/ui/ui_base.h"
#include "tutorial/blackout_controller.h"
#include "tutorial/hand_animation.h"
#include "tutorial/tutorial_base.h"
#include "tutorial/tutorial_pay_perfect.h"

namespace glintfall {
namespace {

const ui::TextStyle kWordStyle{30, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};

// Builds the overlay's parts under `root` and wires them to `overlay`.
void Dress(TutorialBase& overlay, gf::RectTransform* button, const std::string& textKey) {
    overlay.positionButton = button;
    BlackoutController& dark = BlackoutController::Build(overlay.gameObject());
    overlay.blackout = &dark;
    // The parts live on the dark itself, drawn over it whatever order its siblings take.
    gf::GameObject& root = dark.gameObject();

    gf::GameObject& word = root.CreateChild("Bubble");
    overlay.bubble = &ui::Place(word, {0, 0}, {520, 200});
    gf::Image& panel = word.AddComponent<gf::Image>();
    panel.SetSprite("UI/Panel");
    panel.raycastTarget = false;
    UIlocalizedText& label = ui::AddLabel(word, "Text", textKey, {0, 0}, {470, 168}, kWordStyle);
    if (auto* text = label.gameObject().GetComponent<gf::Text>()) text->bestFit = true;

    // The copy of the button: clear, so the real one shows through the hole under it.
    gf::GameObject& copy = root.CreateChild("OwnButton");
    overlay.ownButton = &ui::Place(copy, {0, 0}, {100, 100});
    gf::Image& hit = copy.AddComponent<gf::Image>();
    hit.color = gf::Color(1, 1, 1, 0);
    hit.raycastTarget = true;
    AnimatedButton& tap = copy.AddComponent<AnimatedButton>();
    tap.onClick.AddListener(&overlay, [&overlay] { overlay.OnClick(); });

    gf::Image& pointer = ui::AddImage(root, "Hand", "UI/Hand", {0, 0}, {110, 110});
    pointer.raycastTarget = false;
    pointer.transform().SetLocalRotation(20.0f);
    pointer.gameObject().AddComponent<HandAnimation>();
    overlay.hand = &pointer.rectTransform();
}

template <class T>
T& NewOverlay(gf::GameObject& parent, const char* name) {
    gf::GameObject& root = parent.CreateChild(name);
    ui::Stretch(root);
    return root.AddComponent<T>();
}

void AddPerfectHint(gf::GameObject& orderObject, IOrderButton& button) {
    gf::GameObject& hintRoot = orderObject.CreateChild("PerfectHint");
    // Leaning towards the middle of the map keeps the word on the screen.
    const float side = gf::EnsureRectTransform(orderObject).anchoredPosition.x;
    ui::Place(hintRoot, {side > 0.0f ? -70.0f : 70.0f, 170}, {320, 120});
    AnimatedButton& bubble = ui::AddButton(hintRoot, "Bubble", "UI/Panel", {0, 0}, {320, 120});
    UIlocalizedText& label = ui::AddLabel(bubble.gameObject(), "Text", "TutorialPerfectOrder", {0, 0}, {290, 100},
                                          ui::TextStyle{22, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    if (auto* text = label.gameObject().GetComponent<gf::Text>()) text->bestFit = true;
    tutorialPayPerfect& hint = orderObject.AddComponent<tutorialPayPerfect>();
    hint.order = &hintRoot;
    hint.orderButton = dynamic_cast<gf::Component*>(&button);
    bubble.onClick.AddListener(&hint, [&hint] { hint.OnClick(); });
    hintRoot.SetActive(false);
}

}  // namespace

void AttachMapTutorials(ILevelMap& map) {
    gf::ScrollRect* scroll = map.MapScroll();
    if (scroll == nullptr) return;
    // Over the map itself: its bars stay usable, the popups come above.
    gf::GameObject& view = scroll->gameObject();
    gf::GameObject* first = map.OrderButtonObject(1);
    gf::RectTransform* firstRect = first != nullptr ? first->GetComponent<gf::RectTransform>() : nullptr;

    // First visit: the way into the game is the first order.
    Tutorial& firstOrder = NewOverlay<Tutorial>(view, "TutorialFirstOrder");
    firstOrder.tutorialType = TutorialsType::firstOrder;
    firstOrder.gameObject().AddComponent<MatchTutorial>().tutorialType = TutorialsType::matchTutorial;
    Dress(firstOrder, firstRect, "TutorialMapFirstOrder");
    firstOrder.scene = dynamic_cast<gf::Component*>(&map);

    // Back from the first level: the stars it gave sit on the order's wall.
    TutorialStarwall& wall = NewOverlay<TutorialStarwall>(view, "TutorialCheckOrder");
    wall.tutorialType = TutorialsType::checkFirstOrder;
    wall.prevTutor = TutorialsType::matchTutorial;
    Dress(wall, firstRect, "TutorialMapCheckOrder");
    wall.scene = dynamic_cast<gf::Component*>(&map);

    for (IOrderButton* order : map.OrderButtons()) {
        if (auto* component = dynamic_cast<gf::Component*>(order)) AddPerfectHint(component->gameObject(), *order);
    }
}

}  // namespace glintfall
