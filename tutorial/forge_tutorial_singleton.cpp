/*
 * Opens one-time story dialogs, one from Start and three in answer to forge events. Awake
 * subscribes and OnDestroy unsubscribes; each trigger goes through ShowOnce, which checks a stored
 * flag, calls ShowDialog and sets the flag. The scene reference supplies the popup.
 */
#include "tutorial/forge_tutorial_singleton.h"

#include "core/base_scene.h"
#include "core/forge_tutorial_events.h"
#include "core/popup.h"
#include "core/prefs.h"
#include "core/story_dialog.h"
#include "tutorial/journeyman_title.h"
#include "engine/core/engine.h"

namespace glintfall {

void ForgeTutorialSingleton::Awake() {
    Singleton<ForgeTutorialSingleton>::Awake();
    // A duplicate must not subscribe, or one event would be handled by two instances.
    if (IsDuplicate()) {
        return;
    }
    m_machine = ForgeTutorialEvents::machineStarted.AddListener(this, [this] { MachineTutorial(); });
    m_journeyman1 = ForgeTutorialEvents::journeymanPopupReady.AddListener(this, [this] { JourneymanTutorial1(); });
    m_journeyman2 = ForgeTutorialEvents::journeymanInfoPopupReady.AddListener(this, [this] { JourneymanTutorial2(); });
}

void ForgeTutorialSingleton::OnDestroy() {
    // An id of 0 means not subscribed, which is how a duplicate passes through here without
    // removing anything.
    if (m_machine != 0) ForgeTutorialEvents::machineStarted.RemoveListener(m_machine);
    if (m_journeyman1 != 0) ForgeTutorialEvents::journeymanPopupReady.RemoveListener(m_journeyman1);
    if (m_journeyman2 != 0) ForgeTutorialEvents::journeymanInfoPopupReady.RemoveListener(m_journeyman2);
    m_machine = m_journeyman1 = m_journeyman2 = 0;
}

void ForgeTutorialSingleton::Start() {
    // A scene assigned beforehand is kept; the search only fills an empty reference. It has to
    // come before StartTutorial, which needs the scene to open its dialog.
    if (!scene) {
        scene = gf::TheWorld().FindObjectOfType<BaseScene>();
    }
    StartTutorial();
}

// A key that was never written reads as 0, so its dialog counts as not yet shown.
bool ForgeTutorialSingleton::CheckPpBool(const std::string& ppk) { return Prefs().GetInt(ppk, 0) != 0; }

void ForgeTutorialSingleton::SetPpBool(const std::string& key, bool value) { Prefs().SetInt(key, value ? 1 : 0); }

void ForgeTutorialSingleton::ShowOnce(const char* ppk, const std::string& textKey) {
    if (CheckPpBool(ppk)) {
        return;
    }
    ShowDialog(textKey);
    Prefs().SetInt(ppk, 1);
}

void ForgeTutorialSingleton::StartTutorial() { ShowOnce(isOpendPPK, dialogTransKey); }
void ForgeTutorialSingleton::MachineTutorial() { ShowOnce(machineTutorKey, machineDialogTransKey); }
void ForgeTutorialSingleton::JourneymanTutorial1() { ShowOnce(journeymanTutorialKey1, jmDialogTransKey1); }
void ForgeTutorialSingleton::JourneymanTutorial2() { ShowOnce(journeymanTutorialKey2, jmDialogTransKey2); }

void ForgeTutorialSingleton::ShowDialog(const std::string& key) {
    BaseScene* forge = scene.Get();
    if (forge == nullptr) {
        return;
    }
    // The callback captures key by value, so it doesn't depend on the caller's string staying
    // alive.
    forge->OpenPopup<Popup>(
        IStoryDialog::kPath,
        [key](Popup& popup) {
            // The popup arrives as a plain Popup, so the cast finds its dialog interface; a popup
            // without one is left as it is.
            if (auto* dialog = dynamic_cast<IStoryDialog*>(&popup)) {
                dialog->SetTitle(JourneymanTitle());
                dialog->HideImage();
                dialog->SetText(key);
                dialog->JourneymanIconSetActive(true);
            }
        },
        false);
}

}  // namespace glintfall
