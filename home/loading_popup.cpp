/*
 * Builds a dark panel with a caption and a gear that a small component keeps turning, with no code
 * here that closes it.
 */
#include "home/loading_popup.h"

#include "core/text_keys.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 panel{400, 300};
    kit::Box gear{{0, 30}, {120, 120}};
    float turnTime = 1.2f;  // one turn
    kit::Box text{{0, -90}, {340, 60}};
    int textFont = 36;
} kLayout;

// Starts one endless tween in Start and needs no per-frame code.
class Spinner : public gf::Component {
protected:
    void Start() override {
        // -360 degrees ends at the same angle it began, so FastBeyond360 is needed to make it a
        // full turn. Linear easing keeps the speed even where one 1.2 s loop joins the next; any
        // easing in or out would show as a jerk there.
        gf::DoLocalRotate(transform(), -360.0f, kLayout.turnTime, gf::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(gf::Ease::Linear);
    }
};

void BuildLoadingPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::Place(root, {0, 0}, L.panel);
    gf::Image& panel = root.AddComponent<gf::Image>();
    panel.SetSprite("UI/PanelDark");
    root.AddComponent<LoadingPopup>();
    gf::Image& gear = ui::AddImage(root, "Gear", "UI/Settings", L.gear.at, L.gear.size);
    gear.gameObject().AddComponent<Spinner>();
    ui::AddLabel(root, "Text", keys::kLoading, L.text.at, L.text.size,
                 ui::TextStyle{L.textFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
}

}  // namespace

gf::Prefab LoadingPopup::Template() { return gf::Prefab{"LoadingPopup", BuildLoadingPopup}; }

}  // namespace glintfall
