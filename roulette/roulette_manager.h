#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/sound_manager.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "roulette/roulette_item.h"
#include "roulette/rules/roulette_draw.h"

namespace glintfall {

// The roulette scene's controller: spends free spins on the wheel. A single spin stops on a prize
// that waits to be tapped; an automatic series pays each prize at once and spins again until the
// spins run out or stop is pressed. A spin is paid for when its prize is granted, so leaving while
// the wheel turns or a prize waits costs nothing and gives nothing.
class RouletteManager : public BaseScene {
public:
    gf::WeakRef<AnimatedButton> singleSpinButton;
    gf::WeakRef<AnimatedButton> multSpinButton;
    gf::WeakRef<gf::GameObject> stopButton;
    gf::WeakRef<gf::GameObject> roulette;  // the wheel; its sectors are the RouletteItems below it
    gf::WeakRef<gf::GameObject> spinHand;
    gf::WeakRef<gf::GameObject> rewardspinHand;
    gf::WeakRef<RouletteItem> rewardItem;
    float timeForAutoSpin = 1.0f;
    gf::WeakRef<gf::Text> spinsTextAmount;
    // Says how spins are earned while there are none.
    gf::WeakRef<gf::GameObject> noSpinsHint;
    std::string weelSound = "wheel_spin";
    std::string coinsSound = "CoinsPopButton";
    std::string boosterSound = "WinStarPop";
    gf::WeakRef<gf::GameObject> particle;
    std::string ppfirstTImeKey = kFirstTimeKey;
    // Where the exit leads: the scene the player came from.
    std::string returnScene = "HomeScene";
    // The strong random source of the draw; tests and scripts may put their own in its place.
    RandomBytes rand;

    RouletteManager();

    int GetSpinsNumber();
    void SetSpinsNumber(int spins);

    void OnSingleSpin();
    void OnSpin();
    void OnGetSingleReward();
    void OnStop();
    void OnExit();
    void EnableButtons(bool enable, bool showStopButton = false);
    void UpdateSpinsAmountText(const std::string& text);
    void UpdateNoSpinsHint();
#if GLINTFALL_DEVELOPER_CONTROLS
    void ForLittleCheaters(int num = 250);
#endif

    // The sector the next spin stops on, drawn now.
    RouletteItem* GetRandomItem();
    int RandomInteger(int min = 1, int max = 101);

    // For displays and tests.
    const std::vector<gf::WeakRef<RouletteItem>>& Items() const { return rouleteItems; }
    RouletteItem* CurrentReward() const { return reward.Get(); }
    bool PrizeWaiting() const { return m_prizeWaiting; }
    bool Turning() const { return m_turning; }
    bool IsPressed() const { return isPressed; }

    static constexpr const char* kSceneName = "Roulette";
    static constexpr const char* kSpinsKey = "PlayerFreeSpinsAmountKey";
    static constexpr const char* kFirstTimeKey = "ppfirstTImeKeyRoulettekx";
    static constexpr const char* kFiveMinBoosterKey = "timeBooster5PPK";
    static constexpr float kFirstInviteDelay = 0.3f;
    static constexpr float kInviteDelay = 2.0f;
    static constexpr float kAutoStepDelay = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowReward(RouletteItem& item);
    void GetReward(RouletteItem& item);
    void CollectAnimation();
    gf::Routine ShowHand(float delay);
    AnimatedButton* CollectButton() const { return rouletteGetRewardButton.Get(); }

    std::vector<gf::WeakRef<RouletteItem>> rouleteItems;
    RouletteChances chances;
    gf::WeakRef<RouletteItem> reward;
    gf::WeakRef<AnimatedButton> rouletteGetRewardButton;
    bool isPressed = false;
    bool stoped = false;
    bool onTime = false;
    int m_SpinsNumber = 0;
    bool m_turning = false;
    bool m_prizeWaiting = false;
    gf::RoutineHandle m_pendingStep;
    gf::TweenHandle m_pulse;
    gf::TweenHandle m_displayTween;
    gf::TweenHandle m_spin;
    std::vector<SoundClip> m_ownSounds;
};

}  // namespace glintfall
