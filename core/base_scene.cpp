/*
 * Opens popups through a routine that waits for the template, places a panel and then the popup
 * above it, and records both on a stack. Closing by the scene, by the popup itself or through its
 * destruction ends in RemoveEntry, which drops the entry at once and lets the panel fade out
 * afterwards. Entries hold weak references, so every use has to allow for objects that are already
 * gone. The stack count therefore falls before the panel has left the screen.
 */
#include "core/base_scene.h"

#include "core/template_references.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_request.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace glintfall {

// Sits on every popup the scene opened and tells the scene when the popup's object goes, so a popup
// destroyed by other code does not leave its entry or its panel behind.
class PopupStackLink : public gf::Component {
public:
    gf::WeakRef<BaseScene> scene;
    std::string TypeName() const override { return "PopupStackLink"; }

protected:
    void OnDestroy() override {
        // After a normal close the entry is already gone, and this call finds nothing more to
        // remove for the popup.
        if (BaseScene* owner = scene.Get()) owner->ForgetPopup(gameObject());
    }
};

namespace {
// The scene's own canvas: persistent ones (a transition's overlay) are not the scene's.
gf::Canvas* FirstSceneCanvas() {
    // Looks through the active scene's roots in order and takes the first canvas found in or under
    // one.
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
    // Looked up again here in case the canvas did not exist at Awake or has since been destroyed.
    if (!canvas) canvas = FirstSceneCanvas();
    gf::Canvas* c = canvas.Get();
    return c ? &c->gameObject() : nullptr;
}

void BaseScene::ReportMissingComponent(const std::string& popupName) {
    gf::Log::Error("Popup \"" + popupName + "\" has no component of the type its opener asked for");
}

gf::GameObject* BaseScene::TopPopup() const { return m_popups.empty() ? nullptr : m_popups.back().popup.Get(); }

std::string BaseScene::TopPopupName() const {
    if (m_popups.empty()) return {};
    const std::string& path = m_popups.back().templatePath;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name and callback are taken by value because the coroutine outlives the caller's arguments
// while it waits for the load.
gf::Routine BaseScene::OpenPopupRoutine(std::string popupName, std::function<void(gf::GameObject&)> onOpened,
                                        bool darken) {
    gf::Resources* resources = gf::Resources::Current();
    if (!resources) co_return;
    std::shared_ptr<gf::ResourceRequest> request = resources->Prefabs().LoadPrefabAsync(popupName);
    while (!request->IsDone()) co_await gf::NextFrame();

    std::shared_ptr<const gf::Prefab> prefab = request->GetPrefab();
    // Fetched after the wait, since the canvas may have changed or gone while the template loaded.
    gf::GameObject* canvasObject = CanvasObject();
    if (request->Failed() || !prefab || !*prefab || !canvasObject) {
        // Nothing is placed, so nothing is left to block the screen.
        gf::Log::Error("Popup \"" + popupName + "\" cannot be opened: " +
                       (!canvasObject ? std::string("the scene has no canvas") : request->Error()));
        co_return;
    }

    gf::GameObject& panel = canvasObject->CreateChild(kPanelName);
    gf::RectTransform& panelRect = panel.AddComponent<gf::RectTransform>();
    // Anchors at opposite corners with zero size difference stretch the panel over the whole
    // canvas.
    panelRect.anchorMin = {0.0f, 0.0f};
    panelRect.anchorMax = {1.0f, 1.0f};
    panelRect.pivot = {0.5f, 0.5f};
    panelRect.sizeDelta = {0.0f, 0.0f};
    panelRect.anchoredPosition = {0.0f, 0.0f};
    gf::Image& panelImage = panel.AddComponent<gf::Image>();
    panelImage.color = gf::Color(0.0f, 0.0f, 0.0f, 0.0f);
    // Touches are caught even when darken is false and the panel stays fully transparent.
    panelImage.raycastTarget = true;
    panel.SetAsLastSibling();
    if (darken) StartRoutine(FadeIn(gf::WeakRef<gf::Image>(panelImage), kPanelFadeTime));

    gf::GameObject& popup = gf::Instantiate(*prefab, canvasObject);
    popup.SetAsLastSibling();
    // Unset references are only logged; the popup still opens.
    for (const std::string& member : UnsetReferences(popup))
        gf::Log::Error("Popup \"" + popupName + "\": its template leaves " + member + " unset");
    if (Popup* base = popup.GetComponent<Popup>()) base->parentScene = this;
    popup.AddComponent<PopupStackLink>().scene = this;
    // The entry, parentScene and the link are all in place before onOpened runs, so a callback
    // that closes the popup or asks for the top one finds a complete stack.
    m_popups.push_back(PopupEntry{gf::WeakRef<gf::GameObject>(popup), gf::WeakRef<gf::GameObject>(panel), popupName});
    if (onOpened) onOpened(popup);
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
        // Progress is a fraction of the duration: at 0.2 s and 60 frames a second each frame adds
        // about 0.083, and halfway a panel that began at 0 has alpha 0.43.
        t += gf::Time().DeltaTime() / time;
    }
}

gf::Routine BaseScene::FadeOut(gf::WeakRef<gf::Image> image, float time, std::function<void()> onComplete) {
    // With no image to fade, completion runs at once, so a panel lacking one is still removed. An
    // image lost during the fade ends the routine without calling onComplete.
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

void BaseScene::RemoveEntry(size_t index) {
    // Copied before the erase, which destroys the entry it comes from. The fade's callback holds
    // the same weak reference and so tolerates a panel destroyed in the meantime.
    const gf::WeakRef<gf::GameObject> panel = m_popups[index].panel;
    m_popups.erase(m_popups.begin() + static_cast<std::ptrdiff_t>(index));
    gf::GameObject* p = panel.Get();
    if (!p || p->IsBeingDestroyed()) return;
    gf::RoutineHandle fade;
    if (!IsBeingDestroyed()) {
        gf::Image* image = p->GetComponent<gf::Image>();
        fade = StartRoutine(FadeOut(gf::WeakRef<gf::Image>(image), kPanelFadeTime, [panel] {
            if (gf::GameObject* alive = panel.Get()) gf::Destroy(*alive);
        }));
    }
    // A scene controller that cannot run the fade (switched off, or going) must not leave the panel up.
    if (!fade) gf::Destroy(*p);
}

void BaseScene::ClosePopup() {
    if (!m_popups.empty()) RemoveEntry(m_popups.size() - 1);
}

void BaseScene::ClosePopup(gf::GameObject& popup) { ForgetPopup(popup); }

void BaseScene::ForgetPopup(const gf::GameObject& popup) {
    // Walks backwards so an erase does not shift entries still to be visited. With A, B, C open,
    // forgetting B removes index 1 and then still checks A at index 0.
    for (size_t i = m_popups.size(); i-- > 0;) {
        gf::GameObject* entry = m_popups[i].popup.Get();
        // Entries whose popup no longer exists are cleared in the same pass.
        if (entry == &popup || !entry) RemoveEntry(i);
    }
}

void BaseScene::CloseCurrentPopup() {
    gf::GameObject* top = TopPopup();
    if (!top) return;
    if (Popup* popup = top->GetComponent<Popup>()) popup->Close();
}

}  // namespace glintfall
