/*
 * Builds a small scene entirely in code: a turning sprite, a canvas with labels, a routine that
 * counts seconds and a popup opened by a button. RegisterDemoScene hands the world a builder
 * function, and BuildDemo creates the objects and connects them when that function is called. The
 * open button calls DemoController, which adds the popup to the canvas and removes it again, while
 * DemoClock writes into a label it is given.
 */
#include "engine/app/demo_scene.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gf {
namespace {

// Opacity the panel behind the popup fades to; below 1, so the scene stays faintly visible.
constexpr float kDark = 0.859375f;

Text& AddText(GameObject& parent, const std::string& name, const std::string& value, int size, Vec2 pos, Vec2 box,
              Color color = Color::Hex(0xFFF4E0)) {
    GameObject& o = parent.CreateChild(name);
    RectTransform& r = EnsureRectTransform(o);
    r.anchoredPosition = pos;
    r.sizeDelta = box;
    Text& t = o.AddComponent<Text>();
    t.SetText(value);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = color;
    // Labels lie over their buttons, 340 by 80 on the 360 by 100 open button for instance, and
    // must not take the presses meant for them.
    t.raycastTarget = false;
    return t;
}

Image& AddImage(GameObject& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    RectTransform& r = EnsureRectTransform(o);
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    Image& image = o.AddComponent<Image>();
    // An empty name leaves the image without a sprite.
    if (!picture.empty()) image.SetSprite(picture);
    return image;
}

// Counts the seconds the scene has been open, to show a routine at work.
class DemoClock : public Component {
public:
    // Not owned; BuildDemo sets it right after adding the component.
    Text* label = nullptr;

protected:
    void Start() override { StartRoutine(Count()); }

private:
    Routine Count() {
        // The text is written before the wait, so "0 s" shows at once and "1 s" after the first
        // second. It counts finished waits and reads no clock, so small delays add up.
        for (int seconds = 0;; ++seconds) {
            if (label) label->SetText("Routine: " + std::to_string(seconds) + " s");
            co_await WaitSeconds(1.0f);
        }
    }
};

// Opens and closes the popup: a full-screen panel fades to dark behind a framed window.
class DemoController : public Component {
public:
    // Must be set before OpenPopup runs, which uses it unchecked.
    GameObject* canvas = nullptr;
    // Stays empty when there is no audio service; PlayClick then does nothing.
    std::shared_ptr<AudioClip> click;

    void OpenPopup() {
        // A panel that is set means the popup is already open, so a repeated call adds no second
        // one.
        if (m_panel) return;
        PlayClick();
        // The panel is created before the popup because later siblings draw over earlier ones: it
        // covers the scene but not the window.
        GameObject& panel = canvas->CreateChild("Panel");
        EnsureRectTransform(panel).Stretch();
        Image& dark = panel.AddComponent<Image>();
        dark.color = Color(0, 0, 0, 0);  // catches every press behind the popup
        DoFade(dark, kDark, 0.2f);
        m_panel = &panel;

        GameObject& popup = canvas->CreateChild("Popup");
        EnsureRectTransform(popup).sizeDelta = {560, 420};
        popup.AddComponent<Image>().SetSprite("UI/PopupFrame");
        AddText(popup, "Title", "Hello, smith!", 34, {0, 188}, {400, 50});
        AddText(popup, "Body", "A popup over a darkened panel.\nВсплывающее окно поверх затемнения.", 24, {0, 30},
                {480, 120}, Color::Hex(0x4A2A12));
        Image& close = AddImage(popup, "CloseButton", "UI/ButtonGreen", {0, -120}, {260, 84});
        close.gameObject().AddComponent<Button>().onClick.AddListener([this] { ClosePopup(); });
        AddText(close.gameObject(), "Label", "Close", 30, {0, 0}, {240, 70});
        // The window starts at 60 percent of its size and grows to full size in a quarter of a
        // second; OutBack carries it slightly past 1 before it settles.
        popup.transform().SetLocalScale(0.6f);
        DoScale(popup.transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
        m_popup = &popup;
    }

    void ClosePopup() {
        if (!m_popup) return;
        PlayClick();
        Destroy(*m_popup);
        m_popup = nullptr;
        // The popup goes at once, but the panel lives on until its fade ends. Clearing m_panel now
        // lets OpenPopup make a new panel meanwhile, and the callback's own copy of the pointer
        // makes sure the old one is destroyed.
        GameObject* panel = m_panel;
        m_panel = nullptr;
        if (auto* dark = panel->GetComponent<Image>()) DoFade(*dark, 0.0f, 0.2f).OnComplete([panel] { Destroy(*panel); });
    }

protected:
    void Update() override {
        auto* input = Engine::Current().Service<Input>();
        if (input && input->GetKeyDown("Escape")) {
            // Escape closes an open popup first; only with none open does it quit.
            if (m_popup) ClosePopup();
            else Engine::Current().RequestQuit(0);
        }
    }

private:
    void PlayClick() {
        if (auto* audio = Engine::Current().Service<Audio>(); audio && click) audio->PlayEffect(click, false, 1.0f, 0);
    }

    // Both pointers are set in OpenPopup and cleared in ClosePopup, so a set m_popup means m_panel
    // is set as well.
    GameObject* m_panel = nullptr;
    GameObject* m_popup = nullptr;
};

void BuildDemo(const std::string& title) {
    World& world = Engine::Current().world();

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = Color::Hex(0x2A1A12);

    GameObject& gem = world.CreateObject("Gem");
    gem.transform().SetLocalPosition({0, 1.5f});
    SpriteRenderer& sprite = gem.AddComponent<SpriteRenderer>();
    sprite.SetSprite("Game/Block21");
    sprite.drawSize = Vec2{2.4f, 2.4f};
    // Each turn takes 4 seconds and repeats without end. FastBeyond360 keeps the full turn, which
    // would otherwise end at the angle it started from, and linear easing keeps the speed even
    // where one loop meets the next.
    DoRotate(gem.transform(), 360.0f, 4.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);

    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    // Positions and sizes below are laid out for a 720 by 1280 canvas; 0.5 weighs width and height
    // equally when the screen has another shape.
    scaler.referenceResolution = {720, 1280};
    scaler.matchWidthOrHeight = 0.5f;

    AddText(canvasObject, "Title", title, 44, {0, 520}, {680, 70});
    AddText(canvasObject, "TitleRu", "Демонстрация движка", 34, {0, 460}, {680, 60}, Color::Hex(0xF2B35A));
    Text& clockLabel = AddText(canvasObject, "RoutineLabel", "Routine: 0 s", 28, {0, -180}, {600, 50});

    Image& open = AddImage(canvasObject, "OpenButton", "UI/Button", {0, -320}, {360, 100});
    AddText(open.gameObject(), "Label", "Open popup", 32, {0, 0}, {340, 80});

    auto& controller = canvasObject.AddComponent<DemoController>();
    controller.canvas = &canvasObject;
    if (auto* audio = Engine::Current().Service<Audio>()) controller.click = audio->LoadClip("Sounds/Button");
    // The reference captured here is bound to the component, not to a local object, so it stays
    // usable after BuildDemo returns.
    open.gameObject().AddComponent<Button>().onClick.AddListener([&controller] { controller.OpenPopup(); });
    canvasObject.AddComponent<DemoClock>().label = &clockLabel;
}

}  // namespace

void RegisterDemoScene(Engine& engine, const std::string& title) {
    // The title is copied into the builder, which may run after the caller's string is gone.
    engine.world().RegisterScene("Demo", [title](Scene&) { BuildDemo(title); });
}

}  // namespace gf
