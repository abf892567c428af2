#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_types.h"
#include "engine/render/picture_cache.h"

namespace gf {

struct TextTexture;

// One draw call of a frame, recorded instead of drawn, so that a frame that looks like the one
// before costs no drawing at all and one that differs in a corner redraws only that corner.
struct DrawCommand {
    enum class Kind : uint8_t { Clear, Picture, PictureTriangles, Solid, SolidHole, SolidTriangles, Text, PushClip, PopClip };
    Kind kind = Kind::Clear;
    PictureId picture = kNoPicture;
    Quad quad{};
    UvRect uv{};
    Color color{};
    Vec2 extra{};        // picture size of a triangle list, or the centre of a hole
    float value = 0.0f;  // radius of a hole, or a text's opacity
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    const TextTexture* text = nullptr;  // valid while the frame that recorded it is drawn
    Rect bounds{};                      // screen area it may touch, inside the clip it was recorded under
    Rect opaque{};                      // whole screen pixels it surely covers opaquely (hiding what is under)
    uint64_t hash = 0;                  // everything that changes its pixels, the clip included
    uint64_t shape = 0;                 // the same but where it stands (the quad): what a nudge keeps
};

// What a frame looked like, kept to compare the next one with.
struct DrawnCommand {
    uint64_t hash = 0;
    Rect bounds{};
    uint64_t shape = 0;
    Quad quad{};
};

// Where two frames differ. `full` when the whole screen must be drawn again (first frame, order of
// overlapping draws changed, or most of the screen changed anyway).
struct Damage {
    bool full = false;
    std::vector<Rect> rects;  // whole pixels, at most kMaxRects, not overlapping much
    bool None() const { return !full && rects.empty(); }
    float Area() const;
    static constexpr size_t kMaxRects = 4;
};

class DisplayList {
public:
    void Reset();
    DrawCommand& Add(DrawCommand::Kind kind);
    // Copies vertices into the list's pool; returns the index of the first.
    uint32_t AddVertices(const DrawVertex* vertices, int count);
    // Fills in the hash of the command just added, from its fields and `clip`.
    void Seal(DrawCommand& cmd, const Rect& clip);

    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    const DrawVertex* Vertices(const DrawCommand& cmd) const { return m_vertices.data() + cmd.firstVertex; }

    // The frame as it will be remembered.
    void Snapshot(std::vector<DrawnCommand>& out) const;
    // Where this frame differs from `previous` on a screen of `screen` size.
    Damage DiffFrom(const std::vector<DrawnCommand>& previous, const Rect& screen) const;
    // Whether this frame differs from `previous` only by draws that moved (or grew) by less than
    // `pixels` at every corner, in the same order: a slow drift not yet worth a pixel.
    bool OnlyNudgedFrom(const std::vector<DrawnCommand>& previous, float pixels) const;
    // Of all the commands' hashes together: equal lists have equal signatures.
    uint64_t Signature() const;

private:
    std::vector<DrawCommand> m_commands;
    std::vector<DrawVertex> m_vertices;
};

// Merges rectangles into at most `maxRects`, joining the pair whose union wastes the least area.
std::vector<Rect> MergeDamage(std::vector<Rect> rects, size_t maxRects);

}  // namespace gf
