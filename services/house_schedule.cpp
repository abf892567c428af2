#include "services/house_schedule.h"

#include <algorithm>

#include "engine/json/json_fields.h"
#include "engine/util/random.h"

namespace glintfall {

void HouseSchedule::Reflect(gf::json::Fields& f) {
    f("adLoads", adLoads);
    f("payingAds", payingAds);
    f("videos", videos);
    f("failureRate", failureRate);
}

std::string HouseSchedule::Next(const std::vector<std::string>& schedule, size_t& turn, const char* normal,
                                const char* failure) const {
    // With "ok", "fail" the turns give ok, fail, fail and so on, as the index stops at the last
    // entry.
    if (!schedule.empty()) return schedule[std::min(turn++, schedule.size() - 1)];
    ++turn;
    if (failureRate > 0.0f && gf::Random::Default().Range(0.0f, 1.0f) < failureRate) return failure;
    return normal;
}

std::string HouseSchedule::Unknown(const std::vector<std::string>& schedule, const std::vector<std::string>& allowed) {
    for (const std::string& entry : schedule)
        if (std::find(allowed.begin(), allowed.end(), entry) == allowed.end()) return entry.empty() ? "\"\"" : entry;
    // Empty means all entries are allowed, so an empty entry is reported as a pair of quotes.
    return {};
}

}  // namespace glintfall
