/*
 * Marks the whole tutorial as skipped in the preferences, tells the listeners, then closes the
 * dialog around the button. AddTo builds the button and ties its click to OnSkipTutor.
 */
#include "tutorial/skip_tutorial_button.h"

#include "core/animated_button.h"
#include "core/popup.h"
#include "core/prefs.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "tutorial/rules/tutorials_type.h"

namespace glintfall {

void SkipTutorialButton::OnSkipTutor() {
    gf::Preferences& prefs = Prefs();
    for (TutorialsType type : AllTutorialsTypes()) {
        // Stores 15 rather than the 1 of a finished step, so the two stay distinguishable.
        prefs.SetInt(TutorialKey(type), tutorial_keys::kSkipped);
    }
    prefs.SetInt(tutorial_keys::kBlocksFree, 1);
    prefs.SetInt(tutorial_keys::kTimerRuns, tutorial_keys::kSkipped);
    // Comes after the writes, so listeners that read the keys find the skipped state.
    onSkipped.Invoke();
    if (Popup* dialog = gameObject().GetComponentInParent<Popup>()) {
        dialog->Close();
    }
}

SkipTutorialButton& SkipTutorialButton::AddTo(Popup& dialog) {
    gf::GameObject& root = dialog.gameObject();
    const gf::RectTransform* frame = root.GetComponent<gf::RectTransform>();
    // Half the height and 50 more: a sizeDelta.y of 800 gives -450.
    const float below = frame != nullptr ? -frame->sizeDelta.y * 0.5f - 50.0f : -480.0f;
    ui::TextStyle style;
    // Small beside the dialog's own way on, but readable: "Пропустить обучение" fits at its size.
    style.fontSize = 26;
    AnimatedButton& button = ui::AddButton(root, "SkipTutorialButton", "UI/Button", {0.0f, below}, {390.0f, 72.0f},
                                           "SkipTutorialK", style);
    ui::AddClickSound(button);
    auto& skip = button.gameObject().AddComponent<SkipTutorialButton>();
    button.onClick.AddListener(&skip, [&skip] { skip.OnSkipTutor(); });
    return skip;
}

}  // namespace glintfall
