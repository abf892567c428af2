#pragma once

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace gf {

// Filters a part of a software-drawn frame (ARGB8888) into window pixels (ARGB8888, opaque): each
// window pixel blends the two nearest frame pixels each way, worked out from its own position
// alone, so scaling a part gives exactly what scaling the whole would. One implementation per
// platform: pixman's on the desktop (frame_scaler_desktop.cpp), plain loops on the web, which has no
// pixman and no SSE (frame_scaler_web.cpp).
class FrameScaler {
public:
    FrameScaler();
    ~FrameScaler();
    FrameScaler(FrameScaler&&) noexcept;
    FrameScaler& operator=(FrameScaler&&) noexcept;

    // The centre of window pixel x looks at frame position (x + 0.5 - offsetX) / scale, and alike down.
    void Layout(int frameW, int frameH, int windowW, int windowH, float scale, float offsetX, float offsetY);
    // Window pixels (x, y, w, h) into `out`, its top-left pixel first, `pitch` pixels a row.
    void Scale(const SDL_Surface* frame, uint32_t* out, int pitch, int x, int y, int w, int h);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace gf
