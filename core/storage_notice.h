#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/component.h"

namespace glintfall {

// Tells the player, in their language, when progress cannot be saved (and why), when a damaged
// save was repaired with something lost, and when start-up stopped. Each message once a session,
// over the scene in play as soon as no other popup is open. Lives beside the game manager.
class StorageNotice : public gf::Component {
public:
    // The translation keys of the messages, for the fault the store reports now (empty: none).
    static std::string FaultTextKey(int fault);

    static constexpr const char* kPopup = "Popups/AlertPopup";
    static constexpr float kCheckInterval = 0.5f;

protected:
    void Update() override;

private:
    bool Show(const std::string& notice, const std::string& titleKey, const std::string& text);

    std::set<std::string> m_shown;
    float m_sinceCheck = kCheckInterval;
    uint64_t m_writesChecked = 0;  // the store's write serial at the last look
};

}  // namespace glintfall
