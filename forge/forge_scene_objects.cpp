/*
 * Small scene components that act on saved preferences or on a tap, and a water animation split
 * over three classes. The preference readers look once, in Start or Awake, so a later change of a
 * key shows only after another call or a reload. For the water, the controller's Update adds frame
 * time into the material's "_FakeTime", and the renderer's LateUpdate reads it back and moves the
 * layers; the two meet only through that float.
 */
#include "forge/forge_scene_objects.h"

#include <cmath>

#include "core/base_scene.h"
#include "core/prefs.h"
#include "forge/decoration_rate.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace glintfall {

void MarketGuy::OpenMarket() {
    if (!baseScene) {
        gf::Scene& scene = gf::TheWorld().ActiveScene();
        // Stops at the first root that holds a BaseScene and keeps it for later taps. With none
        // found, the tap does nothing.
        for (size_t i = 0; i < scene.RootCount() && !baseScene; ++i)
            baseScene = scene.Root(i).GetComponentInChildren<BaseScene>();
    }
    if (BaseScene* scene = baseScene.Get()) scene->OpenPopup(kMarketPath, true);
}

void RouletteCheck::Start() {
    // A key never written reads as 0 and so counts as not ready.
    if (Prefs().GetInt(kSpinsKey, 0) <= 0)
        onNotReady.Invoke();
    else
        onReady.Invoke();
}

void OneTimeDisplay::Start() {
    // 0 or a missing key means not dismissed yet. Components with the same name share one
    // dismissal.
    if (gf::GameObject* hint = displayObject.Get()) hint->SetActive(Prefs().GetInt(name + "isdisplay", 0) == 0);
}

void OneTimeDisplay::Hide() {
    Prefs().SetInt(name + "isdisplay", 1);
    if (gf::GameObject* hint = displayObject.Get()) hint->SetActive(false);
}

void ReskinComponent::Awake() { Reskin(); }

void ReskinComponent::Reskin() {
    const int stage = Prefs().GetInt(kStageKey, 0);
    // The index is the stage: at stage 2 only stageObjects[2] is on. An empty entry still takes
    // its place, and a stage outside the list turns them all off.
    for (size_t i = 0; i < stageObjects.size(); ++i)
        if (gf::GameObject* object = stageObjects[i].Get()) object->SetActive(static_cast<int>(i) == stage);
}

void IronhavenHouse::Start() {
    gf::Log::Debug("IronhavenHouse: stage " + std::to_string(Prefs().GetInt(ReskinComponent::kStageKey, 0)));
}

float WaterMaterial::GetFloat(const std::string& name) const {
    // A lookup with find leaves the map unchanged; a float never set reads as 0.
    const auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void WaterShaderController::Update() {
    time += gf::Time().DeltaTime() * speed;
    if (WaterMaterial* material = image.Get()) material->SetFloat("_FakeTime", time);
}

void WaterRenderer::LateUpdate() {
    WaterMaterial* m = material.Get();
    if (!m) return;
    const float t = m->GetFloat("_FakeTime");
    // Skips the move until the water's time has advanced by kDecorationStep. The negative start
    // value forces the first draw, and a time that went backwards draws at once.
    if (m_drawnTime >= 0.0f && t - m_drawnTime < kDecorationStep && t >= m_drawnTime) return;
    m_drawnTime = t;
    for (size_t i = 0; i < layers.size(); ++i) {
        gf::Image* layer = layers[i].Get();
        if (!layer) continue;
        // Layer 0 moves left at 18 units per second of water time, layer 1 right at 32.
        const float pace = 18.0f + 14.0f * static_cast<float>(i);
        const float direction = i % 2 == 0 ? -1.0f : 1.0f;
        // The layer is two strips wide; wrapping by one strip makes the scroll seamless.
        float x = std::fmod(t * pace, stripWidth);
        const float y = std::sin(t * (1.1f + 0.4f * static_cast<float>(i))) * 3.0f;
        gf::RectTransform& rect = layer->rectTransform();
        // The resting height is taken before the first move; reading it later would add the bob to
        // itself.
        if (m_baseY.size() <= i) m_baseY.resize(i + 1, rect.anchoredPosition.y);
        // With a 720 strip at t = 10, layer 0 stands at -180 + 360 = 180 and layer 1 at 320 - 360
        // = -40.
        rect.anchoredPosition = {direction * x + (direction < 0 ? stripWidth / 2 : -stripWidth / 2), m_baseY[i] + y};
    }
}

void StartMachineTutorial::StartScenario() { onMachineTutorial.Invoke(); }

}  // namespace glintfall
