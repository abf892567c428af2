#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gf::json {
class Fields;
}

namespace glintfall {

// When the stand-in providers (the house cards and videos) fail, skip or close early, so the game's
// failure branches can be played; off by default. Each list is a schedule taken one entry per load or
// show, its last entry holding from then on; with a list empty, `failureRate` (0 to 1) makes each of
// those fail at that rate instead (drawn from the game's seeded random source).
struct HouseSchedule {
    std::vector<std::string> adLoads;    // "ok" or "fail": a load of an advertisement
    std::vector<std::string> payingAds;  // "end" or "early": a paying card closed before its end pays nothing
    std::vector<std::string> videos;     // "finished", "skipped" or "failed": a rewarded video
    float failureRate = 0.0f;

    void Reflect(gf::json::Fields& f);

    // The outcome of the `turn`-th event of a schedule (counted up): its entry, else `failure` at the
    // rate, else `normal`.
    std::string Next(const std::vector<std::string>& schedule, size_t& turn, const char* normal,
                     const char* failure) const;
    // What a list may hold; empty when every entry is one of `allowed`, else the first one that is not.
    static std::string Unknown(const std::vector<std::string>& schedule, const std::vector<std::string>& allowed);
};

}  // namespace glintfall
