#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/sdl_handle.h"

namespace gf {

// Identifies a pixel-exact copy of something drawn: the source (a picture, a text or a plain colour),
// the size in screen pixels, the tint multiplied in and the mirroring.
struct VariantKey {
    enum Kind : uint8_t { Picture = 1, Text = 2, Solid = 3, Hole = 4 };
    uint8_t kind = 0;
    uint8_t flip = 0;  // bit 0: mirrored left-right, bit 1: upside down
    uint16_t w = 0;
    uint16_t h = 0;
    uint32_t source = 0;
    uint32_t tint = 0xFFFFFFFFu;  // RGBA8

    bool operator==(const VariantKey&) const = default;
};

struct VariantKeyHash {
    size_t operator()(const VariantKey& k) const {
        uint64_t a = (uint64_t{k.kind} << 56) ^ (uint64_t{k.flip} << 48) ^ (uint64_t{k.w} << 32) ^ (uint64_t{k.h} << 16);
        uint64_t b = (uint64_t{k.source} << 32) ^ k.tint;
        uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(x ^ (x >> 29));
    }
};

// Pixel-exact copies, made for what keeps being drawn the same way: the software renderer copies
// unscaled, untinted pictures many times faster than it scales or tints them. Something drawn
// differently every frame (an animation) is not copied; it is drawn the slow way until it settles.
// A copy is a texture, or premultiplied pixels when the renderer composes the frame itself.
class VariantCache {
public:
    struct Entry {
        TexturePtr texture;
        std::vector<uint32_t> pixels;
        int w = 0;
        int h = 0;
        bool opaque = false;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };

    VariantCache() = default;
    VariantCache(const VariantCache&) = delete;
    VariantCache& operator=(const VariantCache&) = delete;

    const Entry* Find(const VariantKey& key, uint64_t frame);
    // Records that `key` was wanted in `frame`; true when it has been wanted in the last `frames`
    // drawn frames running, this one included.
    // Records that `key` was wanted in `frame` and returns the drawn frames running it has been
    // wanted in, this one included (0 when asked again in the same frame).
    uint32_t Want(const VariantKey& key, uint64_t frame);
    const Entry* Insert(const VariantKey& key, Entry entry, uint64_t frame);
    // Frees copies unused for a while, and the oldest ones while over the memory budget.
    // Frees copies not used in the last `unusedFrames` drawn frames (default: a few seconds of drawing).
    void Sweep(uint64_t frame, uint64_t unusedFrames = 300);
    void Clear();

    size_t Count() const { return m_entries.size(); }
    size_t Bytes() const { return m_bytes; }

private:
    // Recently wanted keys in a fixed table, so that animations (a new key every frame) cost no
    // allocations; two keys sharing a slot only delay each other's copy.
    struct Wanted {
        VariantKey key;
        uint64_t frame = 0;
        uint32_t run = 0;  // drawn frames in a row it was wanted in, up to `frame`
    };
    static constexpr size_t kWantedSlots = 4096;

    std::unordered_map<VariantKey, Entry, VariantKeyHash> m_entries;
    std::vector<Wanted> m_wanted = std::vector<Wanted>(kWantedSlots);
    size_t m_bytes = 0;
};

}  // namespace gf
