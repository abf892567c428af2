#include "economy/economy_module.h"

#include <memory>
#include <string>

#include "economy/coins_system.h"
#include "economy/economy_templates.h"
#include "economy/lives_system.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace glintfall {

namespace {

void RegisterEconomyAutopilot(gf::Autopilot& autopilot) {
    using Result = gf::Autopilot::Result;
    // expect-coins N / expect-lives N: the stored balance is N.
    struct Check {
        const char* command;
        int (*read)();
    };
    for (const Check check : {Check{"expect-coins", &CoinsSystem::Coins}, Check{"expect-lives", &LivesSystem::Lives}}) {
        autopilot.Register(check.command, [check](gf::Autopilot::Command& c) {
            if (c.args.empty()) return Result::Fail(std::string(check.command) + " needs a number");
            const std::string value = std::to_string(check.read());
            return value == c.args[0] ? Result::Next() : Result::Fail("the balance is " + value);
        });
    }
}

}  // namespace

Module EconomyModule() {
    Module module;
    module.name = "economy";
    module.install = [](ModuleContext& ctx) {
        gf::Resources* resources = ctx.engine.Service<gf::Resources>();
        if (!resources)
            resources = &ctx.engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
        RegisterEconomyPopupTemplates(resources->Prefabs());
        if (ctx.autopilot) RegisterEconomyAutopilot(*ctx.autopilot);
        return true;
    };
    return module;
}

}  // namespace glintfall
