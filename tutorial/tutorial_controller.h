#pragma once

#include <string>
#include <vector>

#include "core/rules/board_enums.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "core/tutorial_hooks.h"
#include "tutorial/rules/tutorials_type.h"

namespace glintfall {

class BaseScene;
class BlackoutController;
class ITutorialBoard;
class Popup;

// The guided first levels: dialogs in the story popup, a spotlight on what they talk about, the
// block highlight that the tap filter follows, and the countdown held while the player reads.
// Progress lives only in the preference keys, read anew at each decision.
class TutorialController : public Singleton<TutorialController>, public TutorialHooks {
public:
    TutorialsType tutorialType = TutorialsType::matchTutorial;
    TutorialsType tutorialSecondType = TutorialsType::matchSecondTutor;
    TutorialsType tutorialThirdType = TutorialsType::matchThirdTutor;
    // The board scene; its ITutorialBoard is what the tutorial asks.
    gf::WeakRef<BaseScene> scene;
    // Markers on the board screen; blocks, stones and ice follow the highlighted group instead.
    gf::WeakRef<gf::RectTransform> timerTarget, goalsTarger, boostersTarget;
    float blackOutRadius = 150.0f;
    gf::WeakRef<BlackoutController> blackoutController;

    bool IsCompleted() const;
    bool IsCompletedSecond() const;
    bool IsCompletedThird() const;
    bool IsCompletedBoosters() const;

    void ShowDialoge(int number);
    void ShowTimer();
    void ShowMatch(BlockType type);
    void ShowStones();
    void ShowIce();
    void ShowBoosters();
    void ShowMoves();
    void ShowGoals();
    void ShowBlackOunt(bool active);
    void OnShowBlackOunt(bool active);

    // The dialog shown last in this level scene (0: none), for tests and the autopilot.
    int LastDialog() const { return m_lastDialog; }

    // TutorialHooks
    void OnLevelStart(ITutorialBoard& board, gf::GameObject& goalsPopup) override;
    void OnGroupCleared(ITutorialBoard& board) override;
    void OnTapFollowUp(ITutorialBoard& board) override;
    void OnCollectablesChecked(ITutorialBoard& board) override;

    // Builds the controller and its spotlight on the board scene.
    static TutorialController& Attach(ITutorialBoard& board);

    std::string TypeName() const override { return "TutorialController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Has(TutorialsType type) const;
    void Set(TutorialsType type, int value);
    void Spotlight(gf::Vec2 screen, float radius, bool closeOnTap);
    void SpotlightOn(const gf::RectTransform* marker, float radius, bool closeOnTap);
    void Highlight(BlockType type);
    void DialogOpened(int number, Popup& popup);
    void DialogClosed(int number);
    int LevelId() const;
    ITutorialBoard* Board() const;
    // The pulse of the limit counter, when the spotlight has one to point at.
    void PulseCounter();
    gf::Routine TimerPulse();
    gf::Routine TimerThenDialog();
    gf::Routine MovesRoutine();
    gf::Routine GoalsRoutine();
    void OnSkipped();

    int m_lastDialog = 0;
    bool m_dialog3Shown = false;
    bool m_skipped = false;
    gf::ConnectionId m_skipListener = 0;
};

}  // namespace glintfall
