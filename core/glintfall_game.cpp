#include "core/glintfall_game.h"

#include <memory>
#include <string>

#include "core/base_scene.h"
#include "core/home_scene.h"
#include "core/shell_popups.h"
#include "core/transition.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/util/number_text.h"

namespace glintfall {

namespace {

BaseScene* ActiveSceneController() {
    gf::Scene& scene = gf::TheWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (BaseScene* found = scene.Root(i).GetComponentInChildren<BaseScene>()) return found;
    return nullptr;
}

void RegisterAutopilotCommands(gf::Autopilot& autopilot) {
    using Result = gf::Autopilot::Result;
    // expect-scene NAME: the active scene is NAME.
    autopilot.Register("expect-scene", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-scene needs a scene name");
        const std::string& active = gf::TheWorld().ActiveScene().Name();
        return active == c.args[0] ? Result::Next() : Result::Fail("the scene is " + active);
    });
    // wait-scene NAME [SECONDS]: waits until NAME is active and no scene change is under way.
    autopilot.Register("wait-scene", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("wait-scene needs a scene name");
        double limit = 10.0;
        if (c.args.size() > 1 && !gf::ParseDouble(c.args[1], limit)) return Result::Fail("not a number of seconds");
        gf::FrameTime& time = gf::Time();
        if (!c.begun) {
            c.begun = true;
            c.startTicks = time.GameTicks();
        }
        if (gf::TheWorld().ActiveScene().Name() == c.args[0] && !Transition::InProgress()) return Result::Next();
        if (time.GameTicks() - c.startTicks > gf::SecondsToTicks(limit))
            return Result::Fail("the scene is still " + gf::TheWorld().ActiveScene().Name());
        return Result::Wait();
    });
    // expect-popup NAME|none: the top popup of the scene came from "Popups/NAME" (or from the path NAME).
    autopilot.Register("expect-popup", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-popup needs a popup name or none");
        BaseScene* scene = ActiveSceneController();
        const std::string top = scene ? scene->TopPopupName() : std::string();
        const std::string path = scene && scene->OpenPopupCount() ? scene->CurrentPopups().back().templatePath : "";
        const std::string& wanted = c.args[0];
        if (wanted == "none") return top.empty() ? Result::Next() : Result::Fail("the top popup is " + top);
        if (wanted == top || wanted == path) return Result::Next();
        return Result::Fail(top.empty() ? std::string("no popup is open") : "the top popup is " + top);
    });
    // expect-popups N: the scene controller has N popups open.
    autopilot.Register("expect-popups", [](gf::Autopilot::Command& c) {
        if (c.args.empty()) return Result::Fail("expect-popups needs a count");
        BaseScene* scene = ActiveSceneController();
        const size_t open = scene ? scene->OpenPopupCount() : 0;
        return std::to_string(open) == c.args[0] ? Result::Next()
                                                 : Result::Fail(std::to_string(open) + " popups are open");
    });
}

}  // namespace

void InstallGlintfall(gf::Engine& engine) {
    engine.world().RegisterScene(HomeScene::kSceneName, [](gf::Scene&) { BuildHomeScene(); });
    gf::Resources* resources = engine.Service<gf::Resources>();
    if (!resources) resources = &engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
    RegisterShellPopups(resources->Prefabs());
    if (gf::Autopilot* autopilot = engine.Service<gf::Autopilot>()) RegisterAutopilotCommands(*autopilot);
}

}  // namespace glintfall
