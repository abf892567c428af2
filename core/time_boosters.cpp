/*
 * Reads what the time boosters give and cost from a JSON asset. Shipped loads the text and passes
 * it to Parse, which writes its output only when both lists are valid, so a bad asset yields two
 * empty lists rather than one filled and one not.
 */
#include "core/time_boosters.h"

#include <nlohmann/json.hpp>

#include "engine/resources/asset_locator.h"
#include "engine/util/log.h"

namespace glintfall {

bool TimeBoostersCostsAmounts::Parse(const std::string& text, TimeBoostersCostsAmounts& out, std::string* error) {
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // object and fails the check below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!j.is_object()) return fail("not a JSON object");
    TimeBoostersCostsAmounts parsed;
    for (auto [key, list] : {std::pair{"timeBoosterAmount", &parsed.timeBoosterAmount},
                             std::pair{"timeBoosterCost", &parsed.timeBoosterCost}}) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != static_cast<size_t>(kTimeBoosterTypeCount))
            return fail(std::string(key) + " should list one whole number per time booster type");
        for (const auto& v : *it) {
            // The range is tested as long long, before the value is narrowed: 3000000000 is
            // refused here, while 1000000 still passes.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
                return fail(std::string(key) + " holds a value that is not a whole number from 0");
            list->push_back(v.get<int>());
        }
    }
    out = std::move(parsed);
    return true;
}

const TimeBoostersCostsAmounts& TimeBoostersCostsAmounts::Shipped() {
    // Read on each call so that a test's assets folder is honoured; the file is tiny.
    static TimeBoostersCostsAmounts shipped;
    std::string readError;
    TimeBoostersCostsAmounts fresh;
    const auto text = gf::AssetLocator::ReadText(kResource, &readError);
    std::string error;
    if (!text) {
        gf::Log::Error(std::string(kResource) + ": " + readError);
    } else if (!Parse(*text, fresh, &error)) {
        gf::Log::Error(std::string(kResource) + ": " + error);
    }
    // Callers hold references to this one static object, so a new call also replaces the values
    // seen through references from earlier calls.
    shipped = std::move(fresh);
    return shipped;
}

}  // namespace glintfall
