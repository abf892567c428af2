#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace glintfall {

class BaseScene;

// The forge's four one-time dialogs: the first visit, the first machine start, the first look at the
// journeyman popup and at its information popup. A dialog's key is written as it opens, so it shows
// at most once even when the game ends while it is open.
class ForgeTutorialSingleton : public Singleton<ForgeTutorialSingleton> {
public:
    std::string dialogTransKey = "forgeTutorialWelcome";
    std::string machineDialogTransKey = "forgeTutorialMachine";
    std::string jmDialogTransKey1 = "forgeTutorialJourneyman";
    std::string jmDialogTransKey2 = "forgeTutorialJourneymanInfo";
    gf::WeakRef<BaseScene> scene;

    static constexpr const char* isOpendPPK = "isOpendPPK";
    static constexpr const char* machineTutorKey = "machineTutor";
    static constexpr const char* journeymanTutorialKey1 = "journeymanTutorial1";
    static constexpr const char* journeymanTutorialKey2 = "journeymanTutorial2";

    void StartTutorial();
    void MachineTutorial();
    void JourneymanTutorial1();
    void JourneymanTutorial2();
    void ShowDialog(const std::string& key);
    static bool CheckPpBool(const std::string& ppk);
    static void SetPpBool(const std::string& key, bool value);

    std::string TypeName() const override { return "ForgeTutorialSingleton"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowOnce(const char* ppk, const std::string& textKey);
    gf::ConnectionId m_machine = 0, m_journeyman1 = 0, m_journeyman2 = 0;
};

}  // namespace glintfall
