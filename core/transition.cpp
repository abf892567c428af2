/*
 * Runs a scene change behind a coloured overlay. LoadLevel creates a Transition, whose Awake makes
 * a persistent canvas, and then starts the Fade routine, which covers the screen, loads the scene,
 * uncovers it and destroys the canvas. The static canvasObject links these steps and also marks a
 * change as under way.
 */
#include "core/transition.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace glintfall {

void Transition::LoadLevel(const std::string& level, float duration, gf::Color fadeColor) {
    if (InProgress()) {
        gf::Log::Warning("Scene change to \"" + level + "\" ignored: another one is under way");
        return;
    }
    if (!gf::TheWorld().HasScene(level)) {
        // Fading to black and back for a scene that cannot load would only look like a hang.
        gf::Log::Error("Scene change to \"" + level + "\" ignored: no such scene");
        return;
    }
    gf::GameObject& object = gf::TheWorld().CreateObject("Transition");
    Transition& transition = object.AddComponent<Transition>();
    // The component must be added before this, since Awake creates the canvas that Fade looks up.
    transition.StartRoutine(transition.Fade(level, duration, fadeColor));
    if (gf::GameObject* canvas = canvasObject.Get()) {
        // Under the persistent canvas this object outlives the scene load, and with it the routine
        // that still has to fade out.
        object.SetParent(canvas, false);
        object.SetAsLastSibling();
    }
}

void Transition::Awake() {
    gf::GameObject& canvas = gf::TheWorld().CreateObject("TransitionCanvas");
    canvas.AddComponent<gf::Canvas>().sortOrder = kCanvasSortOrder;
    canvasObject = canvas;
    gf::DontDestroyOnLoad(canvas);
}

// Scales the colour's own alpha: with an alpha of 0.8, an opacity of 0.5 gives 0.4. Does nothing
// once the overlay is gone.
void Transition::SetOpacity(float opacity) {
    gf::GameObject* overlay = m_overlay.Get();
    if (gf::Image* image = overlay ? overlay->GetComponent<gf::Image>() : nullptr)
        image->color = m_color.WithAlpha(m_color.a * opacity);
}

// The parameters are taken by value because the coroutine goes on after LoadLevel has returned,
// when references to its arguments could dangle.
gf::Routine Transition::Fade(std::string level, float duration, gf::Color fadeColor) {
    gf::GameObject* canvas = canvasObject.Get();
    if (!canvas) co_return;
    m_color = fadeColor;
    gf::GameObject& overlay = canvas->CreateChild("Overlay");
    gf::RectTransform& rect = overlay.AddComponent<gf::RectTransform>();
    rect.Stretch();
    gf::Image& image = overlay.AddComponent<gf::Image>();
    image.raycastTarget = true;
    overlay.SetAsFirstSibling();
    m_overlay = overlay;
    SetOpacity(0.0f);

    const float half = duration * 0.5f;
    float elapsed = 0.0f;
    // A duration of 0 skips this loop and the later one, so there is no division by a zero half.
    while (elapsed < half) {
        elapsed += gf::Time().DeltaTime();
        SetOpacity(std::min(1.0f, elapsed / half));
        co_await gf::EndOfFrame();
    }
    // Shows one frame at full cover before loading, so a stall during the load is hidden.
    SetOpacity(1.0f);
    co_await gf::EndOfFrame();

    gf::TheWorld().LoadScene(level);
    // The new scene's first frames are drawn under the cover at its darkest, its pictures made a
    // frame's budget at a time; the fade lifts onto a scene that is ready (within a second).
    co_await gf::EndOfFrame();
    const gf::Engine* engine = gf::Engine::Instance();
    const gf::Renderer* renderer = engine ? engine->Service<gf::Renderer>() : nullptr;
    // The wait ends when the renderer is done or after one real second, whichever comes first;
    // without a renderer it is skipped.
    for (float held = 0.0f; renderer && renderer->DrawingUnderCover() && held < kLongestCoverHold;) {
        held += gf::Time().UnscaledDeltaTime();
        co_await gf::EndOfFrame();
    }
    elapsed = 0.0f;
    while (elapsed < half) {
        elapsed += gf::Time().DeltaTime();
        SetOpacity(1.0f - std::min(1.0f, elapsed / half));
        co_await gf::EndOfFrame();
    }
    SetOpacity(0.0f);
    co_await gf::EndOfFrame();

    // Takes the overlay and this object along as children and empties canvasObject, which lets
    // LoadLevel accept the next request.
    if (gf::GameObject* done = canvasObject.Get()) gf::Destroy(*done);
}

}  // namespace glintfall
