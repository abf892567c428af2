/*
 * Stores finished copies by key and counts for how many frames in a row a key has been wanted,
 * which tells when a copy pays off. Insert, Sweep and Clear keep m_bytes equal to the sum of the
 * entries' bytes, and Sweep holds it against the budget.
 */
#include "engine/render/variant_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace gf {
namespace {
constexpr size_t kBudgetBytes = size_t{40} << 20;
}  // namespace

// The pointer lasts until the entry is erased; inserting other keys does not move it.
const VariantCache::Entry* VariantCache::Find(const VariantKey& key, uint64_t frame) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
}

uint32_t VariantCache::Want(const VariantKey& key, uint64_t frame) {
    Wanted& slot = m_wanted[VariantKeyHash{}(key) % kWantedSlots];
    if (!(slot.key == key)) {
        // Another key in the slot is overwritten, and its count is lost.
        slot = {key, frame, 1};
        return 1;
    }
    if (slot.frame == frame) return 0;  // asked twice in one frame: no steadier than at the first ask
    // Wanted in frames 7 and 8 the run is 2; wanted next in 10 it restarts at 1.
    slot.run = slot.frame + 1 == frame ? slot.run + 1 : 1;
    slot.frame = frame;
    return slot.run;
}

const VariantCache::Entry* VariantCache::Insert(const VariantKey& key, Entry entry, uint64_t frame) {
    entry.lastUsed = frame;
    entry.bytes = size_t{key.w} * key.h * 4;
    auto [it, inserted] = m_entries.try_emplace(key);
    // Takes off the replaced copy's bytes first.
    if (!inserted) m_bytes -= it->second.bytes;
    it->second = std::move(entry);
    m_bytes += it->second.bytes;
    return &it->second;
}

void VariantCache::Sweep(uint64_t frame, uint64_t unusedFrames) {
    std::erase_if(m_entries, [&](auto& kv) {
        if (kv.second.lastUsed + unusedFrames >= frame) return false;
        m_bytes -= kv.second.bytes;
        return true;
    });
    if (m_bytes <= kBudgetBytes) return;
    std::vector<std::pair<uint64_t, VariantKey>> byAge;
    byAge.reserve(m_entries.size());
    for (auto& [key, e] : m_entries) byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, key] : byAge) {
        // Stops at 30 MiB, or at the first copy used this frame.
        if (m_bytes <= kBudgetBytes * 3 / 4 || used == frame) break;
        auto it = m_entries.find(key);
        m_bytes -= it->second.bytes;
        m_entries.erase(it);
    }
}

void VariantCache::Clear() {
    m_entries.clear();
    m_wanted.assign(kWantedSlots, Wanted{});
    m_bytes = 0;
}

}  // namespace gf
