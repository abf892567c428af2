/*
 * Brings the scenery into the game in two ways: a listener adds it to the map and forge scenes
 * once they are built, and a scene of its own shows both sets on one canvas. Both are set up when
 * the module is installed.
 */
#include "decoration/decoration_module.h"

#include "core/base_scene.h"
#include "core/shared_objects.h"
#include "core/sound_manager.h"
#include "core/ui_factory.h"
#include "decoration/decoration_builders.h"
#include "economy/economy_templates.h"
#include "engine/core/engine.h"

namespace glintfall {

namespace {

void DressWhenBuilt(const std::string& scene, gf::Scene&) {
    if (scene != "LevelScene" && scene != "ForgeScene") return;
    // This must wait until the scene is built, because AddLayer searches the finished objects for
    // its parent and its place among the backgrounds.
    gf::GameObject* layer = decor::AddLayer();
    if (!layer) return;
    if (scene == "LevelScene")
        decor::DressMap(*layer);
    else
        decor::DressForge(*layer);
}

// Makes a band of the canvas between two height fractions and returns the scenery layer inside it,
// not the band. The layer is created after the background so that it lies over it. The map's band,
// 0.5 to 0.92, is 0.42 of the height, which is also the scale given to the map's first screen: on
// a 1280 high canvas both come to about 538 units.
gf::GameObject& Half(gf::GameObject& canvas, const char* name, const char* background, float bottom, float top) {
    gf::GameObject& half = gf::TheWorld().CreateObject(name, &canvas);
    gf::RectTransform& rect = ui::Stretch(half);
    rect.anchorMin = {0.0f, bottom};
    rect.anchorMax = {1.0f, top};
    gf::Image& back = ui::AddImage(half, "Background", background, {0, 0}, {0, 0});
    ui::Stretch(back.gameObject());
    back.preserveAspect = false;
    back.raycastTarget = false;
    gf::GameObject& layer = gf::TheWorld().CreateObject(decor::kLayerName, &half);
    ui::Stretch(layer);
    return layer;
}

// The swamp of the map above, the forge's workshop below, and a coins bar for the crow's coin.
void BuildDecorationScene() {
    CreateSharedSceneObjects();
    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    gf::GameObject& controller = gf::TheWorld().CreateObject("DecorationScene");
    BaseScene& scene = controller.AddComponent<BaseScene>();
    scene.canvas = canvas.GetComponent<gf::Canvas>();
    controller.AddComponent<SetBgSoundOnStart>().bgMusicName = "Home";

    // The map's first screen, shrunk into the upper half.
    decor::DressMap(Half(canvas, "Swamp", "Decor/Swamp", 0.5f, 0.92f)).transform().SetLocalScale(0.42f);
    decor::DressForge(Half(canvas, "Workshop", "Decor/Workshop", 0.0f, 0.5f));

    // The crow finds its coin's target through the path "Canvas/TopBar/BuyCoinsBar", so the names
    // of the canvas and of this bar must match it.
    gf::GameObject& topBar = gf::TheWorld().CreateObject("TopBar", &canvas);
    gf::RectTransform& bar = ui::Place(topBar, {0, -50}, {720, 100}, {0.5f, 1.0f});
    (void)bar;
    gf::Image& plank = topBar.AddComponent<gf::Image>();
    plank.SetSprite("Game/TopBar");
    plank.raycastTarget = false;
    BuildBuyCoinsBar(topBar, &scene, {0, 0});
}

}  // namespace

Module DecorationModule() {
    Module module;
    module.name = "decoration";
    module.install = [](ModuleContext& ctx) {
        ctx.engine.world().RegisterScene("DecorationScene", [](gf::Scene&) { BuildDecorationScene(); });
        // The listener hears of other scenes too; DressWhenBuilt picks out its two by name.
        ctx.engine.world().onSceneBuilt.AddListener(&DressWhenBuilt);
        return true;
    };
    return module;
}

}  // namespace glintfall
