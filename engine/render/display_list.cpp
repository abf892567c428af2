#include "engine/render/display_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/render/text_cache.h"

namespace gf {
namespace {

struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Mix(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0x100000001B3ull;
    }
    void Mix(float f) { Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    void Mix(Vec2 v) {
        Mix(v.x);
        Mix(v.y);
    }
    void Mix(const Rect& r) {
        Mix(r.x);
        Mix(r.y);
        Mix(r.w);
        Mix(r.h);
    }
    void Mix(const Color& c) {
        Mix(c.r);
        Mix(c.g);
        Mix(c.b);
        Mix(c.a);
    }
};

float AreaOf(const Rect& r) { return std::max(0.0f, r.w) * std::max(0.0f, r.h); }

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole pixels, rounded outwards, with a pixel of margin for filtering at the edges.
Rect Outward(const Rect& r, const Rect& screen) {
    const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
    const float x1 = std::ceil(r.x + r.w) + 1, y1 = std::ceil(r.y + r.h) + 1;
    return Intersect({x0, y0, x1 - x0, y1 - y0}, screen);
}

// Adds to `out` the parts of `r` that no rectangle of `over` hides: cells of a grid over `r`,
// joined into runs and the runs stacked (a popup's panel in pieces over a large rotating picture
// that shows only at its edge).
void Uncovered(const Rect& r, const std::vector<Rect>& over, std::vector<Rect>& out) {
    constexpr float kCell = 8.0f;
    constexpr float kMaxCells = 4096.0f;
    const float cell = std::fmax(kCell, std::ceil(std::sqrt(r.w * r.h / kMaxCells)));
    const int cols = static_cast<int>(std::ceil(r.w / cell)), rows = static_cast<int>(std::ceil(r.h / cell));
    auto cellRect = [&](int x0, int x1, int y) {
        const float left = r.x + static_cast<float>(x0) * cell, top = r.y + static_cast<float>(y) * cell;
        return Rect{left, top, std::fmin(r.x + r.w, r.x + static_cast<float>(x1) * cell) - left, std::fmin(r.y + r.h, top + cell) - top};
    };
    std::vector<std::pair<int, int>> above, runs;
    std::vector<size_t> aboveRect, runRect;
    for (int y = 0; y < rows; ++y) {
        runs.clear();
        runRect.clear();
        for (int x = 0; x < cols;) {
            auto covered = [&](int cx) {
                const Rect c = cellRect(cx, cx + 1, y);
                return std::any_of(over.begin(), over.end(), [&](const Rect& o) { return RectInside(c, o); });
            };
            if (covered(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && !covered(x)) ++x;
            runs.emplace_back(start, x);
            size_t index = out.size();
            for (size_t i = 0; i < above.size(); ++i)
                if (above[i] == runs.back()) index = aboveRect[i];
            const Rect run = cellRect(start, x, y);
            if (index == out.size()) out.push_back(run);
            else out[index].h = run.y + run.h - out[index].y;
            runRect.push_back(index);
        }
        std::swap(above, runs);
        std::swap(aboveRect, runRect);
    }
}

// Opaque draws smaller than this hide too little to be worth looking through.
constexpr float kMinCoverArea = 32.0f * 32.0f;

// Past this many changed draws their rectangles are gathered on a grid of tiles first: joining
// hundreds of particles' rectangles pair by pair would cost more than drawing them.
constexpr size_t kMaxExactRects = 12;
constexpr int kTile = 32;
// Runs of tiles up to this many are joined by least waste afterwards; past it, into one.
constexpr size_t kMaxTileRuns = 64;

std::vector<Rect> CoverWithTiles(const std::vector<Rect>& rects, const Rect& screen) {
    const int cols = std::max(1, static_cast<int>(std::ceil(screen.w / kTile)));
    const int rows = std::max(1, static_cast<int>(std::ceil(screen.h / kTile)));
    std::vector<uint8_t> marked(static_cast<size_t>(cols * rows), 0);
    for (const Rect& r : rects) {
        const int x0 = std::clamp(static_cast<int>(r.x) / kTile, 0, cols - 1);
        const int x1 = std::clamp(static_cast<int>(std::ceil(r.x + r.w) - 1) / kTile, 0, cols - 1);
        const int y0 = std::clamp(static_cast<int>(r.y) / kTile, 0, rows - 1);
        const int y1 = std::clamp(static_cast<int>(std::ceil(r.y + r.h) - 1) / kTile, 0, rows - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) marked[static_cast<size_t>(y * cols + x)] = 1;
    }
    // Runs of marked tiles in each row, stacked with the same run of the row above when they match.
    std::vector<Rect> out;
    std::vector<std::pair<int, int>> above;  // runs of the previous row
    std::vector<size_t> aboveRect;           // their index in out
    for (int y = 0; y < rows; ++y) {
        std::vector<std::pair<int, int>> runs;
        std::vector<size_t> runRect;
        for (int x = 0; x < cols;) {
            if (!marked[static_cast<size_t>(y * cols + x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && marked[static_cast<size_t>(y * cols + x)]) ++x;
            runs.emplace_back(start, x);
            size_t index = out.size();
            for (size_t i = 0; i < above.size(); ++i)
                if (above[i] == runs.back()) index = aboveRect[i];
            if (index == out.size()) out.push_back({static_cast<float>(start * kTile), static_cast<float>(y * kTile),
                                                    static_cast<float>((x - start) * kTile), static_cast<float>(kTile)});
            else out[index].h += kTile;
            runRect.push_back(index);
        }
        above = std::move(runs);
        aboveRect = std::move(runRect);
    }
    for (Rect& r : out) r = Intersect(r, screen);
    if (out.size() > kMaxTileRuns) {
        Rect all = out.front();
        for (const Rect& r : out) all = Union(all, r);
        out = {all};
    }
    return out;
}

}  // namespace

float Damage::Area() const {
    float a = 0;
    for (const Rect& r : rects) a += AreaOf(r);
    return a;
}

void DisplayList::Reset() {
    m_commands.clear();
    m_vertices.clear();
}

DrawCommand& DisplayList::Add(DrawCommand::Kind kind) {
    DrawCommand& cmd = m_commands.emplace_back();
    cmd.kind = kind;
    return cmd;
}

uint32_t DisplayList::AddVertices(const DrawVertex* vertices, int count) {
    const auto first = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    return first;
}

void DisplayList::Seal(DrawCommand& cmd, const Rect& clip) {
    Hasher h;
    h.Mix(static_cast<uint64_t>(cmd.kind));
    h.Mix(clip);
    switch (cmd.kind) {
        case DrawCommand::Kind::PopClip: break;
        case DrawCommand::Kind::Clear: h.Mix(cmd.color); break;
        case DrawCommand::Kind::PushClip:
        case DrawCommand::Kind::Picture:
        case DrawCommand::Kind::Solid:
        case DrawCommand::Kind::SolidHole:
        case DrawCommand::Kind::Text:
            for (const Vec2& p : cmd.quad.p) h.Mix(p);
            h.Mix(cmd.uv.u0);
            h.Mix(cmd.uv.v0);
            h.Mix(cmd.uv.u1);
            h.Mix(cmd.uv.v1);
            h.Mix(cmd.color);
            h.Mix(cmd.extra);
            h.Mix(cmd.value);
            h.Mix(static_cast<uint64_t>(static_cast<uint32_t>(cmd.picture)));
            if (cmd.text) h.Mix(static_cast<uint64_t>(cmd.text->id));
            break;
        case DrawCommand::Kind::PictureTriangles:
        case DrawCommand::Kind::SolidTriangles: {
            h.Mix(static_cast<uint64_t>(static_cast<uint32_t>(cmd.picture)));
            h.Mix(cmd.color);
            h.Mix(cmd.extra);
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
                const DrawVertex& v = m_vertices[cmd.firstVertex + i];
                h.Mix(v.position);
                h.Mix(v.uv);
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            if (cmd.vertexCount > 0) cmd.bounds = Intersect({x0, y0, x1 - x0, y1 - y0}, clip);
            break;
        }
    }
    cmd.hash = h.h;
}

void DisplayList::Snapshot(std::vector<DrawnCommand>& out) const {
    out.clear();
    out.reserve(m_commands.size());
    for (const DrawCommand& c : m_commands) {
        const bool clip = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
        out.push_back({c.hash, clip ? Rect{} : c.bounds});
    }
}

Damage DisplayList::DiffFrom(const std::vector<DrawnCommand>& previous, const Rect& screen) const {
    Damage damage;
    if (previous.empty()) {
        damage.full = !m_commands.empty();
        return damage;
    }
    if (previous.size() == m_commands.size()) {
        bool same = true;
        for (size_t i = 0; i < previous.size() && same; ++i) same = previous[i].hash == m_commands[i].hash;
        if (same) return damage;
    }
    // Match equal draws between the frames, each with the earliest unmatched one of the same hash;
    // what is left on either side changed. A sorted list rather than a map of lists: a busy frame
    // has over a thousand draws, and this runs every frame.
    std::vector<std::pair<uint64_t, uint32_t>> byHash(previous.size());
    for (uint32_t i = 0; i < previous.size(); ++i) byHash[i] = {previous[i].hash, i};
    std::sort(byHash.begin(), byHash.end());
    std::vector<uint32_t> taken(previous.size(), 0);  // per run of one hash, at its first entry
    std::vector<uint8_t> matched(previous.size(), 0);
    // A change, and where its draw stood in its frame: this one (fromNow) or the one before.
    struct Change {
        Rect area;
        uint32_t at;
        bool fromNow;
    };
    // An unchanged opaque draw, at its place in both frames.
    struct Cover {
        Rect area;
        uint32_t now, before;
    };
    std::vector<Change> changes;
    std::vector<Cover> covers;
    int64_t lastMatch = -1;
    bool reordered = false;
    for (uint32_t i = 0; i < m_commands.size(); ++i) {
        const DrawCommand& c = m_commands[i];
        const auto first = std::lower_bound(byHash.begin(), byHash.end(), std::pair<uint64_t, uint32_t>{c.hash, 0});
        const size_t run = static_cast<size_t>(first - byHash.begin());
        const size_t next = run + (run < taken.size() ? taken[run] : 0);
        if (next >= byHash.size() || byHash[next].first != c.hash) {
            const bool clip = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
            if (!clip && AreaOf(c.bounds) > 0) changes.push_back({c.bounds, i, true});
            continue;
        }
        ++taken[run];
        const uint32_t p = byHash[next].second;
        matched[p] = 1;
        // Two unchanged draws that swapped places change what covers what where they overlap.
        if (static_cast<int64_t>(p) < lastMatch) reordered = true;
        lastMatch = p;
        if (AreaOf(c.opaque) >= kMinCoverArea) covers.push_back({c.opaque, i, p});
    }
    if (reordered) {
        damage.full = true;
        return damage;
    }
    for (uint32_t i = 0; i < previous.size(); ++i)
        if (!matched[i] && AreaOf(previous[i].bounds) > 0) changes.push_back({previous[i].bounds, i, false});
    // What changed under an unchanged opaque draw (a popup's panel over an animated scene) shows in
    // neither frame.
    std::vector<Rect> changed;
    changed.reserve(changes.size());
    std::vector<Rect> over;
    for (const Change& c : changes) {
        const Rect r = Outward(c.area, screen);
        if (AreaOf(r) <= 0) continue;
        over.clear();
        bool hidden = false;
        // Only draws after the change can hide it. With nothing reordered, the covers stand in the
        // same order in both frames, so those are a tail of the list (particles on top have none).
        const auto later = std::partition_point(covers.begin(), covers.end(), [&](const Cover& cover) {
            return (c.fromNow ? cover.now : cover.before) <= c.at;
        });
        for (auto it = later; it != covers.end(); ++it) {
            const Cover& cover = *it;
            if (AreaOf(Intersect(r, cover.area)) <= 0) continue;
            hidden = hidden || RectInside(r, cover.area);
            over.push_back(cover.area);
        }
        if (hidden) continue;
        if (over.empty()) changed.push_back(r);
        else Uncovered(r, over, changed);
    }
    if (changed.size() > kMaxExactRects) changed = CoverWithTiles(changed, screen);
    damage.rects = MergeDamage(std::move(changed), Damage::kMaxRects);
    // Past half the screen, one full pass is cheaper than several clipped ones.
    if (damage.Area() > AreaOf(screen) * 0.5f) {
        damage.rects.clear();
        damage.full = true;
    }
    return damage;
}

std::vector<Rect> MergeDamage(std::vector<Rect> rects, size_t maxRects) {
    // Overlapping rectangles are joined first: drawing their common part twice gains nothing.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (AreaOf(Intersect(rects[i], rects[j])) > 0) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    while (rects.size() > std::max<size_t>(1, maxRects)) {
        size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const float waste = AreaOf(Union(rects[i], rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
        // A join can make a new overlap; fold it in so the rectangles stay apart.
        for (size_t k = 0; k < rects.size(); ++k)
            if (k != bi && AreaOf(Intersect(rects[bi], rects[k])) > 0) {
                rects[bi] = Union(rects[bi], rects[k]);
                rects.erase(rects.begin() + static_cast<long>(k));
                if (k < bi) --bi;
                k = static_cast<size_t>(-1);
            }
    }
    return rects;
}

}  // namespace gf
