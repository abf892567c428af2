/*
 * Copies a software-drawn frame into a window surface, scaled to fit with its proportions kept and
 * black bars around it. Carry recomputes the geometry through Layout when a size changes, then
 * writes either everything or just the areas that changed rectangles reach, each through Fill. The
 * tables m_col and m_row serve both to find those areas and to copy unscaled rows, so they have to
 * match the current sizes first.
 */
#include "engine/render/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gf {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Both formats hold red, green and blue in the same bits as the frame, so its pixels can be
// written without conversion.
bool Direct(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

// m_window is only compared, never dereferenced, as that surface may be gone by now.
bool WindowPresenter::Current(const SDL_Surface* window) const {
    return window && window == m_window && window->w == m_windowW && window->h == m_windowH;
}

void WindowPresenter::Layout(int frameW, int frameH, int windowW, int windowH) {
    m_frameW = frameW;
    m_frameH = frameH;
    m_windowW = windowW;
    m_windowH = windowH;
    const float fw = static_cast<float>(frameW), fh = static_cast<float>(frameH);
    // The smaller ratio wins: 800x600 in 1920x1200 gives min(2.4, 2.0) = 2, so the picture is 1600
    // wide with bars of 160 left and right.
    m_scale = std::min(static_cast<float>(windowW) / fw, static_cast<float>(windowH) / fh);
    m_offsetX = (static_cast<float>(windowW) - fw * m_scale) * 0.5f;
    m_offsetY = (static_cast<float>(windowH) - fh * m_scale) * 0.5f;
    m_x0 = std::clamp(static_cast<int>(std::lround(m_offsetX)), 0, windowW);
    m_y0 = std::clamp(static_cast<int>(std::lround(m_offsetY)), 0, windowH);
    m_x1 = std::clamp(static_cast<int>(std::lround(m_offsetX + fw * m_scale)), m_x0, windowW);
    m_y1 = std::clamp(static_cast<int>(std::lround(m_offsetY + fh * m_scale)), m_y0, windowH);
    // Plain copying also needs whole offsets; a picture shifted by half a pixel still goes through
    // the filter.
    m_oneToOne = m_scale == 1.0f && m_offsetX == std::floor(m_offsetX) && m_offsetY == std::floor(m_offsetY);
    m_scaler.Layout(frameW, frameH, windowW, windowH, m_scale, m_offsetX, m_offsetY);
    // Per window column (row): the frame column (row) left of (above) its centre; it is filtered
    // from that one and the next.
    auto table = [this](int count, int size, float offset, std::vector<int>& index) {
        index.assign(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            // At scale 2 and offset 160, column 163 gives 3.5 / 2 - 0.5 = 1.25, so it blends frame
            // columns 1 and 2. Clamping keeps the indices valid under the bars, and the values
            // never decrease, which the binary searches in Carry rely on.
            const float u = std::clamp((static_cast<float>(i) + 0.5f - offset) / m_scale - 0.5f, 0.0f, static_cast<float>(size - 1));
            index[static_cast<size_t>(i)] = static_cast<int>(std::floor(u));
        }
    };
    table(windowW, frameW, m_offsetX, m_col);
    table(windowH, frameH, m_offsetY, m_row);
}

std::vector<WindowPresenter::Area> WindowPresenter::Carry(SDL_Surface* frame, SDL_Surface* window, const std::vector<Rect>& changed,
                                                          bool whole) {
    std::vector<Area> written;
    if (!frame || !window || frame->w <= 0 || frame->h <= 0 || window->w <= 0 || window->h <= 0) return written;
    if (frame->format->format != SDL_PIXELFORMAT_ARGB8888) return written;
    if (frame->w != m_frameW || frame->h != m_frameH || window->w != m_windowW || window->h != m_windowH) {
        Layout(frame->w, frame->h, window->w, window->h);
        whole = true;
    }
    if (window != m_window) whole = true;
    m_window = window;
    // True only if a lock was needed and obtained, so the unlock below is always paired.
    const bool locked = SDL_MUSTLOCK(window) && SDL_LockSurface(window) == 0;
    if (whole) {
        FillBars(window);
        Fill(frame, window, Picture());
        written.push_back({0, 0, window->w, window->h});
    } else {
        // The search stays inside the picture: columns under the bars hold clamped indices and
        // would match changes at the frame's edge.
        const auto colBegin = m_col.begin() + m_x0, colEnd = m_col.begin() + m_x1;
        const auto rowBegin = m_row.begin() + m_y0, rowEnd = m_row.begin() + m_y1;
        for (const Rect& r : changed) {
            // Rounds outwards, so a partly covered frame pixel counts as changed.
            const int fx0 = static_cast<int>(std::floor(r.x)), fx1 = static_cast<int>(std::ceil(r.x + r.w));
            const int fy0 = static_cast<int>(std::floor(r.y)), fy1 = static_cast<int>(std::ceil(r.y + r.h));
            if (fx1 <= fx0 || fy1 <= fy0) continue;
            // Window pixels that read a changed frame pixel, as either of the two they blend, and a
            // pixel more each way: the filter's fixed-point positions may round across a pixel edge.
            const int x0 = static_cast<int>(std::lower_bound(colBegin, colEnd, fx0 - 2) - m_col.begin());
            // At scale 1 without offset, a change over frame columns 10 to 11 rewrites window
            // columns 8 to 12.
            const int x1 = static_cast<int>(std::upper_bound(colBegin, colEnd, fx1) - m_col.begin());
            const int y0 = static_cast<int>(std::lower_bound(rowBegin, rowEnd, fy0 - 2) - m_row.begin());
            const int y1 = static_cast<int>(std::upper_bound(rowBegin, rowEnd, fy1) - m_row.begin());
            if (x1 <= x0 || y1 <= y0) continue;
            const Area area{x0, y0, x1 - x0, y1 - y0};
            Fill(frame, window, area);
            written.push_back(area);
        }
    }
    if (locked) SDL_UnlockSurface(window);
    return written;
}

void WindowPresenter::Fill(SDL_Surface* frame, SDL_Surface* window, const Area& area) {
    if (area.w <= 0 || area.h <= 0) return;
    const bool direct = Direct(window);
    if (!direct) m_scratch.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    uint32_t* out = direct ? reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + area.y * window->pitch) + area.x
                           : m_scratch.data();
    // Counted in pixels, not bytes, because out is a 32-bit pointer.
    const int pitch = direct ? window->pitch / 4 : area.w;
    if (m_oneToOne) {
        const auto* src = static_cast<const uint8_t*>(frame->pixels);
        for (int y = 0; y < area.h; ++y, out += pitch) {
            const auto* row = reinterpret_cast<const uint32_t*>(src + m_row[static_cast<size_t>(area.y + y)] * frame->pitch);
            // Unscaled, neighbouring window columns read neighbouring frame columns, so the first
            // index is enough for the whole row.
            std::memcpy(out, row + m_col[static_cast<size_t>(area.x)], static_cast<size_t>(area.w) * 4);
            for (int x = 0; x < area.w; ++x) out[x] |= kOpaque;
        }
    } else {
        m_scaler.Scale(frame, out, pitch, area.x, area.y, area.w, area.h);
    }
    // The scratch rectangle is tightly packed, hence a source pitch of its width times 4.
    if (!direct) {
        auto* dst = static_cast<uint8_t*>(window->pixels) + area.y * window->pitch + area.x * window->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, m_scratch.data(), area.w * 4, window->format->format, dst,
                          window->pitch);
    }
}

void WindowPresenter::FillBars(SDL_Surface* window) {
    const uint32_t black = SDL_MapRGB(window->format, 0, 0, 0);
    // Top and bottom bars span the full width and the side bars only the picture's rows, so none
    // overlap.
    const SDL_Rect bars[4] = {{0, 0, window->w, m_y0},
                              {0, m_y1, window->w, window->h - m_y1},
                              {0, m_y0, m_x0, m_y1 - m_y0},
                              {m_x1, m_y0, window->w - m_x1, m_y1 - m_y0}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
}

}  // namespace gf
