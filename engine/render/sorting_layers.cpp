/*
 * Keeps one list of layer names for the whole process and finds a name's index by a front-to-back
 * search. Set replaces the list and raises a version number, which tells callers that store an
 * index to look it up again.
 */
#include "engine/render/sorting_layers.h"

#include <set>

#include "engine/core/core_log.h"

namespace gf {
namespace {
struct State {
    std::vector<std::string> names{"Default"};  // the game gives its own
    std::set<std::string, std::less<>> reported;
    uint32_t version = 1;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (names.empty()) names.push_back("Default");
    S().names = std::move(names);
    // A name logged as missing from the old list can be logged once more against the new one.
    S().reported.clear();
    ++S().version;
}

void SortingLayers::Set(std::initializer_list<std::string_view> names) {
    std::vector<std::string> list;
    for (std::string_view n : names) list.emplace_back(n);
    Set(std::move(list));
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = S().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // insert reports true only for a name not yet in the set.
    if (S().reported.insert(std::string(name)).second)
        CoreLog(CoreLogLevel::Warning, "Sorting layer '" + std::string(name) + "' is not registered; drawn on the first layer");
    return 0;
}

uint32_t SortingLayers::Version() { return S().version; }

}  // namespace gf
