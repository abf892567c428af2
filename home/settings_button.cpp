/*
 * Creates the settings gear and connects its click to opening the settings popup on the scene it
 * belongs to. A scene can add the gear itself while being built, or have it attached through a
 * listener that waits for the scene's name and then looks for a canvas. The listener first checks
 * that no gear is there, so a scene does not end up with two.
 */
#include "home/settings_button.h"

#include <deque>

#include "core/animated_button.h"
#include "home/settings_popup.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace glintfall {

void SettingsButton::OnEnable() {
    if (!levelScene) levelScene = gf::TheWorld().FindObjectOfType<BaseScene>();
}

void SettingsButton::OnSettingsPressed() {
    // Searches again in case no scene existed when the gear was enabled, or the one found then is
    // gone.
    if (!levelScene) levelScene = gf::TheWorld().FindObjectOfType<BaseScene>();
    if (BaseScene* scene = levelScene.Get()) scene->OpenPopup<SettingsPopup>(SettingsPopup::kPath, {}, true);
}

SettingsButton& AddSettingsButton(gf::GameObject& canvas, bool top) {
    AnimatedButton& button = ui::AddButton(canvas, SettingsButton::kName, "UI/Settings", {0, 0}, {92, 92});
    // The anchor and the sign of y change together: 62 down from the top edge, or 62 up from the
    // bottom one. Changing just one would push the gear off the canvas.
    ui::Place(button.gameObject(), {62, top ? -62.0f : 62.0f}, {92, 92}, {0.0f, top ? 1.0f : 0.0f});
    ui::AddClickSound(button);
    SettingsButton& settings = button.gameObject().AddComponent<SettingsButton>();
    button.onClick.AddListener(&settings, [&settings] { settings.OnSettingsPressed(); });
    return settings;
}

namespace {
// Breadth-first: a scene's own gear sits near the top, above a map's thousands of buttons.
bool HasNamed(gf::World& world, const std::string& name) {
    // A queue gives the level by level order: roots first, then their children. The walk stops at
    // the first match.
    gf::Scene& scene = world.ActiveScene();
    std::deque<const gf::GameObject*> queue;
    for (size_t i = 0; i < scene.RootCount(); ++i) queue.push_back(&scene.Root(i));
    while (!queue.empty()) {
        const gf::GameObject* object = queue.front();
        queue.pop_front();
        if (object->Name() == name) return true;
        for (size_t i = 0; i < object->ChildCount(); ++i) queue.push_back(&object->Child(i));
    }
    return false;
}
}  // namespace

void AttachSettingsButtonTo(const char* sceneName) {
    // The name is copied into the listener, which outlives this call and runs for each scene built
    // later.
    gf::TheWorld().onSceneBuilt.AddListener([name = std::string(sceneName)](const std::string& built, gf::Scene&) {
        gf::World& world = gf::TheWorld();
        // A scene that already has a gear of its own keeps it.
        if (built != name || HasNamed(world, SettingsButton::kName) || world.FindObjectOfType<SettingsButton>(true))
            return;
        gf::GameObject* canvas = world.Find("Canvas");
        // A canvas of another name will do; with none at all, the scene gets no gear.
        if (!canvas) {
            gf::Canvas* any = world.FindObjectOfType<gf::Canvas>();
            canvas = any ? &any->gameObject() : nullptr;
        }
        // Their top corners hold the coins bar and the way back.
        if (canvas) AddSettingsButton(*canvas, false);
    });
}

}  // namespace glintfall
