#include "core/level_to_play.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "core/prefs.h"
#include "engine/resources/asset_locator.h"

namespace glintfall {

std::vector<int> ShippedLevels() {
    std::vector<int> numbers;
    for (const std::string& path : gf::AssetLocator::List("Levels", gf::AssetLocator::kTextExtensions)) {
        const std::string_view name = std::string_view(path).substr(path.find('/') + 1);
        int number = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
        if (ec == std::errc() && end == name.data() + name.size() && number > 0) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int LevelToPlay() {
    // The stored value may be anything a damaged or edited store holds: only 1 and up is a level.
    const int level = std::max(1, Prefs().GetInt("next_level", 0));
    // Past the last level (all won): play the highest shipped one at or below it rather than a
    // level that does not exist, found in the list of levels rather than by trying every number.
    const std::vector<int> shipped = ShippedLevels();
    auto above = std::upper_bound(shipped.begin(), shipped.end(), level);
    if (above == shipped.begin()) return 1;
    return *std::prev(above);
}

namespace {
int g_levelOffer = 0;  // lives across the scene change from home to the map
}  // namespace

void OfferLevelOnArrival(int level) { g_levelOffer = level; }

int TakeLevelOffer() {
    const int level = g_levelOffer;
    g_levelOffer = 0;
    return level;
}

}  // namespace glintfall
