#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/popup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace glintfall {

// Base of the scene controllers: opens popups from templates by resource path over a background
// panel that catches every touch behind them (and darkens it), stacks them, and closes them in
// reverse order. The stack's size is the scene's open popup count.
class BaseScene : public gf::Component {
public:
    gf::WeakRef<gf::Canvas> canvas;
    std::vector<gf::WeakRef<gf::GameObject>> currentPopups;  // most recent last
    std::vector<gf::WeakRef<gf::GameObject>> currentPanels;  // one per popup, same order

    // Loads the template at popupName over the coming frames, then places a panel and the popup on
    // the canvas. onOpened gets the popup's T as soon as it exists (before its Start). A path that
    // names no template opens nothing: an error is logged and no panel is left behind.
    template <class T>
    void OpenPopup(const std::string& popupName, std::function<void(T&)> onOpened = {}, bool darkenBackground = true) {
        std::function<void(gf::GameObject&)> typed;
        if (onOpened) {
            typed = [onOpened = std::move(onOpened), popupName](gf::GameObject& popup) {
                if (T* component = popup.GetComponent<T>())
                    onOpened(*component);
                else
                    ReportMissingComponent(popupName);
            };
        }
        StartRoutine(OpenPopupRoutine(popupName, std::move(typed), darkenBackground));
    }
    void OpenPopup(const std::string& popupName, bool darkenBackground = true) {
        OpenPopup<Popup>(popupName, {}, darkenBackground);
    }

    // Removes the top popup entry and fades its panel away. Called by Popup::Close.
    void ClosePopup();
    // Closes the top popup as if its own Close had been called.
    void CloseCurrentPopup();

    gf::Routine FadeIn(gf::WeakRef<gf::Image> image, float time);
    gf::Routine FadeOut(gf::WeakRef<gf::Image> image, float time, std::function<void()> onComplete);

    size_t OpenPopupCount() const { return currentPopups.size(); }
    gf::GameObject* TopPopup() const;

    static constexpr float kPanelAlpha = 0.859375f;
    static constexpr float kPanelFadeTime = 0.2f;
    static constexpr const char* kPanelName = "Panel";

protected:
    // The canvas defaults to the first one in the scene.
    void Awake() override;

private:
    static void ReportMissingComponent(const std::string& popupName);
    gf::Routine OpenPopupRoutine(std::string popupName, std::function<void(gf::GameObject&)> onOpened, bool darken);
    gf::GameObject* CanvasObject();
};

}  // namespace glintfall
