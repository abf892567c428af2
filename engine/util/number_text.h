#pragma once

#include <cmath>
#include <string>

namespace gf {

// Whole-string number parsing for command lines and scripts: trailing junk, NaN and infinity fail.
inline bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

inline bool ParseLong(const std::string& s, long& out) {
    try {
        size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace gf
