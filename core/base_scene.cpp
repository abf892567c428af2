#include "core/base_scene.h"

#include "engine/core/engine.h"
#include "engine/resources/resource_request.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {
// The scene's own canvas: persistent ones (a transition's overlay) are not the scene's.
gf::Canvas* FirstSceneCanvas() {
    gf::Scene& scene = gf::TheWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (gf::Canvas* found = scene.Root(i).GetComponentInChildren<gf::Canvas>()) return found;
    return nullptr;
}
}  // namespace

void BaseScene::Awake() {
    if (!canvas) canvas = FirstSceneCanvas();
}

gf::GameObject* BaseScene::CanvasObject() {
    if (!canvas) canvas = FirstSceneCanvas();
    gf::Canvas* c = canvas.Get();
    return c ? &c->gameObject() : nullptr;
}

void BaseScene::ReportMissingComponent(const std::string& popupName) {
    gf::Log::Error("Popup \"" + popupName + "\" has no component of the type its opener asked for");
}

gf::GameObject* BaseScene::TopPopup() const { return currentPopups.empty() ? nullptr : currentPopups.back().Get(); }

gf::Routine BaseScene::OpenPopupRoutine(std::string popupName, std::function<void(gf::GameObject&)> onOpened,
                                        bool darken) {
    gf::Resources* resources = gf::Resources::Current();
    if (!resources) co_return;
    std::shared_ptr<gf::ResourceRequest> request = resources->Prefabs().LoadPrefabAsync(popupName);
    while (!request->IsDone()) co_await gf::NextFrame();

    std::shared_ptr<const gf::Prefab> prefab = request->GetPrefab();
    gf::GameObject* canvasObject = CanvasObject();
    if (request->Failed() || !prefab || !*prefab || !canvasObject) {
        // Nothing is placed, so nothing is left to block the screen.
        gf::Log::Error("Popup \"" + popupName + "\" cannot be opened: " +
                       (!canvasObject ? std::string("the scene has no canvas") : request->Error()));
        co_return;
    }

    gf::GameObject& panel = canvasObject->CreateChild(kPanelName);
    gf::RectTransform& panelRect = panel.AddComponent<gf::RectTransform>();
    panelRect.anchorMin = {0.0f, 0.0f};
    panelRect.anchorMax = {1.0f, 1.0f};
    panelRect.pivot = {0.5f, 0.5f};
    panelRect.sizeDelta = {0.0f, 0.0f};
    panelRect.anchoredPosition = {0.0f, 0.0f};
    gf::Image& panelImage = panel.AddComponent<gf::Image>();
    panelImage.color = gf::Color(0.0f, 0.0f, 0.0f, 0.0f);
    panelImage.raycastTarget = true;
    panel.SetAsLastSibling();
    currentPanels.emplace_back(panel);
    if (darken) StartRoutine(FadeIn(gf::WeakRef<gf::Image>(panelImage), kPanelFadeTime));

    gf::GameObject& popup = gf::Instantiate(*prefab, canvasObject);
    popup.SetAsLastSibling();
    if (Popup* base = popup.GetComponent<Popup>()) base->parentScene = this;
    if (onOpened) onOpened(popup);
    currentPopups.emplace_back(popup);
}

gf::Routine BaseScene::FadeIn(gf::WeakRef<gf::Image> image, float time) {
    if (!image) co_return;
    const float a0 = image->color.a;
    float t = 0.0f;
    while (t < 1.0f) {
        gf::Image* target = image.Get();
        if (!target) co_return;
        target->color.a = a0 + (kPanelAlpha - a0) * t;
        co_await gf::NextFrame();
        t += gf::Time().DeltaTime() / time;
    }
}

gf::Routine BaseScene::FadeOut(gf::WeakRef<gf::Image> image, float time, std::function<void()> onComplete) {
    if (!image) {
        if (onComplete) onComplete();
        co_return;
    }
    const float a0 = image->color.a;
    float t = 0.0f;
    while (t < 1.0f) {
        gf::Image* target = image.Get();
        if (!target) co_return;
        target->color.a = a0 + (0.0f - a0) * t;
        co_await gf::NextFrame();
        t += gf::Time().DeltaTime() / time;
    }
    if (onComplete) onComplete();
}

void BaseScene::ClosePopup() {
    if (currentPopups.empty()) return;
    gf::WeakRef<gf::GameObject> top = currentPopups.back();
    currentPopups.pop_back();
    if (!top) return;
    if (currentPanels.empty()) return;
    gf::WeakRef<gf::GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    if (gf::GameObject* p = panel.Get()) {
        gf::Image* image = p->GetComponent<gf::Image>();
        const gf::RoutineHandle fade =
            StartRoutine(FadeOut(gf::WeakRef<gf::Image>(image), kPanelFadeTime, [panel] {
                if (gf::GameObject* alive = panel.Get()) gf::Destroy(*alive);
            }));
        // A scene controller that cannot run the fade (switched off) must not leave the panel up.
        if (!fade) gf::Destroy(*p);
    }
}

void BaseScene::CloseCurrentPopup() {
    gf::GameObject* top = TopPopup();
    if (!top) return;
    if (Popup* popup = top->GetComponent<Popup>()) popup->Close();
}

}  // namespace glintfall
