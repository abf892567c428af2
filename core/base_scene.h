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

// One open popup: its object, the panel behind it and the template it came from.
struct PopupEntry {
    gf::WeakRef<gf::GameObject> popup;
    gf::WeakRef<gf::GameObject> panel;
    std::string templatePath;  // e.g. "Popups/WinPopup"
};

// Base of the scene controllers: opens popups from templates by resource path over a background
// panel that catches every touch behind them (and darkens it), stacks them, and closes them in
// reverse order. The stack's size is the scene's open popup count. A popup's entry and panel go
// with the popup however it goes: closed, destroyed by other code, or torn down with its scene.
class BaseScene : public gf::Component {
public:
    gf::WeakRef<gf::Canvas> canvas;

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

    // Removes the top popup entry and fades its panel away.
    void ClosePopup();
    // Removes the entry of `popup` wherever it stands and fades its panel away; nothing when it has
    // none. Called by Popup::Close, so a popup closing under another one takes only its own entry.
    void ClosePopup(gf::GameObject& popup);
    // Closes the top popup as if its own Close had been called.
    void CloseCurrentPopup();

    gf::Routine FadeIn(gf::WeakRef<gf::Image> image, float time);
    gf::Routine FadeOut(gf::WeakRef<gf::Image> image, float time, std::function<void()> onComplete);

    const std::vector<PopupEntry>& CurrentPopups() const { return m_popups; }  // most recent last
    size_t OpenPopupCount() const { return m_popups.size(); }
    gf::GameObject* TopPopup() const;
    // The template name of the top popup ("WinPopup" for "Popups/WinPopup"); empty when none is open.
    std::string TopPopupName() const;

    static constexpr float kPanelAlpha = 0.859375f;
    static constexpr float kPanelFadeTime = 0.2f;
    static constexpr const char* kPanelName = "Panel";

protected:
    // The canvas defaults to the first one in the scene.
    void Awake() override;

private:
    friend class PopupStackLink;
    void ForgetPopup(const gf::GameObject& popup);
    void RemoveEntry(size_t index);
    static void ReportMissingComponent(const std::string& popupName);
    gf::Routine OpenPopupRoutine(std::string popupName, std::function<void(gf::GameObject&)> onOpened, bool darken);
    gf::GameObject* CanvasObject();

    std::vector<PopupEntry> m_popups;
};

}  // namespace glintfall
