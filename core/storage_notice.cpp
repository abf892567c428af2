/*
 * Looks at the store and the game manager at intervals and raises an alert for a start-up error,
 * then for data lost in recovery, then for a current save fault. Show opens an alert only when a
 * scene is there with no popup open. A refusal ends the look early, so the more important notice
 * keeps its turn and is tried again at a later one.
 */
#include "core/storage_notice.h"

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/text_keys.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "core/ui/alert_popup.h"
#include "core/localization_manager.h"

namespace glintfall {

// A number outside the enum matches no case and gives an empty key, just as None does.
std::string StorageNotice::FaultTextKey(int fault) {
    switch (static_cast<gf::Preferences::Fault>(fault)) {
        case gf::Preferences::Fault::None: return {};
        case gf::Preferences::Fault::DiskFull: return keys::kSaveProblemDiskFull;
        case gf::Preferences::Fault::ReadOnly: return keys::kSaveProblemReadOnly;
        case gf::Preferences::Fault::Damaged: return keys::kSaveProblemDamaged;
        case gf::Preferences::Fault::Other: return keys::kSaveProblemOther;
    }
    return {};
}

// True means the player has been told, now or earlier, and Update may go on to the next notice;
// false means it has to wait.
bool StorageNotice::Show(const std::string& notice, const std::string& titleKey, const std::string& text) {
    if (m_shown.count(notice)) return true;
    BaseScene* scene = gf::TheWorld().FindObjectOfType<BaseScene>();
    if (!scene || scene->OpenPopupCount() > 0) return false;
    m_shown.insert(notice);
    // The strings are captured by value, so they stay valid even if the callback runs after Show
    // has returned.
    scene->OpenPopup<AlertPopup>(kPopup, [titleKey, text](AlertPopup& alert) {
        alert.SetTitle(titleKey);
        alert.SetText(text);
    });
    return true;
}

void StorageNotice::Update() {
    // Unscaled time keeps the checks going while the game's time is slowed or stopped. The counter
    // starts at the full interval, so the first Update looks at once.
    m_sinceCheck += gf::Time().UnscaledDeltaTime();
    if (m_sinceCheck < kCheckInterval) {
        // Only a write can bring a new fault: with none since the last look, a still screen may sleep.
        if (Prefs().WriteSerial() != m_writesChecked)
            gf::Time().WakeWithin(gf::SecondsToTicks(kCheckInterval - m_sinceCheck));
        return;
    }
    m_sinceCheck = 0;
    m_writesChecked = Prefs().WriteSerial();

    if (GlintfallManager* manager = GlintfallManager::instance.Get(); manager && !manager->StartupError().empty()) {
        // The technical reason goes below the player's text; it is what a report would quote.
        const LocalizationManager* localization = LocalizationManager::Existing();
        // Existing() does not create a manager; without one the bare key stands in for the
        // translation.
        const std::string text = (localization ? localization->GetTranslation(keys::kStartupError)
                                               : std::string(keys::kStartupError)) +
                                 "\n\n" + manager->StartupError();
        if (!Show("startup", keys::kStartupErrorTitle, text)) return;
    }
    const gf::Preferences& prefs = Prefs();
    if (prefs.LostDataInRecovery() && !Show("recovery", keys::kRecoveredTitle, keys::kRecoveredWithLoss)) return;
    const std::string faultKey = FaultTextKey(static_cast<int>(prefs.CurrentFault()));
    // The fault's key is part of the notice name, so a full disk and a read-only store are each
    // reported once. Nothing follows, so a refusal needs no handling.
    if (!faultKey.empty()) Show("fault:" + faultKey, keys::kSaveProblemTitle, faultKey);
}

}  // namespace glintfall
