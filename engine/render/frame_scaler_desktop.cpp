#include "engine/render/frame_scaler.h"

#include <SDL.h>
#include <pixman.h>

namespace gf {

struct FrameScaler::State {
    pixman_transform_t transform{};
};

FrameScaler::FrameScaler() : m_state(std::make_unique<State>()) {}
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

void FrameScaler::Layout(int, int, int, int, float scale, float offsetX, float offsetY) {
    // pixman maps a destination pixel's centre through the matrix and filters around where it lands.
    const double inverse = 1.0 / static_cast<double>(scale);
    pixman_transform_init_identity(&m_state->transform);
    m_state->transform.matrix[0][0] = pixman_double_to_fixed(inverse);
    m_state->transform.matrix[1][1] = pixman_double_to_fixed(inverse);
    m_state->transform.matrix[0][2] = pixman_double_to_fixed(-static_cast<double>(offsetX) * inverse);
    m_state->transform.matrix[1][2] = pixman_double_to_fixed(-static_cast<double>(offsetY) * inverse);
}

void FrameScaler::Scale(const SDL_Surface* frame, uint32_t* out, int pitch, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // Only read: pixman takes its bits as writable for images it may also draw into.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, frame->w, frame->h, static_cast<uint32_t*>(frame->pixels),
                                                   frame->pitch);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, out, pitch * 4);
    if (src && dst) {
        pixman_image_set_transform(src, &m_state->transform);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // The frame's edge pixels stand for what lies past them, as the window's edge pixels need.
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, x, y, 0, 0, 0, 0, w, h);
    }
    if (src) pixman_image_unref(src);
    if (dst) pixman_image_unref(dst);
}

}  // namespace gf
