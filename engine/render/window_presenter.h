#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_scaler.h"

struct SDL_Surface;

namespace gf {

// Carries a software-drawn frame (ARGB8888, the logical size) into a window's own surface,
// letterboxed and filtered, touching only the window pixels that the changed parts of the frame
// reach. Every window pixel is worked out from the whole frame the same way whichever part is
// being carried, so carrying parts gives exactly what carrying the whole frame would.
class WindowPresenter {
public:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Writes into `window` the parts of `frame` under `changed` (frame pixels), or all of it with
    // the black bars when `whole`; returns the window rectangles written (to be shown), at most
    // one per changed rectangle. A window of another size than the last one is always written whole.
    std::vector<Area> Carry(SDL_Surface* frame, SDL_Surface* window, const std::vector<Rect>& changed, bool whole);

    // Whether `window` is the surface carried into last time: a window made again (resized) must
    // be written whole even when the frame did not change.
    bool Current(const SDL_Surface* window) const;

    // Window pixels covered by the picture, inside the bars.
    Area Picture() const { return {m_x0, m_y0, m_x1 - m_x0, m_y1 - m_y0}; }

private:
    void Layout(int frameW, int frameH, int windowW, int windowH);
    void Fill(SDL_Surface* frame, SDL_Surface* window, const Area& area);
    void FillBars(SDL_Surface* window);

    FrameScaler m_scaler;
    // Per window column (row): the frame column (row) it is filtered from, with the next one.
    std::vector<int> m_col, m_row;
    const SDL_Surface* m_window = nullptr;
    int m_frameW = 0, m_frameH = 0, m_windowW = 0, m_windowH = 0;
    int m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
    float m_scale = 1.0f, m_offsetX = 0.0f, m_offsetY = 0.0f;
    bool m_oneToOne = false;
    std::vector<uint32_t> m_scratch;  // one rectangle in ARGB8888, when the window's pixels are laid out otherwise
};

}  // namespace gf
