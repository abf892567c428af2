/*
 * Puts four popup templates into the registry it is given, each under the path string that serves
 * as its key, so path and template must stay paired.
 */
#include "home/shell_popups.h"

#include "core/exit_game_popup.h"
#include "home/loading_popup.h"
#include "core/quit_game_popup.h"
#include "core/ui/alert_popup.h"

namespace glintfall {

void RegisterShellPopups(gf::PrefabRegistry& registry) {
    registry.Register("Popups/AlertPopup", AlertPopup::Template());
    registry.Register("Popups/ExitGamePopup", ExitGamePopup::Template());
    registry.Register("Popups/QuitGamePopup", QuitGamePopup::Template());
    registry.Register("Popups/LoadingPopup", LoadingPopup::Template());
}

}  // namespace glintfall
