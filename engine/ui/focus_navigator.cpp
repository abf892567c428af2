#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/app/autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"

namespace gf {
namespace {

// The frame around the focused button: drawn over everything, catches no presses.
class FocusFrame final : public Graphic {
public:
    Rect target{};

    void Draw(UiDrawContext& context) override {
        if (target.w <= 0 || target.h <= 0) return;
        // A soft pulse says "this one" without flashing.
        const float pulse = 0.75f + 0.25f * std::sin(Time().RealTime() * 5.0f);
        const Color dark(0.12f, 0.06f, 0.02f, 0.85f * context.alpha);
        const Color bright(1.0f, 0.86f, 0.35f, pulse * context.alpha);
        Ring(context.renderer, Grow(target, 10.0f), 8.0f, dark);
        Ring(context.renderer, Grow(target, 8.0f), 4.0f, bright);
    }
    bool Raycast(Vec2) const override { return false; }
    std::string TypeName() const override { return "FocusFrame"; }

protected:
    void Awake() override {
        Graphic::Awake();
        raycastTarget = false;
    }

private:
    static Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
    static void Ring(Renderer& renderer, const Rect& r, float width, const Color& color) {
        renderer.DrawSolid(Quad::FromRect({r.x, r.y, r.w, width}), color);
        renderer.DrawSolid(Quad::FromRect({r.x, r.y + r.h - width, r.w, width}), color);
        renderer.DrawSolid(Quad::FromRect({r.x, r.y + width, width, r.h - 2 * width}), color);
        renderer.DrawSolid(Quad::FromRect({r.x + r.w - width, r.y + width, width, r.h - 2 * width}), color);
    }
};

bool HasClickHandler(const GameObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (c.Enabled() && !c.IsBeingDestroyed() && dynamic_cast<IPointerClickHandler*>(&c)) return true;
    }
    return false;
}

// The object a click at the hit object reaches: the hit one or the nearest parent with a handler.
GameObject* ClickTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (HasClickHandler(*o)) return o;
    return nullptr;
}

Vec2 Centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

std::optional<Rect> RectOf(GameObject& o) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->ScreenRect();
}

void Collect(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.ActiveSelf() || o.IsBeingDestroyed()) return;
    if (HasClickHandler(o)) out.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
}

}  // namespace

FocusNavigator* FocusNavigator::Current() {
    Engine* e = Engine::Instance();
    return e ? e->Service<FocusNavigator>() : nullptr;
}

void FocusNavigator::HoldOff() {
    Engine* e = Engine::Instance();
    if (FocusNavigator* n = e ? e->Service<FocusNavigator>() : nullptr) n->m_holdOffFrame = e->time().FrameCount();
}

bool FocusNavigator::IsReachable(World& world, GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return false;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* s = dynamic_cast<Selectable*>(&object.ComponentAt(i)); s && !s->IsInteractable()) return false;
    const std::optional<Rect> rect = RectOf(object);
    if (!rect || rect->w <= 0 || rect->h <= 0) return false;
    // Reachable means a click on its middle would land on it: nothing covers it, no mask cuts it.
    UiRaycaster raycaster;
    return ClickTarget(raycaster.Raycast(world, Centre(*rect))) == &object;
}

std::vector<GameObject*> FocusNavigator::Reachable(World& world) {
    std::vector<GameObject*> all;
    world.ForEachRoot([&](GameObject& root) { Collect(root, all); });
    std::vector<GameObject*> out;
    for (GameObject* o : all)
        if (IsReachable(world, *o)) out.push_back(o);
    // Reading order: rows from the top (rows are as tall as a small button), left to right in a row.
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        const Vec2 ca = Centre(*RectOf(*a)), cb = Centre(*RectOf(*b));
        if (std::fabs(ca.y - cb.y) > 24.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

GameObject* FocusNavigator::Step(const std::vector<GameObject*>& candidates, GameObject* from, Move move) {
    if (candidates.empty()) return nullptr;
    const auto at = std::find(candidates.begin(), candidates.end(), from);
    if (!from || at == candidates.end()) {
        // Start on the main button: the largest (the play or continue button of a menu or popup), the
        // one nearest the middle of them all among equals.
        Vec2 middle{};
        for (GameObject* c : candidates) middle = middle + Centre(*RectOf(*c));
        middle = middle * (1.0f / static_cast<float>(candidates.size()));
        auto area = [](GameObject* o) {
            const Rect r = *RectOf(*o);
            return std::round(r.w * r.h / 100.0f);  // sizes a pixel apart are the same size
        };
        auto distance = [&](GameObject* o) {
            const Vec2 d = Centre(*RectOf(*o)) - middle;
            return d.x * d.x + d.y * d.y;
        };
        return *std::min_element(candidates.begin(), candidates.end(), [&](GameObject* a, GameObject* b) {
            if (area(a) != area(b)) return area(a) > area(b);
            return distance(a) < distance(b);
        });
    }
    const size_t index = static_cast<size_t>(at - candidates.begin());
    if (move == Move::Next) return candidates[(index + 1) % candidates.size()];
    if (move == Move::Previous) return candidates[(index + candidates.size() - 1) % candidates.size()];
    if (move == Move::None) return from;
    // Screen y grows downwards.
    const Vec2 dir = move == Move::Up ? Vec2{0, -1} : move == Move::Down ? Vec2{0, 1} : move == Move::Left ? Vec2{-1, 0} : Vec2{1, 0};
    const Vec2 origin = Centre(*RectOf(*from));
    // Within 45 degrees of the way pressed first: a button a little that way but a row further down
    // is not "to the right". Only when there is none there, anything that way at all.
    for (const bool withinCone : {true, false}) {
        GameObject* best = nullptr;
        float bestScore = 0.0f;
        for (GameObject* c : candidates) {
            if (c == from) continue;
            const Vec2 d = Centre(*RectOf(*c)) - origin;
            const float along = d.x * dir.x + d.y * dir.y;
            if (along <= 1.0f) continue;  // not that way
            const float across = std::fabs(d.x * dir.y - d.y * dir.x);
            if (withinCone && across > along) continue;
            // Straight ahead beats nearer but off to the side.
            const float score = along + across * 2.0f;
            if (!best || score < bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (best) return best;
    }
    return from;  // nothing further that way: stay
}

FocusNavigator::Move FocusNavigator::ReadMove(const Input& input) {
    if (input.GetKeyDown("Tab"))
        return input.GetKey("Left Shift") || input.GetKey("Right Shift") ? Move::Previous : Move::Next;
    if (input.GetKeyDown("Up")) return Move::Up;
    if (input.GetKeyDown("Down")) return Move::Down;
    if (input.GetKeyDown("Left")) return Move::Left;
    if (input.GetKeyDown("Right")) return Move::Right;
    return Move::None;
}

void FocusNavigator::OnAfterUpdate() {
    Engine* engine = Engine::Instance();
    Input* input = Input::Current();
    if (!engine || !input) return;
    World& world = engine->world();
    const bool ownTap = m_ownTap;
    m_ownTap = false;
    if (m_holdOffFrame == engine->time().FrameCount() || (input->GetAnyPointerDown() && !ownTap)) {
        // The screen's own keys, or a pointer player: no frame.
        m_visible = false;
    } else {
        const bool wasVisible = Visible();
        GameObject* focused = m_focused.Get();
        if (focused && !IsReachable(world, *focused)) focused = nullptr;
        const Move move = ReadMove(*input);
        if (move != Move::None) {
            // The first key only shows where the focus is.
            focused = Step(Reachable(world), wasVisible ? focused : nullptr, wasVisible ? move : Move::None);
            m_visible = focused != nullptr;
        } else if (m_visible && !focused) {
            // What had the focus went (a popup opened over it or closed): carry on with what is there now.
            focused = Step(Reachable(world), nullptr, Move::None);
            m_visible = focused != nullptr;
        }
        m_focused = focused;
        const bool press = input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter") || input->GetKeyDown("Space");
        if (press && wasVisible && focused) {
            // Pressed exactly as a click on its middle would be, through the same input path.
            const Vec2 at = Centre(*RectOf(*focused));
            input->InjectPointerDown(at);
            input->InjectPointerUp(at);
            m_ownTap = true;
        }
    }
    ShowFrame(world);
}

void FocusNavigator::ShowFrame(World& world) {
    GameObject* focused = Visible() ? m_focused.Get() : nullptr;
    GameObject* frameObject = m_frame.Get();
    if (!focused) {
        if (frameObject) frameObject->SetActive(false);
        return;
    }
    if (!frameObject) {
        // Its own canvas on top of all others, in the scene being played (it goes with the scene).
        frameObject = &world.CreateObject("FocusFrame");
        Canvas& canvas = frameObject->AddComponent<Canvas>();
        canvas.sortOrder = kFrameSortOrder;
        frameObject->AddComponent<FocusFrame>();
        m_frame = frameObject;
    }
    frameObject->SetActive(true);
    if (auto* frame = frameObject->GetComponent<FocusFrame>()) frame->target = *RectOf(*focused);
}

void FocusNavigator::RegisterAutopilotCommands(Autopilot& autopilot) {
    autopilot.Register("expect-focus", [](Autopilot::Command& c) {
        if (c.args.size() != 1) return Autopilot::Result::Fail("expect-focus needs a path or none");
        const FocusNavigator* navigator = Current();
        GameObject* focused = navigator ? navigator->Focused() : nullptr;
        if (c.args[0] == "none") {
            return focused ? Autopilot::Result::Fail("the focus is on " + focused->Name()) : Autopilot::Result::Next();
        }
        GameObject* wanted = Autopilot::FindPath(c.args[0], false);
        if (!wanted) return Autopilot::Result::Fail("no active object " + c.args[0]);
        if (focused != wanted)
            return Autopilot::Result::Fail("the focus is on " + (focused ? focused->Name() : std::string("nothing")));
        return Autopilot::Result::Next();
    });
}

}  // namespace gf
