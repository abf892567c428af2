/*
 * Turns pointer steps into handler calls on user interface objects. Down raycasts and picks the
 * press, click and drag targets by climbing from the object hit; Move and Up then work with those
 * targets. They are held as weak references and looked up again after handlers have run, since a
 * handler may destroy objects. Up and Cancel both end in Reset, but only Up can click.
 */
#include "engine/input/pointer_dispatcher.h"

#include "engine/core/game_object.h"

namespace gf {
namespace {

template <class I>
bool HasHandler(const GameObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (dynamic_cast<I*>(&c) && c.IsActiveAndEnabled()) return true;
    }
    return false;
}

// Climbs from the object to its parents, so a hit on a label inside a button reaches the button.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (o->ActiveInHierarchy() && !o->IsBeingDestroyed() && HasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls every matching component of the object; one of them may switch the others (or the object) off.
template <class I, class Fn>
void Execute(GameObject* target, Fn fn) {
    if (!target) return;
    WeakRef<GameObject> ref(target);
    // Collected before the first call, because a handler may add or remove components and upset a
    // loop by index.
    std::vector<WeakRef<Component>> components;
    for (size_t i = 0; i < target->ComponentCount(); ++i)
        if (dynamic_cast<I*>(&target->ComponentAt(i))) components.emplace_back(&target->ComponentAt(i));
    for (auto& c : components) {
        // If the object is gone or inactive the remaining calls are dropped; a disabled component
        // is merely passed over.
        if (!ref || !ref->ActiveInHierarchy()) return;
        Component* comp = c.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        fn(*dynamic_cast<I*>(comp));
    }
}

}  // namespace

// The last position is kept, so the next Move still gets a correct delta.
void PointerDispatcher::Reset() {
    m_press.Reset();
    m_click.Reset();
    m_drag.Reset();
    m_pressed = false;
    m_onUi = false;
    m_dragging = false;
    m_data.dragging = false;
    m_data.pointerPress = nullptr;
}

bool PointerDispatcher::Down(World& world, Vec2 position) {
    if (m_pressed) Up(world, m_data.position);  // a release we never heard of
    Reset();
    m_data = PointerEventData{};
    m_data.position = m_data.pressPosition = position;
    m_pressed = true;
    GameObject* hit = m_raycaster.Raycast(world, position);
    // The press stays recorded but not as one on the user interface, so Move and Up send nothing
    // for it and the caller can give it to the world.
    if (!hit) return false;
    m_onUi = true;
    WeakRef<GameObject> hitRef(hit);
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    if (down) {
        m_data.pointerPress = down;
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    }
    // The handler may have destroyed the object. The press still counts as taken, but no targets
    // are kept.
    if (!hitRef) return true;
    GameObject* click = FindHandler<IPointerClickHandler>(hitRef.Get());
    m_click = click;
    // An object that only handles clicks still counts as pressed. Where both exist they may
    // differ: a child can take down and up while its parent takes the click.
    m_press = down ? down : click;
    m_data.pointerPress = m_press.Get();
    if (GameObject* drag = FindHandler<IDragHandler>(hitRef.Get())) {
        m_drag = drag;
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
    }
    return true;
}

void PointerDispatcher::Move(World&, Vec2 position) {
    // Worked out before the position is overwritten, and kept current even with no press.
    m_data.delta = position - m_data.position;
    m_data.position = position;
    if (!m_pressed || !m_onUi) return;
    GameObject* drag = m_drag.Get();
    if (!drag) return;
    // Measured from the press, not the last step, so slow moves add up: (100, 100) to (103, 104)
    // counts as 5.
    if (!m_dragging && (position - m_data.pressPosition).Length() >= dragThreshold) {
        m_dragging = true;
        m_data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        // The drag takes the gesture over from a different pressed object: it is released, without a click.
        if (m_press.Get() != m_drag.Get()) {
            // If one object is both pressed and dragged, this part is skipped and Up may still
            // send a click.
            if (GameObject* press = m_press.Get())
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
            m_press.Reset();
            m_click.Reset();
            m_data.pointerPress = nullptr;
        }
    }
    // The move that starts the drag also sends its first OnDrag.
    if (m_dragging)
        if (GameObject* d = m_drag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void PointerDispatcher::Up(World& world, Vec2 position) {
    if (!m_pressed) return;
    // Gives a drag its final position, and may itself start one, which can take away the click.
    if (position != m_data.position) Move(world, position);
    if (m_onUi) {
        if (GameObject* press = m_press.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
        if (GameObject* click = m_click.Get()) {
            // A click needs the release to lead to the same click object as the press, though not
            // to the same child.
            GameObject* hit = m_raycaster.Raycast(world, position);
            if (hit && FindHandler<IPointerClickHandler>(hit) == click)
                Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
        }
        if (m_dragging)
            if (GameObject* d = m_drag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    }
    Reset();
}

// Like Up, but with no last move and no click.
void PointerDispatcher::Cancel(World&) {
    if (m_pressed && m_onUi) {
        if (GameObject* press = m_press.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
        if (m_dragging)
            if (GameObject* d = m_drag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    }
    Reset();
}

bool PointerDispatcher::Scroll(World& world, Vec2 position, Vec2 delta) {
    GameObject* hit = m_raycaster.Raycast(world, position);
    if (!hit) return false;
    if (GameObject* target = FindHandler<IScrollHandler>(hit)) {
        // Uses its own event data, so a press under way is not disturbed.
        PointerEventData data;
        data.position = position;
        data.scrollDelta = delta;
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    // Any user interface under the pointer takes the wheel, even if nothing there scrolls.
    return true;
}

}  // namespace gf
