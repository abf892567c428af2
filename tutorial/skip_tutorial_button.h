#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace glintfall {

class Popup;

// "Skip tutorial" on the tutorial dialogs: every step counts as done, taps are free and the
// countdown runs; the dialog it sits on closes.
class SkipTutorialButton : public gf::Component {
public:
    void OnSkipTutor();

    // Whoever runs a tutorial step stops it here.
    inline static gf::Event<> onSkipped;

    // Puts the button under the dialog's frame.
    static SkipTutorialButton& AddTo(Popup& dialog);

    std::string TypeName() const override { return "SkipTutorialButton"; }
};

}  // namespace glintfall
