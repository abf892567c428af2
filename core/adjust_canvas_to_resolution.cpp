/*
 * Applies the configured match once, in Awake, so a later change of screen size is not followed.
 * The game manager must have set its instance by then; without it, or without a scaler on this
 * object, nothing changes.
 */
#include "core/adjust_canvas_to_resolution.h"

#include "core/glintfall_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace glintfall {

void AdjustCanvasToResolution::Awake() {
    canvasScaler = gameObject().GetComponent<gf::CanvasScaler>();
    gf::CanvasScaler* scaler = canvasScaler.Get();
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!scaler || !manager) return;
    const GameConfiguration& config = manager->gameConfig;
    // Written first so that it stands when the loop finds no matching entry.
    scaler->matchWidthOrHeight = config.defaultCanvasScalingMatch;
    const int width = gf::Screen::Width();
    const int height = gf::Screen::Height();
    for (const ResolutionOverride& entry : config.resolutionOverrides) {
        if (entry.width == width && entry.height == height) {
            scaler->matchWidthOrHeight = entry.canvasScalingMatch;
            break;
        }
    }
}

}  // namespace glintfall
