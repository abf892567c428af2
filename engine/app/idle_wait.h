#pragma once

#include <cstdint>

namespace gf {

// How long the frame loop rests after a frame. While anything moves, out the rest of the frame's
// budget; while the picture stays still, until the next thing that can change it by itself (a
// routine's wait, a countdown's next second) or until input, whichever comes first. Plain
// arithmetic, shared by every loop that paces frames.
class IdleWait {
public:
    enum class Kind {
        None,          // start the next frame at once
        Sleep,         // sleep `micros`, whatever happens
        UntilInput,    // wait for input, at most `micros`
        OnlyForInput,  // nothing changes by itself: wait for input however long it takes
    };
    struct Decision {
        Kind kind = Kind::None;
        int64_t micros = 0;
    };

    // While something works frame by frame without changing the picture (a routine polling a
    // condition), the loop still looks this often.
    static constexpr int64_t kPollMicros = 50'000;

    // `still`: the last frames looked the same. `budget`: one frame at the target rate. `spent`: what
    // this frame took. `nextWake`: from the frame's start until something changes by itself, 0 for
    // "every frame", kNoWake for "only input".
    static Decision Next(bool still, int64_t budget, int64_t spent, int64_t nextWake);
};

}  // namespace gf
