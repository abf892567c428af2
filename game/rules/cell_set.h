#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace glintfall {

// A set of board cells that empties in constant time, for the many short-lived "already in the
// list" checks of a tap.
class CellSet {
public:
    void Reset(int cellCount) {
        if (static_cast<int>(marks.size()) != cellCount) {
            marks.assign(static_cast<std::size_t>(cellCount), 0);
            current = 0;
        }
        if (++current == 0) {
            std::fill(marks.begin(), marks.end(), 0);
            current = 1;
        }
    }
    bool Contains(int cell) const { return marks[static_cast<std::size_t>(cell)] == current; }
    // True when the cell was not yet in the set.
    bool Insert(int cell) {
        auto& mark = marks[static_cast<std::size_t>(cell)];
        if (mark == current) {
            return false;
        }
        mark = current;
        return true;
    }

private:
    std::vector<std::uint32_t> marks;
    std::uint32_t current = 0;
};

}  // namespace glintfall
