/*
 * Adds the roulette to the game: it registers the scene, remembers where the player came from and
 * gives the autopilot its roulette commands. Installing sets up a listener that notes the name of
 * each other scene as it is built and hands the latest one to the manager when the roulette is
 * built. The commands work on the manager in the active scene and fail when there is none.
 */
#include "roulette/roulette_module.h"

#include <deque>
#include <memory>
#include <string>

#include "core/level_to_play.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/util/number_text.h"
#include "engine/util/random.h"
#include "roulette/roulette_manager.h"
#include "roulette/roulette_scene.h"

namespace glintfall {

namespace {

// Searches the scene's roots in order and returns the first manager found, or null, which the
// callers have to check.
RouletteManager* FindManager(gf::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (RouletteManager* found = scene.Root(i).GetComponentInChildren<RouletteManager>(true)) return found;
    return nullptr;
}

RouletteManager* ActiveManager() { return FindManager(gf::TheWorld().ActiveScene()); }

void RegisterAutopilot(gf::Autopilot& autopilot) {
    using Result = gf::Autopilot::Result;
    // roulette-draws R...: the next spins draw these numbers (1..100) instead of strong random ones,
    // through the same arithmetic; once they are used up the strong source takes over again.
    autopilot.Register("roulette-draws", [](gf::Autopilot::Command& c) {
        RouletteManager* manager = ActiveManager();
        if (!manager) return Result::Fail("no roulette in this scene");
        // The queue is shared, so it outlives this command and copies of the function stored in
        // rand all draw from the same numbers.
        auto words = std::make_shared<std::deque<uint32_t>>();
        for (const std::string& arg : c.args) {
            double value = 0;
            // The numbers are all checked before rand is replaced, so a bad one leaves the current
            // source in place. Fractions are cut off: 42.9 draws as 42.
            if (!gf::ParseDouble(arg, value) || value < 1 || value > 100) return Result::Fail("not a draw from 1 to 100");
            words->push_back(RandomWordFor(static_cast<int>(value)));
        }
        manager->rand = [words](void* buffer, size_t size) {
            // Just four-byte requests use up a queued number; a request of another size goes to
            // the strong source and leaves the queue alone.
            if (words->empty() || size != 4) {
                gf::CryptoRandom::Fill(buffer, size);
                return;
            }
            const uint32_t w = words->front();
            words->pop_front();
            auto* out = static_cast<unsigned char*>(buffer);
            // The lowest byte goes first, so the word 0x01020304 is written as 04 03 02 01.
            for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(w >> (8 * i));
        };
        return Result::Next();
    });
    // roulette-expect-buttons on|off: both spin buttons can be pressed, or neither can.
    autopilot.Register("roulette-expect-buttons", [](gf::Autopilot::Command& c) {
        if (c.args.empty() || (c.args[0] != "on" && c.args[0] != "off")) return Result::Fail("expected on or off");
        RouletteManager* manager = ActiveManager();
        if (!manager) return Result::Fail("no roulette in this scene");
        const bool wanted = c.args[0] == "on";
        for (const auto& button : {manager->singleSpinButton, manager->multSpinButton}) {
            AnimatedButton* b = button.Get();
            if (!b) return Result::Fail("a spin button is missing");
            // The message names the state found, the opposite of the one wanted.
            if (b->interactable != wanted) return Result::Fail(b->gameObject().Name() + " is " + (wanted ? "off" : "on"));
        }
        return Result::Next();
    });
    // roulette-spins N: the player has N free spins (as an order payout would leave them).
    autopilot.Register("roulette-spins", [](gf::Autopilot::Command& c) {
        double value = 0;
        if (c.args.empty() || !gf::ParseDouble(c.args[0], value) || value < 0) return Result::Fail("not a spin count");
        RouletteManager* manager = ActiveManager();
        if (!manager) return Result::Fail("no roulette in this scene");
        manager->SetSpinsNumber(static_cast<int>(value));
        // The buttons follow the count read back from the manager, so 0 switches them off.
        manager->EnableButtons(manager->GetSpinsNumber() > 0);
        return Result::Next();
    });
}

}  // namespace

Module RouletteModule() {
    Module module;
    module.name = "roulette";
    module.install = [](ModuleContext& ctx) {
        gf::World& world = ctx.engine.world();
        world.RegisterScene(RouletteManager::kSceneName, [](gf::Scene&) { BuildRouletteScene(); });
        // The wheel is left for the scene the player came from.
        auto previous = std::make_shared<std::string>();
        // Building the roulette does not change the remembered name. After HomeScene and then the
        // roulette, returnScene is "HomeScene"; if the roulette is the first scene built, the name
        // is empty and kHomeSceneName is used.
        world.onSceneBuilt.AddListener([previous](const std::string& name, gf::Scene& scene) {
            if (name != RouletteManager::kSceneName) {
                *previous = name;
                return;
            }
            if (RouletteManager* manager = FindManager(scene))
                manager->returnScene = previous->empty() ? kHomeSceneName : *previous;
        });
        // The commands are registered only when the game runs with an autopilot.
        if (ctx.autopilot) RegisterAutopilot(*ctx.autopilot);
        return true;
    };
    return module;
}

}  // namespace glintfall
