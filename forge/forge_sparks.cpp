/*
 * Runs a particle stream from a fixed pool of images that are made once and reused. A piece's age
 * drives its position, scale and alpha; a negative age is a wait before birth. Play and Stop only
 * switch m_emitting, and Update does the rest in the steps handed out by the decoration clock.
 */
#include "forge/forge_sparks.h"

#include <cmath>

#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

void ForgeSparks::Awake() { Build(); }

void ForgeSparks::Build() {
    // A second call must not add another set of images.
    if (!m_pieces.empty()) return;
    for (int i = 0; i < count; ++i) {
        gf::Image& image = ui::AddImage(gameObject(), "Piece" + std::to_string(i), picture, {0, 0}, {size, size});
        image.raycastTarget = false;
        image.color = tint;
        image.gameObject().SetActive(false);
        Piece piece;
        // With 6 pieces and a lifetime of 1.2 s the ages start at 0, -0.2, -0.4 and so on to -1.0.
        piece.image = &image;
        // Evenly spaced births; the sway side alternates and varies a little per piece.
        piece.age = -lifetime * static_cast<float>(i) / static_cast<float>(count);
        piece.side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.5f + 0.5f * static_cast<float>((i * 7) % 5) / 4.0f);
        m_pieces.push_back(piece);
    }
}

void ForgeSparks::Play() {
    if (m_emitting) return;
    // Pieces still in flight keep their age; the waiting ones get a fresh delay by index.
    m_emitting = true;
    for (size_t i = 0; i < m_pieces.size(); ++i)
        if (!m_pieces[i].alive)
            m_pieces[i].age = -lifetime * static_cast<float>(i) / static_cast<float>(m_pieces.size());
}

void ForgeSparks::Stop() { m_emitting = false; }

size_t ForgeSparks::VisiblePieces() const {
    size_t n = 0;
    for (const Piece& p : m_pieces)
        if (p.alive) ++n;
    return n;
}

void ForgeSparks::Update() {
    if (!m_step.Tick(gf::Time().DeltaTime())) return;
    const float dt = m_step.Take();
    m_clock += dt;
    for (Piece& piece : m_pieces) {
        gf::Image* image = piece.image.Get();
        if (!image) continue;
        // After Stop, waiting pieces stay frozen while live ones go on to the end of their life.
        if (!piece.alive && !m_emitting) continue;
        piece.age += dt;
        if (piece.age < 0.0f) continue;
        if (piece.age >= lifetime) {
            // Subtracting instead of zeroing keeps the overshoot, so the spacing holds: 1.25
            // becomes 0.05 with a lifetime of 1.2.
            piece.age -= lifetime;
            piece.alive = m_emitting;
            if (!m_emitting) {
                image->gameObject().SetActive(false);
                continue;
            }
        }
        piece.alive = true;
        const float f = piece.age / lifetime;
        // The factor f makes the sway start at zero and widen with age.
        const float sway = std::sin((m_clock + piece.side) * 5.0f) * spread * f * piece.side;
        image->rectTransform().anchoredPosition = gf::Vec2{direction.x * piece.age + sway, direction.y * piece.age};
        image->transform().SetLocalScale(1.0f + (endScale - 1.0f) * f);
        gf::Color c = tint;
        // Fades in over the first 15% of life, then out to zero at the end; at f = 0.575 the alpha
        // is half the tint's.
        c.a = tint.a * (f < 0.15f ? f / 0.15f : 1.0f - (f - 0.15f) / 0.85f);
        image->color = c;
        if (!image->gameObject().ActiveSelf()) image->gameObject().SetActive(true);
    }
}

}  // namespace glintfall
