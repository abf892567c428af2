/*
 * Pulses a hand through one endless sequence and pops a tick in with a single tween. A one-time
 * hand stores a preference key on its first start, and a later start that finds the key hides the
 * object before any sequence is built.
 */
#include "tutorial/hand_animation.h"

#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/graphic.h"

namespace glintfall {

std::string HandAnimation::OneTimeKey(int handId) { return "HandOneTime" + std::to_string(handId); }

void HandAnimation::Start() {
    if (oneTime) {
        gf::Preferences& prefs = Prefs();
        const std::string key = OneTimeKey(id);
        if (prefs.HasKey(key)) {
            gameObject().SetActive(false);
            return;
        }
        prefs.SetInt(key, 1);
    }
    // The hand points at something the player should tap: it must not catch that tap itself.
    if (gf::Graphic* graphic = gameObject().GetComponent<gf::Graphic>()) {
        graphic->raycastTarget = false;
    }
    m_pulse.Kill();
    m_pulse = gf::Sequence::Create(this);
    m_pulse.Append(gf::DoScaleY(transform(), minScaleY, timeToScaleMin));
    m_pulse.Append(gf::DoScaleY(transform(), maxScaleY, timeToScaleMax));
    // -1 repeats without end, so OnDestroy has to kill the sequence. With the defaults one round
    // takes 0.4 + 0.4 = 0.8 seconds.
    m_pulse.SetLoops(-1);
}

void CheckMarkAnimation::Animation() {
    // Reset first, so a repeated call replays the pop from a tenth of the size.
    transform().SetLocalScale({0.1f, 0.1f});
    gf::DoScale(transform(), 1.0f, 0.6f).SetLink(this);
}

}  // namespace glintfall
