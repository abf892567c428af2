#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/timer_check.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace glintfall {

class BaseScene;

// The trader: a tap opens the market.
class MarketGuy : public gf::Component {
public:
    gf::WeakRef<BaseScene> baseScene;
    void OpenMarket();
    std::string TypeName() const override { return "MarketGuy"; }
    static constexpr const char* kMarketPath = "Popups/MarketPopup";
};

// Ready while free roulette spins are left.
class RouletteCheck : public gf::Component, public IIndicatorEvent {
public:
    gf::Event<> onReady;
    gf::Event<> onNotReady;
    gf::Event<>& OnReady() override { return onReady; }
    gf::Event<>& OnNotReady() override { return onNotReady; }
    std::string TypeName() const override { return "RouletteCheck"; }
    static constexpr const char* kSpinsKey = "PlayerFreeSpinsAmountKey";

protected:
    void Start() override;
};

// A hint shown until the player dismisses it once ("<name>isdisplay").
class OneTimeDisplay : public gf::Component {
public:
    std::string name;
    gf::WeakRef<gf::GameObject> displayObject;
    void Hide();
    std::string TypeName() const override { return "OneTimeDisplay"; }

protected:
    void Start() override;
};

// One look per story stage ("CurrentStoryStage").
class ReskinComponent : public gf::Component {
public:
    std::vector<gf::WeakRef<gf::GameObject>> stageObjects;
    void Reskin();
    std::string TypeName() const override { return "ReskinComponent"; }
    static constexpr const char* kStageKey = "CurrentStoryStage";

protected:
    void Awake() override;
};

class IronhavenHouse : public gf::Component {
public:
    gf::WeakRef<ReskinComponent> reskinComponent;
    std::string TypeName() const override { return "IronhavenHouse"; }

protected:
    void Start() override;
};

// The float parameters a water picture is drawn with.
class WaterMaterial : public gf::Component {
public:
    std::map<std::string, float> floats;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name) const;
    std::string TypeName() const override { return "WaterMaterial"; }
};

// Animated water: accumulates time and hands it to the water's material as "_FakeTime".
class WaterShaderController : public gf::Component {
public:
    gf::WeakRef<WaterMaterial> image;
    float speed = 1.0f;
    float time = 0.0f;
    std::string TypeName() const override { return "WaterShaderController"; }

protected:
    void Update() override;
};

// Draws the water from its material's "_FakeTime": two copies of a wave strip scroll sideways, each
// at its own pace, and bob a little, so the surface seems to flow. It moves only pictures already
// made; nothing is rasterised per frame.
class WaterRenderer : public gf::Component {
public:
    gf::WeakRef<WaterMaterial> material;
    std::vector<gf::WeakRef<gf::Image>> layers;  // each holds two strips side by side
    float stripWidth = 720.0f;
    std::string TypeName() const override { return "WaterRenderer"; }

protected:
    void LateUpdate() override;

private:
    std::vector<float> m_baseY;
    float m_drawnTime = -1.0f;
};

// Starts the machine part of the forge tutorial; the tutorial listens to the event.
class StartMachineTutorial : public gf::Component {
public:
    void StartScenario();
    inline static gf::Event<> onMachineTutorial;
    std::string TypeName() const override { return "StartMachineTutorial"; }
};

}  // namespace glintfall
