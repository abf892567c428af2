/*
 * Registers the popup's prefab under ITimerReductionPopup::kPath at install, so that it can be
 * opened by path.
 */
#include "forge/timer_reduction/timer_reduction_module.h"

#include "core/reducible_timer.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "forge/timer_reduction/minus_timer_time_popup.h"

namespace glintfall {

Module TimerReductionModule() {
    Module module;
    module.name = "timer_reduction";
    module.install = [](ModuleContext&) {
        // Without a current Resources nothing is registered, and the install still returns true.
        if (gf::Resources* resources = gf::Resources::Current())
            resources->Prefabs().Register(ITimerReductionPopup::kPath, MinusTimerTimePopup::Template());
        return true;
    };
    return module;
}

}  // namespace glintfall
